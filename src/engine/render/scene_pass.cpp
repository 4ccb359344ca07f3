/*
 * Draws the 3D scene of a frame: opaque items, then the water behind them, then transparent items.
 * DrawOpaque has to come first, because it stores the camera, quality and point lights that
 * DrawTransparent uses again. Both passes cull the items into order_, sort it by key and walk it
 * in DrawItems, which switches program, texture and culling only when they change. Scene programs
 * are built per variant, a bit mask of shader features, and a stamp raised once a frame tells each
 * program when its uniforms are out of date.
 */
#include "engine/render/scene_pass.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <string>
#include <utility>

#include "engine/render/draw_order.hpp"
#include "engine/render/mesh_cache.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/texture_library.hpp"
#include "platform/mesh.hpp"

namespace seabed::gfx {
namespace {
// Optical depth at which fog leaves under 1/256 of a colour: ln 256.
constexpr float kFogOpaqueDepth = 5.55f;
}  // namespace

// The values stand in the field order of QualitySettings, so a field added in the middle of that
// struct shifts them here. A value outside the enum gets the Medium settings.
QualitySettings SettingsFor(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {0.6f, 0.0f, 0.0f, 4, false, false};
        case Quality::High:
            return {1.0f, 1.0f, 0.14f, shaders::kMaxPointLights, true, true};
        case Quality::Medium:
        default:
            return {0.8f, 1.0f, 0.12f, shaders::kMaxPointLights, false, false};
    }
}

// With the table above only High, at scale 1.0, qualifies.
bool SceneDrawnInWindow(Quality quality) { return SettingsFor(quality).resolutionScale >= 1.0f; }

