/*
 * Draws a RenderFrame in a fixed order: opaque scene, transparent scene, particles, world labels,
 * then the UI over the finished picture. Init checks the context and builds programs, textures and
 * batchers; until it succeeds, Render and Capture do nothing but return. Render stores the frame
 * and its size, and Capture replays them through the same DrawFrame into a larger target of its
 * own. One UiBuilder serves labels, UI and BuildTextMesh, so its vertices must be drawn before the
 * next Clear. All but the constructor, SavePng and text layout needs the GL context current.
 */
#include "engine/render/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera_math.hpp"
#include "engine/render/caustic_tile.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/mesh_cache.hpp"
#include "engine/render/particle_batcher.hpp"
#include "engine/render/png_writer.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_pass.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/render/ui_batcher.hpp"
#include "engine/render/ui_builder.hpp"
#include "platform/log.hpp"

namespace seabed::gfx {

// Members initialise in the order the header declares them, and ui_ is built from *font_ and
// *sprites_, so those two must stay declared above it. No GL objects are made here, which lets
// BuildTextMesh lay out text before Init.
GlRenderer::GlRenderer()
    : font_(std::make_unique<FontAtlas>()),
      sprites_(std::make_unique<SpriteAtlas>()),
      ui_(std::make_unique<UiBuilder>(*font_, *sprites_)) {}

GlRenderer::~GlRenderer() {
    // GL objects need the context, which the window owner keeps alive past the renderer.
    if (spriteTexture_ != 0) glDeleteTextures(1, &spriteTexture_);
    if (fontTexture_ != 0) glDeleteTextures(1, &fontTexture_);
}

bool GlRenderer::Init(const RendererOptions& options) {
    if (initialized_) return true;
    const int version = GlVersion();
    const bool desktop = GlIsDesktop();
    log::Info("renderer: {}, {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Versions compare as major * 10 + minor: desktop 3.2 gives 32 and is refused, while ES 3.1
    // gives 31 and passes. An unreadable version counts as 0 and is refused too.
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        log::Error("renderer: needs OpenGL 3.3 or OpenGL ES 3.0, the context has {}.{}",
                   version / 10, version % 10);
        return false;
    }
    const GlslDialect dialect = CurrentGlslDialect();
    scene_ = std::make_unique<ScenePass>();
    particleShader_ = std::make_unique<GlShader>();
    uiPrograms_ = std::make_unique<UiPrograms>();
    causticTile_ = std::make_unique<CausticTile>();
    // The chain stops at the first program that fails. initialized_ then stays false, so a later
    // Init starts over with new objects.
    if (!scene_->Init(dialect) || !causticTile_->Init(dialect) ||
        !particleShader_->Build("particles", dialect, shaders::kParticleVertex,
                                shaders::kParticleFragment) ||
        !uiPrograms_->Build(dialect)) {
        return false;
    }
    // Locations belong to the program as linked here; building particleShader_ again would mean
    // looking them up again.
    particleViewProj_ = particleShader_->Uniform("uViewProj");
    particleCamera_ = particleShader_->Uniform("uCameraPos");
    particleFog_ = particleShader_->Uniform("uFogColor");
    particleDensity_ = particleShader_->Uniform("uFogDensity");

    options_ = options;
    if (!font_->loaded() && !options_.regularFont.empty())
        font_->Load(options_.regularFont, options_.boldFont,
                    FontAtlas::BakedPathBeside(options_.regularFont));
    // The sprites in colour and the glyphs' distance field in one channel, each its own
    // texture: one RGBA atlas of both would hold four bytes for every glyph texel. The CPU
    // copies go once uploaded. Bilinear from the nearest mip: small icons and text stay calm,
    // at a fraction of trilinear's cost.
    spriteTexture_ = TextureLibrary::UploadRgba(sprites_->Build(), false);
    // glTexParameteri changes whichever texture is bound, so this relies on the upload above
    // leaving its texture bound to GL_TEXTURE_2D. The same holds for the font texture below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    if (font_->loaded()) {
        fontTexture_ = TextureLibrary::UploadMipmapped(font_->pixels().data(), font_->width(),
                                                       font_->height(), 1, false);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        font_->ReleasePixels();
    }

