/*
 * Turns the world's state into one flat frame for the renderer. Fill clears the frame, sets the
 * camera and fog, then walks the objects once and sends each enabled component to the Add method
 * for its type; the UI and, if saving fails, a notice follow. Meshes go into the frame as raw
 * pointers, owned by their MeshRenderer or by builtins_, so those must live until the frame is
 * drawn.
 */
#include "engine/scene_render/scene_renderer.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/material.hpp"
#include "platform/particles.hpp"
#include "platform/rendering.hpp"
#include "platform/transform.hpp"
#include "platform/type_info.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Sprite names without a case here, the empty one included, fall back to the soft shape.
gfx::ParticleShape ShapeFor(const std::string& sprite) {
    if (sprite == "bubble") return gfx::ParticleShape::Bubble;
    if (sprite == "spark" || sprite == "flame" || sprite == "glow" || sprite == "star" ||
        sprite == "nitro")
        return gfx::ParticleShape::Glow;
    return gfx::ParticleShape::Soft;
}

template <class T>
const TypeInfo* TypeOrNull() {
    return TypeSlot<T>::info;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

void SceneRenderer::Fill(World& world, gfx::RenderFrame& frame, int widthPx, int heightPx) {
    // Types register before any world exists; take them at the first frame.
    if (!meshType_) {
        // Only meshType_ is tested above, so the lookup repeats each frame until MeshRenderer is
        // registered, and the other three types must be registered by then too.
        meshType_ = TypeOrNull<MeshRenderer>();
        particleType_ = TypeOrNull<ParticleSystem>();
        labelType_ = TypeOrNull<TextMesh>();
        lightType_ = TypeOrNull<Light>();
    }
    frame.Clear();
    frame.time = static_cast<float>(world.time().unscaledTime);
    frame.quality = static_cast<gfx::Quality>(std::clamp(world.app().qualityLevel(), 0, 2));

    if (Camera* cam = Camera::Main(world)) {
        const Transform& t = cam->transform();
        frame.camera.position = t.position();
        frame.camera.rotation = t.rotation();
        frame.camera.fovDegrees = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        // The planes are kept apart and in front of the camera for a usable projection: near 0 and
        // far 0 become 0.01 and 1.01.
        frame.camera.nearPlane = std::max(cam->nearClipPlane, 0.01f);
        frame.camera.farPlane = std::max(cam->farClipPlane, frame.camera.nearPlane + 1.0f);
        const Color& bg = cam->backgroundColor;
        frame.fogColor = {bg.r, bg.g, bg.b, 1.0f};
        frame.fogDensity = std::max(cam->fogDensity, 0.0f);
    } else {
        frame.camera = {};
    }

    // Shared by the AddLight calls of this walk, so that one directional light at most becomes the
    // sun.
    bool haveSun = false;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            const TypeInfo* type = &c->Type();
            // Types are matched by address, and the Add methods rely on this match for their
            // unchecked static_cast. A type that wasn't found is null and matches no component.
            if (type == meshType_)
                AddMesh(*c, frame);
            else if (type == particleType_)
                AddParticles(*c, frame);
            else if (type == labelType_)
                AddLabel(*c, frame);
            else if (type == lightType_)
                AddLight(*c, frame, haveSun);
        }
    }
    // Without an enabled directional light the sun goes back to its defaults, whatever it held
    // before.
    if (!haveSun) frame.sun = gfx::DirectionalLight{};

    ui_.Collect(world, frame, widthPx, heightPx);
    if (const std::string_view problem = world.prefs().SaveProblem(); !problem.empty()) {
        AddSaveNotice(problem, frame, widthPx, heightPx);
    }
}