ScenePass::~ScenePass() {
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

// Turns the variant's bits into #define lines in front of the shared scene sources, so one pair of
// sources yields every program. The name lists the same features, to tell the variants apart.
bool ScenePass::BuildProgram(int variant) {
    Program& p = programs_[variant];
    // Set before the build, so a variant that fails is not compiled again every frame; UseProgram
    // then finds ok false and its items are left out.
    p.tried = true;
    std::string defines = "#define CAUSTIC_REACH " + std::to_string(shaders::kCausticReach) + "\n";
    std::string name = "scene";
    const std::pair<int, const char*> kFlags[] = {{kLit, "LIT"},
                                                  {kCaustics, "CAUSTICS"},
                                                  {kSpecular, "SPECULAR"},
                                                  {kPointsVertex, "POINTS_VERTEX"},
                                                  {kPointsPixel, "POINTS_PIXEL"},
                                                  {kTextured, "TEXTURED"}};
    if ((variant & (kPointsVertex | kPointsPixel)) != 0) {
        // Without a slot bit the program has 4 slots. VariantFor sets kSlots8 for 6 lights, which
        // gives POINT_SLOTS 8 here.
        const int slots = (variant & kSlots16) != 0 ? 16 : (variant & kSlots8) != 0 ? 8 : 4;
        defines += "#define POINT_SLOTS " + std::to_string(slots) + "\n";
        name += " x" + std::to_string(slots);
    }
    for (const auto& [flag, define] : kFlags) {
        if ((variant & flag) == 0) continue;
        defines += std::string("#define ") + define + " 1\n";
        name += std::string(" ") + define;
    }
    const std::string vertex = defines + std::string(shaders::kSceneVertex);
    const std::string fragment = defines + std::string(shaders::kSceneFragment);
    p.ok = p.shader.Build(name, dialect_, vertex, fragment);
    if (!p.ok) return false;
    const GlShader& s = p.shader;
    p.viewProj = s.Uniform("uViewProj");
    p.model = s.Uniform("uModel");
    p.normalMatrix = s.Uniform("uNormalMatrix");
    p.uvTransform = s.Uniform("uUvTransform");
    p.vertexColors = s.Uniform("uVertexColors");
    p.color = s.Uniform("uColor");
    p.shininess = s.Uniform("uShininess");
    p.cameraPos = s.Uniform("uCameraPos");
    p.sunDir = s.Uniform("uSunDir");
    p.sunColor = s.Uniform("uSunColor");
    p.ambient = s.Uniform("uAmbient");
    p.fogColor = s.Uniform("uFogColor");
    p.fogDensity = s.Uniform("uFogDensity");
    p.caustics = s.Uniform("uCaustics");
    p.pointPos = s.Uniform("uPointPos");
    p.pointColor = s.Uniform("uPointColor");
    s.Use();
    // Sampler units are kept by the program object, so setting them once is enough. They must
    // match the units DrawOpaque binds: surface textures on 0, the caustic tile on 1.
    glUniform1i(s.Uniform("uTexture"), 0);
    glUniform1i(s.Uniform("uCausticMap"), 1);
    return true;
}

// Needs a current GL context. Variants not built here are built by UseProgram when an item first
// needs them, and a failure there loses only the items of that variant.
bool ScenePass::Init(GlslDialect dialect) {
    dialect_ = dialect;
    // The common programs now, so a broken shader shows at start rather than mid-race.
    for (const int variant : {int{kTextured}, kLit | kCaustics | kPointsVertex | kTextured}) {
        if (!BuildProgram(variant)) return false;
    }
    if (!water_.Build("water", dialect, shaders::kWaterVertex, shaders::kWaterFragment)) {
        return false;
    }
    w_ = {water_.Uniform("uInvViewProj"), water_.Uniform("uCameraPos"), water_.Uniform("uFogColor"),
          water_.Uniform("uTime"), water_.Uniform("uShafts")};
    // The water triangle has no vertex attributes, but a core profile still wants a vertex array
    // bound to draw, hence this empty one.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

int ScenePass::VariantFor(const DrawItem& item, bool textured, int lightCount,
                          bool withinCaustics) const {
    // Unlit items (markers, glows, shadows) are few and small on screen: the untextured ones
    // read the white texture rather than keep a program of their own (each program holds about
    // a megabyte of a software driver's memory, however short).
    if (item.unlit) return kTextured;
    int variant = kLit | (textured ? kTextured : 0);
    if (quality_.caustics > 0.0f && withinCaustics) variant |= kCaustics;
    if (item.shininess > 0.0f) variant |= kSpecular;
    // Lights per vertex cost little, so where they are per vertex every lit item has the slots,
    // reached by a light or not: items with and without lights share a program (each program
    // holds about a megabyte and a half of a software driver's memory).
    if (lightCount > 0 || !quality_.pixelPointLights) {
        // Under High, a glossy textured item within caustic reach and touched by 6 lights gets
        // kLit, kTextured, kCaustics, kSpecular, kPointsPixel and kSlots8. Under Medium, a matte
        // one touched by none still gets kPointsVertex, with 4 slots.
        variant |= quality_.pixelPointLights ? kPointsPixel : kPointsVertex;
        if (lightCount > 8)
            variant |= kSlots16;
        else if (lightCount > 4)
            variant |= kSlots8;
    }
    return variant;
}

// The slots of the item's variant hold its lights in frame order; the rest are black.
void ScenePass::SetPointLights(Program& p, std::uint16_t lights) {
    // The mask tells apart items of one frame that different lights reach; the stamp catches
    // lights that changed between frames while the mask stayed the same.
    if (p.lightStamp == stamp_ && p.lights == lights) return;
    p.lightStamp = stamp_;
    p.lights = lights;
    float pos[4 * 16] = {};
    float color[3 * 16] = {};
    int n = 0;
    for (int i = 0; i < pointCount_; ++i) {
        if ((lights & (1u << i)) == 0) continue;
        // Lights are packed without gaps: a mask with bits 1 and 4 set puts those lights in slots
        // 0 and 1.
        std::copy_n(pointPos_ + i * 4, 4, pos + n * 4);
        std::copy_n(pointColor_ + i * 3, 3, color + n * 3);
        ++n;
    }
    // These steps must agree with VariantFor and BuildProgram. For 6 lights all 8 slots are sent,
    // the last two black; sending just 6 would leave an earlier item's lights in the others.
    const int slots = n <= 4 ? 4 : n <= 8 ? 8 : 16;
    glUniform4fv(p.pointPos, slots, pos);
    glUniform3fv(p.pointColor, slots, color);
}

void ScenePass::PrepareFrame(const RenderFrame& frame, const CameraMatrices& camera,
                             const QualitySettings& quality) {
    // Only the pointer is kept, and SetFrameUniforms reads through it in the transparent pass too,
    // so the frame must outlive both passes.
    frame_ = &frame;
    camera_ = camera;
    quality_ = quality;
    // Makes every program resend its frame uniforms and lights at its next use.
    ++stamp_;
    int count = 0;
    for (const PointLight& light : frame.pointLights) {
        if (count >= std::min(quality.maxPointLights, shaders::kMaxPointLights)) break;
        // A light without reach or strength takes no slot, so a later one can have it. This also
        // keeps the division by range below finite.
        if (light.range <= 0.0f || light.intensity <= 0.0f) continue;
        float* p = pointPos_ + count * 4;
        p[0] = light.position.x;
        p[1] = light.position.y;
        p[2] = light.position.z;
        // The fourth component is the inverse range: a range of 10 is stored as 0.1.
        p[3] = 1.0f / light.range;
        float* c = pointColor_ + count * 3;
        c[0] = light.color.r * light.intensity;
        c[1] = light.color.g * light.intensity;
        c[2] = light.color.b * light.intensity;
        lightSpheres_[count] = {light.position, light.range};
        ++count;
    }
    pointCount_ = count;
}

void ScenePass::SetFrameUniforms(Program& p) {
    const RenderFrame& frame = *frame_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(camera_.viewProjection));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(camera_.position));
    const glm::vec3 dir = frame.sun.direction;
    const float len = glm::length(dir);
    // The shader gets the direction towards the sun, the reverse of the way the light travels. A
    // zero direction cannot be normalised, so the sun then stands straight overhead.
    const glm::vec3 toSun = len > 1e-6f ? -dir / len : glm::vec3(0, 1, 0);
    glUniform3fv(p.sunDir, 1, glm::value_ptr(toSun));
    const glm::vec3 sun = frame.sun.color * frame.sun.intensity;
    glUniform3fv(p.sunColor, 1, glm::value_ptr(sun));
    glUniform3fv(p.ambient, 1, glm::value_ptr(frame.sun.ambient));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(frame.fogColor));
    // A negative density would make visibility, exp(-d * dist), grow past 1 with distance;
    // CollectItems likewise treats it as no fog.
    glUniform1f(p.fogDensity, std::max(frame.fogDensity, 0.0f));
    glUniform1f(p.caustics, quality_.caustics);
}