    meshes_ = std::make_unique<MeshCache>();
    textures_ = std::make_unique<TextureLibrary>();
    textures_->Init();
    uiBatch_ = std::make_unique<UiBatcher>();
    labelBatch_ = std::make_unique<UiBatcher>();
    particles_ = std::make_unique<ParticleBatcher>();
    sceneTarget_ = std::make_unique<RenderTarget>();

    // A window opened without a depth buffer has the scene drawn offscreen at every level.
    GLint depthType = GL_NONE;
    // Framebuffer 0 must be bound for the query to describe the window. If the query sets nothing,
    // depthType remains GL_NONE and the window counts as having no depth buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    windowHasDepth_ = depthType != GL_NONE;

    // An error here is logged but does not fail Init, since the programs have already been built.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) log::Error("renderer: GL error {} at start", error);
    initialized_ = true;
    return true;
}

void GlRenderer::Render(const RenderFrame& frame, int widthPx, int heightPx) {
    // A window with no area is skipped before anything is stored, so Capture still has the last
    // frame that was really drawn.
    if (!initialized_ || widthPx <= 0 || heightPx <= 0) return;
    ++frameNumber_;
    last_ = frame;
    lastWidth_ = widthPx;
    lastHeight_ = heightPx;
    hasLast_ = true;
    DrawFrame(frame, 0, windowHasDepth_, widthPx, heightPx, SettingsFor(frame.quality), 1.0f);
    // Collect runs on every 120th frame only, so a mesh past its idle limit may linger until the
    // next sweep. Capture does not advance frameNumber_ and so ages nothing.
    if (frameNumber_ % 120 == 0) meshes_->Collect(frameNumber_, kIdleFrames);
}

