// Frame cost of the renderer on a race-sized scene: ~100 draw items (~21k triangles), 300
// particles, 8 rank labels, 4 point lights and a 60-command HUD, at 1280x720. Needs a display;
// run it under xvfb-run -a -s "-screen 0 1280x720x24" for Mesa's software GL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_atlas.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/ui_builder.hpp"
#include "engine/runtime/data_paths.hpp"
#include "engine/window/sdl_window.hpp"
#include "platform/log.hpp"
#include "platform/mesh.hpp"

namespace seabed::bench {
using namespace seabed::gfx;

// Meshes built by code, with the winding the renderer expects (clockwise from the front).
void AddBox(Mesh& m, const glm::vec3& centre, const glm::vec3& half, const glm::vec4& color) {
    // Faces do not share corners, so each can have its own normal and texture coordinates: 24
    // vertices and 12 triangles per box.
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                  {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& n : normals) {
        // Must not be parallel to n, or the cross product below would be zero; the top and bottom
        // faces therefore use z.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, -n);
        // Indices count from here, so several shapes can go into one mesh, as the car does.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Clockwise from the top left as seen from outside; the index pattern below relies on this
        // order.
        for (const glm::vec2 k :
             {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            // The sum has -1 or 1 on each axis, and half scales it to the box. For the -z face, k
            // = (-1, 1) gives (-1, 1, -1) * half.
            m.vertices.push_back(centre + (n + right * k.x + up * k.y) * half);
            m.colors.push_back(color);
            // v runs downwards: the top left corner gets (0, 0) and the bottom right (1, 1).
            m.uvs.push_back({(k.x + 1) * 0.5f, (1 - k.y) * 0.5f});
        }
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
}

// A latitude-longitude sphere squashed by `scale`; `rings` x `segments` quads.
void AddSphere(Mesh& m, const glm::vec3& centre, const glm::vec3& scale, int rings, int segments,
               const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
        // One column more than there are segments: the last lies on the first but has u = 1, so
        // the texture does not run backwards across the seam. A 6 x 10 sphere has 77 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            // At the poles a whole row falls together, so one triangle of each quad there has
            // practically no area. It still counts as a triangle.
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            m.vertices.push_back(centre + n * scale);
            m.colors.push_back(color);
            m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // Row b lies below row a, and both triangles run clockwise from outside, as in AddBox.
            for (const std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(i);
        }
    }
}

// Owns the meshes that the frame's draw items point to, so it has to outlive any use of the frame.
// Each mesh has its own allocation, and its address therefore stays the same when the vector
// grows.
struct Scene {
    std::vector<std::unique_ptr<Mesh>> meshes;
    RenderFrame frame;
    int triangles = 0;

    Mesh& NewMesh() {
        meshes.push_back(std::make_unique<Mesh>());
        return *meshes.back();
    }
    // The returned reference is for setting further fields at once. BuildScene finishes with one
    // item before it adds the next, which keeps it independent of whether the list moves its items
    // as it grows.
    DrawItem& Add(const Mesh& mesh, const glm::mat4& world, const char* texture = "") {
        DrawItem& item = frame.items.Add();
        item.mesh = &mesh;
        item.world = world;
        item.texture = texture;
        triangles += static_cast<int>(mesh.indices.size() / 3);
        return item;
    }
};

// Ranges from -1.7 to 1.3. Floor, road, rocks and seaweed all take their height from it, so a
// change here moves them together.
float Height(float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) - 0.2f; }

// Positions and colours come from loop counters, sines and remainders, not random numbers, so runs
// draw the same scene and their times can be compared. The scene stretches away from the camera
// along +z.
void BuildScene(Scene& s, Quality quality) {
    RenderFrame& f = s.frame;
    f.quality = quality;
    f.camera.position = {0, 6, -14};
    f.camera.rotation = glm::quat(glm::radians(glm::vec3(16, 0, 0)));
    f.camera.fovDegrees = 60;
    f.camera.farPlane = 400;

    // Sea floor: 72 x 72 quads of sand.
    Mesh& terrain = s.NewMesh();
    constexpr int kGrid = 72;
    constexpr float kCell = 4.0f;
    for (int z = 0; z <= kGrid; ++z) {
        for (int x = 0; x <= kGrid; ++x) {
            // Centred in x, from -144 to 144. In z only a quarter of the grid lies behind the
            // origin, so it runs from -72 to 216.
            const float wx = (x - kGrid / 2) * kCell, wz = (z - kGrid / 4) * kCell;
            terrain.vertices.push_back({wx, Height(wx, wz) - 0.3f, wz});
            terrain.uvs.push_back({x * 0.5f, z * 0.5f});
            terrain.colors.push_back({0.9f + 0.1f * std::sin(x * 0.3f), 0.95f, 0.9f, 1});
        }
    }
    for (int z = 0; z < kGrid; ++z) {
        for (int x = 0; x < kGrid; ++x) {
            // a and b are neighbours in z, with 73 vertices to a row. The floor alone comes to
            // 10,368 triangles.
            const std::uint32_t a = z * (kGrid + 1) + x, b = a + kGrid + 1;
            for (const std::uint32_t i : {a, b, b + 1, a, b + 1, a + 1})
                terrain.indices.push_back(i);
        }
    }
    terrain.RecalculateNormals();
    s.Add(terrain, glm::mat4(1.0f), "sand");

    // The road: a ribbon along z.
    Mesh& road = s.NewMesh();
    for (int i = 0; i <= 200; ++i) {
        const float z = -20.0f + i * 1.5f, x = 6.0f * std::sin(z * 0.02f);
        road.vertices.push_back({x - 5, Height(x, z) - 0.1f, z});
        road.vertices.push_back({x + 5, Height(x, z) - 0.1f, z});
        // One texture repeat for every 10 units of z.
        road.uvs.push_back({0, z * 0.1f});
        road.uvs.push_back({1, z * 0.1f});
    }
    for (std::uint32_t i = 0; i < 200; ++i) {
        const std::uint32_t a = i * 2;
        for (const std::uint32_t k : {a, a + 2, a + 3, a, a + 3, a + 1}) road.indices.push_back(k);
    }
    road.RecalculateNormals();
    s.Add(road, glm::mat4(1.0f), "road");

    // A 1 x 1 slab, nearly flat, that serves both the arrows and the car shadows; the item's
    // matrix gives it its size.
    Mesh& quad = s.NewMesh();
    AddBox(quad, {0, 0, 0}, {0.5f, 0.01f, 0.5f}, {1, 1, 1, 1});
    quad.RecalculateNormals();
    for (int i = 0; i < 4; ++i) {
        // The scale applies to the mesh before the translation, so it does not stretch the
        // position.
        DrawItem& arrows = s.Add(
            quad, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.2f, 10.0f + i * 12}), {4, 1, 4}),
            "arrows");
        arrows.transparent = true;
        arrows.unlit = true;
        arrows.color = {1, 0.9f, 0.2f, 0.8f};
    }

    // Eight cars: body, cabin and four wheels each, with a shadow blob.
    Mesh& car = s.NewMesh();
    AddBox(car, {0, 0.55f, 0}, {0.9f, 0.35f, 2.0f}, {1, 1, 1, 1});
    AddBox(car, {0, 1.1f, -0.2f}, {0.75f, 0.3f, 1.0f}, {0.2f, 0.25f, 0.3f, 1});
    for (const glm::vec3 w : {glm::vec3(-0.9f, 0.35f, 1.3f), glm::vec3(0.9f, 0.35f, 1.3f),
                              glm::vec3(-0.9f, 0.35f, -1.3f), glm::vec3(0.9f, 0.35f, -1.3f)}) {
        AddSphere(car, w, {0.2f, 0.35f, 0.35f}, 6, 10, {0.1f, 0.1f, 0.1f, 1});
    }
    car.RecalculateNormals();
    const glm::vec4 paints[8] = {{0.9f, 0.1f, 0.1f, 1},  {0.1f, 0.3f, 0.9f, 1},
                                 {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 1},
                                 {0.9f, 0.4f, 0.1f, 1},  {0.6f, 0.1f, 0.8f, 1},
                                 {0.9f, 0.9f, 0.9f, 1},  {0.1f, 0.1f, 0.1f, 1}};
    for (int i = 0; i < 8; ++i) {
        // Two columns, 5 units further on for each car: car 3 stands at (3, 0, 17).
        const glm::vec3 at(-3.0f + (i % 2) * 6.0f, 0.0f, 2.0f + i * 5.0f);
        DrawItem& body = s.Add(car, glm::translate(glm::mat4(1.0f), at));
        body.color = paints[i];
        body.shininess = 0.6f;
        // Just above the car's origin, and somewhat larger than the 1.8 x 4 body so that it shows
        // round the edges.
        DrawItem& blob =
            s.Add(quad,
                  glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.05f, 0)),
                             {2.4f, 1, 4.6f}),
                  "blob");
        blob.transparent = true;
        blob.unlit = true;
        WorldLabel& label = f.labels.Add();
        label.position = at + glm::vec3(0, 2.3f, 0);
        // These endings suit the ranks 1 to 8 used here; 21 would come out as "21th".
        label.text = std::to_string(i + 1) + (i == 0 ? "st" : i == 1 ? "nd" : i == 2 ? "rd" : "th");
        label.size = 0.8f;
    }

    // Rocks, coins and seaweed along the track.
    Mesh& rock = s.NewMesh();
    AddSphere(rock, {0, 0, 0}, {1.4f, 0.9f, 1.2f}, 8, 12, {0.6f, 0.58f, 0.55f, 1});
    rock.RecalculateNormals();
    Mesh& coin = s.NewMesh();
    AddSphere(coin, {0, 0, 0}, {0.5f, 0.5f, 0.1f}, 4, 16, {1, 0.8f, 0.2f, 1});
    coin.RecalculateNormals();
    Mesh& weed = s.NewMesh();
    for (int k = 0; k < 10; ++k) {
        const auto base = static_cast<std::uint32_t>(weed.vertices.size());
        // Ten quads of 0.4 stacked into a blade 4 units tall, each with its own four vertices.
        const float y = k * 0.4f, sway = 0.15f * std::sin(k * 0.9f);
        weed.vertices.insert(
            weed.vertices.end(),
            {{-0.2f + sway, y + 0.4f, 0}, {0.2f + sway, y + 0.4f, 0}, {0.2f, y, 0}, {-0.2f, y, 0}});
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) weed.indices.push_back(base + i);
    }
    weed.RecalculateNormals();
    for (int i = 0; i < 30; ++i) {
        // Odd rocks go right and even ones left, 12 to 24 units out: rock 3 stands at x = 21, z =
        // 27.
        const float z = i * 9.0f, side = (i % 2 == 0 ? -1.0f : 1.0f) * (12.0f + (i % 5) * 3.0f);
        s.Add(rock, glm::translate(glm::mat4(1.0f), {side, Height(side, z), z}), "rock");
        DrawItem& c = s.Add(
            coin, glm::translate(glm::mat4(1.0f), {(i % 3 - 1) * 2.5f, 1.0f, 4.0f + i * 6.0f}));
        c.shininess = 0.8f;
    }
    for (int i = 0; i < 20; ++i) {
        const float z = i * 12.0f, x = (i % 2 == 0 ? -8.0f : 8.0f);
        DrawItem& w = s.Add(weed, glm::translate(glm::mat4(1.0f), {x, Height(x, z), z}));
        w.color = {0.3f, 0.8f, 0.4f, 1};
        // The blade is flat and wound to face -z, so with back faces culled it would vanish from
        // behind.
        w.doubleSided = true;
    }

    for (int i = 0; i < 4; ++i) {
        PointLight& light = f.pointLights.Add();
        // The cars' own position formula less 2.2 in z: a red light just behind the rear end, at z
        // - 2, of each of the first four cars.
        light.position = {-3.0f + (i % 2) * 6.0f, 0.8f, 2.0f + i * 5.0f - 2.2f};
        light.color = {1, 0.1f, 0.1f};
        light.range = 5;
        light.intensity = 1.5f;
    }
    for (int i = 0; i < 300; ++i) {
        Particle& p = f.particles.Add();
        // The remainders 37 and 60 and the sine repeat at different rates, which scatters the
        // particles without a random generator. Every tenth one is a glow: 30 glows and 270
        // bubbles.
        p.position = {std::sin(i * 1.7f) * 8.0f, 0.5f + (i % 37) * 0.25f, 2.0f + (i % 60) * 0.8f};
        p.size = 0.15f + (i % 5) * 0.08f;
        p.shape = i % 10 == 0 ? ParticleShape::Glow : ParticleShape::Bubble;
        p.color = i % 10 == 0 ? glm::vec4(1, 0.6f, 0.2f, 0.9f) : glm::vec4(0.8f, 0.95f, 1, 0.6f);
    }

    // The race HUD: 60 commands.
    const glm::vec4 white(1), panel(0.05f, 0.15f, 0.25f, 0.7f);
    f.AddImage({20, 16, 300, 64}, "panel", panel);
    f.AddText({36, 16, 280, 64}, "Time 2 : 5", 36, white).bold = true;
    f.AddImage({960, 16, 300, 64}, "panel", panel);
    f.AddText({976, 16, 270, 64}, "Lap 1/3", 36, white, HorizontalAlign::Right);
    f.AddImage({500, 16, 280, 80}, "panel", panel);
    f.AddText({500, 16, 280, 80}, "1st", 56, {1, 0.85f, 0.2f, 1}, HorizontalAlign::Center).bold =
        true;
    f.AddImage({20, 96, 48, 48}, "coin", white);
    f.AddText({76, 96, 200, 48}, "1250", 32, white);
    f.AddImage({30, 520, 150, 150}, "arrowLeft", {1, 1, 1, 0.7f});
    f.AddImage({200, 520, 150, 150}, "arrowRight", {1, 1, 1, 0.7f});
    f.AddImage({1080, 470, 100, 200}, "pedalGas", {1, 1, 1, 0.8f});
    f.AddImage({940, 540, 130, 130}, "pedalBrake", {1, 1, 1, 0.8f});
    UiCommand& nitro = f.AddImage({1170, 330, 90, 90}, "nitro", {0.3f, 0.8f, 1, 0.9f});
    nitro.fill = FillMethod::Radial;
    nitro.fillAmount = 0.65f;
    f.AddImage({1200, 100, 60, 60}, "pause", white);
    UiCommand& speed = f.AddImage({500, 640, 280, 24}, "", {0.2f, 0.9f, 0.4f, 0.9f});
    speed.fill = FillMethod::Horizontal;
    speed.fillAmount = 0.7f;
    f.AddText({500, 600, 280, 40}, "142 km/h", 28, white, HorizontalAlign::Center);
    f.AddRect({1040, 180, 200, 130}, {0, 0, 0, 0.35f}, 12);
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: entry 5 lands at x = 1096, y = 250.
        f.AddRect({1050.0f + (i % 4) * 46, 190.0f + (i / 4) * 60, 40, 50}, paints[i], 6);
        f.AddText({1050.0f + (i % 4) * 46, 190.0f + (i / 4) * 60, 40, 50}, std::to_string(i + 1),
                  22, white, HorizontalAlign::Center);
    }
    // The commands above come to 33, so 25 stars are added here, and the title and the wheel below
    // make 60. The loop absorbs changes above it as long as they stay under 58.
    while (f.ui.size() < 58) {
        const float k = static_cast<float>(f.ui.size());
        f.AddImage({360 + k * 8, 120, 24, 24}, "star", {1, 0.9f, 0.3f, 0.8f});
    }
    UiCommand& title = f.AddText({340, 300, 600, 90}, "WRONG WAY!", 72, {1, 0.2f, 0.2f, 1},
                                 HorizontalAlign::Center);
    title.bold = true;
    // Takes the vertices in groups of four, one group per quad: the first two of each get more
    // green than the last two, which blends a colour across the letters.
    title.modifier = [](std::vector<UiVertex>& v) {
        for (std::size_t i = 0; i < v.size(); ++i) v[i].color.g = (i % 4 < 2) ? 0.9f : 0.2f;
    };
    f.AddImage({600, 420, 80, 80}, "wheel", white).rotationDegrees = 30;
}