// Binds the variant's program, building it at first use, and returns false when it did not build.
// Uniform values stay with their program, so the frame's are sent only the first time the program
// is used in that frame.
bool ScenePass::UseProgram(int variant) {
    Program& p = programs_[variant];
    if (!p.tried) BuildProgram(variant);
    if (!p.ok) return false;
    p.shader.Use();
    if (p.frameStamp != stamp_) {
        SetFrameUniforms(p);
        p.frameStamp = stamp_;
    }
    return true;
}

// Expects order_ already sorted, and the same frame it was collected from, since each entry holds
// an index into frame.items.
void ScenePass::DrawItems(const RenderFrame& frame, RenderStats& stats) {
    // These starting values match no real state, so the first item sets its program, texture and
    // culling whatever was bound before.
    GLuint boundTexture = ~0u;
    int cull = -1;
    int variant = -1;
    bool usable = false;
    for (const Order& o : order_) {
        const DrawItem& item = frame.items[o.index];
        const MeshCache::Entry* gpu = o.gpu;
        if (o.variant != variant) {
            usable = UseProgram(o.variant);
            variant = o.variant;
        }
        if (!usable) continue;
        Program& p = programs_[variant];
        // Comes after UseProgram because glUniform calls write to the program in use.
        if ((variant & (kPointsVertex | kPointsPixel)) != 0) SetPointLights(p, o.lights);
        const GLuint texture = o.texture;
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        const int wantCull = item.doubleSided ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull != 0) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            cull = wantCull;
        }
        // A zero scale collapses the item to nothing; its normals would be NaN.
        const glm::mat3 linear(item.world);
        // One flattened axis is enough to skip the item. A uniform scale of 0.001 gives 1e-9 and
        // is drawn; 0.00005 gives 1.25e-13 and is not.
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale,
        // where the world matrix itself would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(p.uvTransform, item.textureScale.x, item.textureScale.y, item.textureOffset.x,
                    item.textureOffset.y);
        glUniform1f(p.vertexColors, item.vertexColors ? 1.0f : 0.0f);
        glUniform4fv(p.color, 1, glm::value_ptr(item.color));
        glUniform1f(p.shininess, std::clamp(item.shininess, 0.0f, 1.0f));
        glBindVertexArray(gpu->vao);
        if (gpu->chunks.empty()) {
            DrawRange(*gpu, 0, gpu->indexCount, stats);
        } else {
            DrawVisibleChunks(item, *gpu, stats);
        }
    }
    // With no mesh's vertex array left bound, a later element buffer bind cannot replace that
    // mesh's indices.
    glBindVertexArray(0);
    // The last item may have been double-sided, and the cull state tracked above ends with this
    // method.
    glEnable(GL_CULL_FACE);
}