void GlRenderer::DrawFrame(const RenderFrame& frame, unsigned framebuffer, bool framebufferHasDepth,
                           int width, int height, const QualitySettings& quality, float uiScale) {
    // Statistics start afresh on each draw, so after a Capture lastStats() describes the captured
    // picture.
    stats_ = {};
    const float scale = std::clamp(quality.resolutionScale, 0.25f, 1.0f);
    // At 1920x1080 a scale of 0.5 gives a 960x540 scene. A 1 pixel wide window at 0.25 would round
    // to 0, hence the minimum of 1.
    const int sceneW = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(height * scale)));
    // Ensure is called only when an offscreen scene is wanted. If it fails, the scene is drawn
    // straight into the given framebuffer at full size.
    const bool offscreen = (sceneW != width || sceneH != height || !framebufferHasDepth) &&
                           sceneTarget_->Ensure(sceneW, sceneH);
    const int drawW = offscreen ? sceneW : width;
    const int drawH = offscreen ? sceneH : height;
    // Runs before the framebuffer, viewport and depth state are set, so whatever Update leaves in
    // them does not reach the scene.
    if (quality.caustics > 0.0f) causticTile_->Update(textures_->Get("causticLight"), frame.time);

    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneTarget_->framebuffer() : framebuffer);
    glViewport(0, 0, drawW, drawH);
    glDisable(GL_BLEND);
    // The scissor box would also limit glClear and the final blit.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear leaves depth untouched while the depth mask is off, so writing must be on before the
    // clear below.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise, the reverse of GL's default; a mesh wound the other way would be
    // culled from the front.
    glFrontFace(GL_CW);
    glClearColor(frame.fogColor.r, frame.fogColor.g, frame.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The aspect ratio comes from the output size, as rounding sceneW and sceneH separately could
    // distort the picture slightly once scaled up.
    const CameraMatrices camera =
        ComputeCamera(frame.camera, static_cast<float>(width) / static_cast<float>(height));
    scene_->DrawOpaque(frame, camera, quality, causticTile_->texture(), *meshes_, *textures_,
                       frameNumber_, stats_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    scene_->DrawTransparent(frame, camera, *meshes_, *textures_, frameNumber_, stats_);

    // Particles and labels are still tested against the scene's depth but write none, so they
    // cannot hide one another through the depth buffer.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!frame.particles.empty()) {
        particleShader_->Use();
        glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
        glUniform3fv(particleCamera_, 1, glm::value_ptr(camera.position));
        glUniform3fv(particleFog_, 1, glm::value_ptr(frame.fogColor));
        glUniform1f(particleDensity_, std::max(frame.fogDensity, 0.0f));
        // Source colour is added without being multiplied by alpha, so particle colours count as
        // premultiplied: alpha 0 purely adds light, alpha 1 covers. The usual blend returns
        // afterwards for labels and UI.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        particles_->Draw(frame.particles, camera.right, camera.up);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ++stats_.drawCalls;
    }

    // The UI programs read the sprites from unit 0 and the glyphs from unit 1 (the caustic
    // light map's unit in the scene pass, which binds that again each frame).
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    // Each draw of the UI or the labels sets its matrix afresh in the programs it uses.
    if (!frame.labels.empty() && font_->loaded()) {
        ui_->Clear();
        ui_->AddLabels({frame.labels.begin(), frame.labels.end()}, camera.right, camera.up,
                       camera.viewProjection);
        // The stamp rises before every draw, labels and UI alike, so no two draws share a value.
        labelBatch_->Draw(ui_->vertices(), *uiPrograms_, camera.viewProjection, ++uiStamp_);
        stats_.drawCalls += labelBatch_->runs();
    }

    if (offscreen)
        RenderTarget::Blit(sceneTarget_->framebuffer(), sceneW, sceneH, framebuffer, width, height);
    // Needed even without a blit, and after one because the scene target was bound until now. The
    // UI then covers the full output size, with no depth test.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    if (!frame.ui.empty()) {
        ui_->Clear();
        for (const UiCommand& command : frame.ui) ui_->Add(command);
        // Top is 0 and bottom is the height, so y grows downwards. With uiScale 2, a 2560 pixel
        // wide capture of a 1280 pixel window still spans 1280 units, which keeps the layout and
        // doubles its pixels.
        const glm::mat4 ortho =
            glm::orthoRH_NO(0.0f, static_cast<float>(width) / uiScale,
                            static_cast<float>(height) / uiScale, 0.0f, -1.0f, 1.0f);
        uiBatch_->Draw(ui_->vertices(), *uiPrograms_, ortho, ++uiStamp_);
        stats_.drawCalls += uiBatch_->runs();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool GlRenderer::Capture(int scale, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!initialized_ || !hasLast_) {
        log::Error("renderer: nothing to capture before the first frame");
        return false;
    }
    scale = std::clamp(scale, 1, 8);
    // A 1280x720 frame at scale 2 becomes 2560x1440, or 14,745,600 bytes of RGBA.
    const int w = lastWidth_ * scale, h = lastHeight_ * scale;
    RenderTarget target;
    if (!target.Ensure(w, h)) return false;
    // At the frame's own quality level, reduced resolution included: a screenshot shows what
    // the player sees.
    DrawFrame(last_, target.framebuffer(), true, w, h, SettingsFor(last_.quality),
              static_cast<float>(scale));
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom to top; image files run top to bottom.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Rows swap in pairs from the outside in: with h = 5, rows 0 and 4 then 1 and 3 trade places,
    // and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
    }
    // Blending also alters the framebuffer's alpha, which would otherwise show as transparency in
    // the image.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = w;
    height = h;
    return true;
}

bool GlRenderer::SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                         int height) {
    return WritePng(path, rgba, width, height);
}

bool GlRenderer::CheckGlErrors() {
    bool clean = true;
    // Each glGetError call returns and clears one recorded error, so the loop goes on until none
    // is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log::Error("renderer: GL error {}", error);
        clean = false;
    }
    return clean;
}

void GlRenderer::ForgetMesh(const Mesh* mesh) {
    // The cache exists only from Init on; before that there is no GPU copy to free.
    if (meshes_ != nullptr) meshes_->Forget(mesh);
}

void GlRenderer::BuildTextMesh(const UiCommand& text, std::vector<UiVertex>& out) {
    // Before Init, options_ still holds the default font paths. A font loaded here is kept, and
    // Init then only uploads it.
    if (!font_->loaded() && !options_.regularFont.empty())
        font_->Load(options_.regularFont, options_.boldFont,
                    FontAtlas::BakedPathBeside(options_.regularFont));
    ui_->BuildText(text, out);
}

}  // namespace seabed::gfx