// The order of the members matters: the renderer is destroyed before the window declared above it,
// so its cleanup still comes while the window exists.
struct Context {
    SdlWindow window;
    GlRenderer renderer;
    bool ok = false;
};

// Opens the window on the first call and shares it between the benchmarks that draw. A failure is
// remembered too: later calls return null without another attempt.
Context* GetContext() {
    static std::unique_ptr<Context> context;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return nullptr;
        log::SetQuiet(true);
        context = std::make_unique<Context>();
        WindowOptions options;
        // With vsync on, Swap could wait for the display and hide the cost of the frame.
        options.vsync = false;
        // Init runs only if the window opened, since GL calls need a current context.
        context->ok = context->window.Open(options) && context->renderer.Init();
    }
    return context && context->ok ? context.get() : nullptr;
}

// Reorders the caller's vector. With an even count it returns the upper of the two middle values:
// the third smallest of four.
double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Render + glFinish (the GPU work of one frame, without presenting), or Render + Swap.
void RunFrames(benchmark::State& state, Quality quality, bool swap) {
    Context* context = GetContext();
    if (context == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    // Built before timing starts; the loop changes nothing in it but the time.
    Scene scene;
    BuildScene(scene, quality);
    for (int i = 0; i < 5; ++i) {  // uploads and shader variants out of the way
        context->renderer.Render(scene.frame, 1280, 720);
        glFinish();
    }
    std::vector<double> times;
    times.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Moves the clock on by a 60 Hz frame, so anything that depends on time changes from frame
        // to frame.
        scene.frame.time += 1.0f / 60.0f;
        context->renderer.Render(scene.frame, 1280, 720);
        if (swap) {
            context->window.Swap();
        }
        // GL may queue commands and return early. Waiting for them here puts their execution into
        // this frame's time rather than a later one's.
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // A few slow frames hardly move the median, unlike the mean that the library reports.
    state.counters["median_ms"] = Median(times);
    // The figures of the last frame rendered, not a sum over the run.
    state.counters["draws"] = context->renderer.lastStats().drawCalls;
    state.counters["triangles"] = context->renderer.lastStats().triangles;
    state.counters["items"] = static_cast<double>(scene.frame.items.size());
}

void BM_RenderFrame(benchmark::State& state) {
    // The arguments registered below, 0 to 2, are cast straight to Quality, so they depend on the
    // numbering of that enum.
    RunFrames(state, static_cast<Quality>(state.range(0)), false);
}
BENCHMARK(BM_RenderFrame)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

void BM_RenderAndSwapMedium(benchmark::State& state) { RunFrames(state, Quality::Medium, true); }
BENCHMARK(BM_RenderAndSwapMedium)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The HUD's CPU side alone: layout of every text and quad building, no GL.
void BM_BuildHud(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the font is then loaded once.
    static FontAtlas font;
    if (!font.loaded() && !font.Load(DefaultFontPath(false), DefaultFontPath(true))) {
        state.SkipWithError("DejaVu fonts are not installed");
        return;
    }
    SpriteAtlas sprites;
    sprites.Build();
    // Declared after the font and the sprites, so it is destroyed before the sprites and never
    // outlives either.
    UiBuilder builder(font, sprites);
    Scene scene;
    BuildScene(scene, Quality::Medium);
    for (auto _ : state) {
        // Without this the quads of all iterations would pile up, and the counter below would no
        // longer describe one HUD.
        builder.Clear();
        for (const UiCommand& c : scene.frame.ui) builder.Add(c);
        benchmark::DoNotOptimize(builder.vertices().data());
    }
    state.counters["quads"] = builder.quads();
}
BENCHMARK(BM_BuildHud)->Unit(benchmark::kMicrosecond);

// Copying a frame for screenshots happens every Render; it must stay small.
void BM_CopyFrame(benchmark::State& state) {
    Scene scene;
    BuildScene(scene, Quality::Medium);
    // Kept outside the loop, so from the second pass on the copy goes over a frame that is already
    // filled. Draw items hold mesh pointers, so no geometry is copied and the scene has to stay
    // alive.
    RenderFrame copy;
    for (auto _ : state) {
        copy = scene.frame;
        benchmark::DoNotOptimize(copy.items.size());
    }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace seabed::bench