void ScenePass::DrawRange(const MeshCache::Entry& gpu, GLsizei first, GLsizei count,
                          RenderStats& stats) {
    // GL wants the start as a byte offset: first index 300 with 16-bit indices becomes 600.
    const std::size_t indexSize = gpu.indexType == GL_UNSIGNED_INT ? 4 : 2;
    glDrawElements(GL_TRIANGLES, count, gpu.indexType,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * indexSize));
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

// The chunks the camera sees, neighbours joined into one draw.
void ScenePass::DrawVisibleChunks(const DrawItem& item, const MeshCache::Entry& gpu,
                                  RenderStats& stats) {
    // The pending run covers `count` indices from `first`. With chunks of 300 indices at 0, 300,
    // 600 and 900 and the third out of view, the fourth does not continue the run, so 0 to 599 is
    // drawn, then 900 to 1199 after the loop.
    GLsizei first = 0, count = 0;
    for (const MeshCache::Chunk& chunk : gpu.chunks) {
        const MeshSphere sphere = WorldSphere(item.world, chunk.bounds);
        const float nearest = glm::distance(sphere.center, camera_.position) - sphere.radius;
        // Uses the view_ and fogReach_ that CollectItems set for this pass. Measuring to the near
        // side of the sphere keeps a large chunk whose centre is lost in fog but whose edge is
        // not.
        if (nearest > fogReach_ || !view_.Sees(sphere)) continue;
        if (count > 0 && first + count != chunk.firstIndex) {
            DrawRange(gpu, first, count, stats);
            count = 0;
        }
        if (count == 0) first = chunk.firstIndex;
        count += chunk.indexCount;
    }
    if (count > 0) DrawRange(gpu, first, count, stats);
}

// The items of one pass that the camera sees, with their meshes, lights, programs and places in
// the drawing order (draw_order.hpp).
void ScenePass::CollectItems(const RenderFrame& frame, const CameraMatrices& camera,
                             MeshCache& meshes, TextureLibrary& textures, std::uint64_t frameNumber,
                             bool transparent) {
    order_.clear();
    const std::span<const LightSphere> lights(lightSpheres_, static_cast<std::size_t>(pointCount_));
    view_ = ViewFrustum(camera.viewProjection);
    // Past this distance the fog leaves less than one step of 8-bit colour of an item: the
    // water behind shows the same.
    fogReach_ = frame.fogDensity > 0.0f ? kFogOpaqueDepth / frame.fogDensity
                                        : std::numeric_limits<float>::infinity();
    for (std::uint32_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (item.mesh == nullptr || item.transparent != transparent) continue;
        // The bounds come from the cache entry, so even items out of view go through this lookup.
        // The pointer is kept in order_ until the pass is drawn, so entries must stay in place
        // while the remaining items are looked up.
        const MeshCache::Entry* gpu = meshes.Get(*item.mesh, frameNumber);
        if (gpu == nullptr) continue;
        const MeshSphere sphere = WorldSphere(item.world, gpu->bounds);
        const float nearest = glm::distance(sphere.center, camera.position) - sphere.radius;
        // At the default fog density of 0.012 the reach is 5.55 / 0.012, about 462 units.
        if (nearest > fogReach_ || !view_.Sees(sphere)) continue;
        // Bit i stands for light i of the arrays PrepareFrame filled; SetPointLights reads the
        // mask the same way.
        const std::uint16_t reach = item.unlit ? 0 : LightsReaching(sphere, lights);
        // Sorting goes by the item's origin, the translation column of its matrix, while culling
        // and caustics go by the nearest point of its sphere.
        const float distance = glm::length(glm::vec3(item.world[3]) - camera.position);
        const GLuint texture = textures.Get(item.texture);
        // An item whose lookup yields the white texture counts as untextured, so when lit it gets
        // a program that does not sample one.
        const int variant = VariantFor(item, texture != textures.white(), std::popcount(reach),
                                       nearest < shaders::kCausticReach);
        // Both passes draw the smallest key first, so the transparent key has to shrink as
        // distance grows to give back to front.
        const std::uint64_t key = transparent
                                      ? TransparentDrawKey(distance)
                                      : OpaqueDrawKey({item.mesh->backdrop, sphere.radius, variant,
                                                       texture, item.doubleSided, distance});
        order_.push_back({key, i, gpu, texture, reach, variant});
    }
}