// Over every scene, so the player knows before spending a race on coins that won't be kept.
// Sized from the window's height like the canvases, and kept clear of the top corners, where
// the scenes put their buttons.
void SceneRenderer::AddSaveNotice(std::string_view text, gfx::RenderFrame& frame, int widthPx,
                                  int heightPx) {
    // At 1920 x 1080 the unit is 1.5: the width is the smaller of 1152 and 930, so the strip is
    // 930 wide and starts at x = 495.
    const float unit = static_cast<float>(heightPx) / 720.0f;
    const float width = std::min(static_cast<float>(widthPx) * 0.6f, 620.0f * unit);
    const gfx::UiRect strip{(static_cast<float>(widthPx) - width) / 2, 6 * unit, width, 34 * unit};
    frame.AddRect(strip, {0.45f, 0.05f, 0.05f, 0.85f}, 8 * unit);
    gfx::UiCommand& label =
        frame.AddText(strip, text, 19 * unit, {1, 1, 1, 1}, gfx::HorizontalAlign::Center);
    label.wrap = false;
}

void SceneRenderer::AddMesh(Component& c, gfx::RenderFrame& frame) {
    auto& r = static_cast<MeshRenderer&>(c);
    // The renderer's own mesh wins over its shape name. An unknown name or a mesh without indices
    // adds no item.
    const Mesh* mesh = r.mesh ? r.mesh.get() : builtins_.Find(r.shape);
    if (!mesh || mesh->indices.empty()) return;
    const Transform& t = r.transform();
    gfx::DrawItem& item = frame.items.Add();
    item.mesh = mesh;
    // Read right to left: a vertex is scaled, then turned, then moved. Another order would scale
    // or turn the object's position as well.
    item.world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                 glm::scale(glm::mat4(1.0f), t.lossyScale());
    item.color = ToVec(r.color);
    if (const Material* m = r.material.Get()) {
        item.color *= ToVec(m->color);
        item.texture = m->texture;
        item.textureOffset = m->mainTextureOffset;
        item.textureScale = m->mainTextureScale;
        item.transparent = m->transparent;
        item.unlit = m->unlit;
    }
    // Tested after the material's colour is multiplied in, since two alphas combine: 0.5 x 0.5
    // gives 0.25. A faded object is thus transparent even if its material isn't marked so.
    item.transparent = item.transparent || item.color.a < 0.999f;
}

void SceneRenderer::AddParticles(Component& c, gfx::RenderFrame& frame) {
    const auto& ps = static_cast<ParticleSystem&>(c);
    const gfx::ParticleShape shape = ShapeFor(ps.sprite);
    for (const Particle& p : ps.particles()) {
        gfx::Particle& out = frame.particles.Add();
        out.position = p.position;
        out.size = p.size;
        out.color = ToVec(p.color);
        // Fade over the last part of the life rather than popping out.
        const float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
        // Full alpha holds until a third of the life is left. With a lifetime of 3 and an age of
        // 2.5, left is 1/6 and alpha is halved. A lifetime of zero or less gives alpha 0.
        out.color.a *= std::clamp(left * 3.0f, 0.0f, 1.0f);
        out.shape = shape;
    }
}

void SceneRenderer::AddLabel(Component& c, gfx::RenderFrame& frame) {
    const auto& label = static_cast<TextMesh&>(c);
    if (label.text.empty()) return;
    gfx::WorldLabel& out = frame.labels.Add();
    out.position = label.transform().position();
    out.text = label.text;
    out.color = ToVec(label.color);
    // Only the y scale counts, so stretching a label sideways doesn't change its size.
    out.size = label.characterSize * label.transform().lossyScale().y;
}

void SceneRenderer::AddLight(Component& c, gfx::RenderFrame& frame, bool& haveSun) {
    const auto& light = static_cast<Light&>(c);
    const glm::vec3 color{light.color.r, light.color.g, light.color.b};
    if (light.type == LightType::Directional) {
        // The first directional light in object order wins; later ones are dropped, not turned
        // into point lights.
        if (haveSun) return;
        haveSun = true;
        frame.sun.direction = light.transform().forward();
        frame.sun.color = color;
        frame.sun.intensity = light.intensity;
        return;
    }
    // Any type other than directional ends up here as a point light.
    gfx::PointLight& p = frame.pointLights.Add();
    p.position = light.transform().position();
    p.color = color;
    p.intensity = light.intensity;
    p.range = light.range;
}

}  // namespace seabed