void ScenePass::DrawOpaque(const RenderFrame& frame, const CameraMatrices& camera,
                           const QualitySettings& quality, GLuint causticTile, MeshCache& meshes,
                           TextureLibrary& textures, std::uint64_t frameNumber,
                           RenderStats& stats) {
    // Has to precede CollectItems, which reads the point lights and quality stored here.
    PrepareFrame(frame, camera, quality);
    textures.SetTrilinear(quality.trilinear);
    CollectItems(frame, camera, meshes, textures, frameNumber, false);
    std::sort(order_.begin(), order_.end(),
              [](const Order& a, const Order& b) { return a.key < b.key; });
    // With caustics off no variant carries kCaustics, so unit 1 can stay as it is. DrawTransparent
    // does not bind the tile again and relies on finding it there.
    if (quality.caustics > 0.0f) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, causticTile);
    }
    // DrawItems binds surface textures without choosing a unit, so unit 0 must be the active one.
    glActiveTexture(GL_TEXTURE0);
    DrawItems(frame, stats);
    // Drawn after the opaque items so the depth test spares the water shader every pixel they
    // cover.
    DrawWater(frame, camera, quality);
    ++stats.drawCalls;
}

void ScenePass::DrawWater(const RenderFrame& frame, const CameraMatrices& camera,
                          const QualitySettings& quality) {
    water_.Use();
    glUniformMatrix4fv(w_.invViewProj, 1, GL_FALSE, glm::value_ptr(camera.inverseViewProjection));
    glUniform3fv(w_.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(w_.fogColor, 1, glm::value_ptr(frame.fogColor));
    glUniform1f(w_.time, frame.time);
    glUniform1f(w_.shafts, quality.shafts);
    // Only where the depth buffer is still clear: the far plane passes LEQUAL.
    glDepthFunc(GL_LEQUAL);
    // The water leaves no depth of its own, so transparent items are tested against the opaque
    // items alone.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Puts back the state later drawing counts on: DrawItems sets no depth function, and
    // DrawOpaque does not turn depth writes on itself.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void ScenePass::DrawTransparent(const RenderFrame& frame, const CameraMatrices& camera,
                                MeshCache& meshes, TextureLibrary& textures,
                                std::uint64_t frameNumber, RenderStats& stats) {
    // Replaces the opaque pass's list in order_; the lights and quality are still those
    // PrepareFrame stored.
    CollectItems(frame, camera, meshes, textures, frameNumber, true);
    if (order_.empty()) return;
    // Stable, so items at equal distance keep their frame order and do not swap from frame to
    // frame where they overlap.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Order& a, const Order& b) { return a.key < b.key; });
    // Depth is tested but not written, so a transparent item cannot cut away parts of another one
    // drawn after it. Blending must already be on, as this pass does not enable it.
    glDepthMask(GL_FALSE);
    DrawItems(frame, stats);
    glDepthMask(GL_TRUE);
}

}  // namespace seabed::gfx
