#pragma once
// The 3D and UI renderer. Draws one RenderFrame per call into the current GL context's window:
// the scene at the quality level's resolution (drawn offscreen and scaled up unless it is full
// size and the window has a depth buffer), then the UI at full resolution.
// Everything GL lives behind this class; the runtime only fills RenderFrames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/runtime/data_paths.hpp"

namespace seabed::gfx {

class FontAtlas;
class SpriteAtlas;
class MeshCache;
class TextureLibrary;
class UiBuilder;
class UiBatcher;
class UiPrograms;
class ParticleBatcher;
class RenderTarget;
class GlShader;
class ScenePass;
class CausticTile;

// The faces the text is baked from; without a regular face the renderer draws everything but
// text.
struct RendererOptions {
    std::string regularFont = DefaultFontPath(false);
    std::string boldFont = DefaultFontPath(true);
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // After a GL 3.3 core (or GLES 3) context is current. False (logged) when a program does
    // not build; a missing font only leaves text out.
    bool Init(const RendererOptions& options = {});
    bool initialized() const { return initialized_; }

    // Draws into the window's framebuffer of widthPx x heightPx. Keeps a copy of the frame for
    // Capture, so meshes drawn must live until the next Render or Capture.
    void Render(const RenderFrame& frame, int widthPx, int heightPx);

    // Draws the last frame again offscreen at `scale` times its size (quality as High, UI
    // scaled alike) and reads it back: RGBA8, rows top to bottom, opaque.
    bool Capture(int scale, std::vector<std::uint8_t>& rgba, int& width, int& height);
    static bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                        int height);

    // Frees the GPU copy of a mesh now (call before destroying a mesh); meshes not drawn for
    // kIdleFrames are freed anyway.
    void ForgetMesh(const Mesh* mesh);
    static constexpr std::uint64_t kIdleFrames = 600;

    // The glyph quads the text command would draw (after its vertexColors and modifier);
    // usable before Init when only layout is wanted, once the font is loaded.
    void BuildTextMesh(const UiCommand& text, std::vector<UiVertex>& out);
    const FontAtlas& font() const { return *font_; }

    const RenderStats& lastStats() const { return stats_; }
    // Logs and returns false when GL reported an error since the last check.
    bool CheckGlErrors();

private:
    // The scene is drawn straight into `framebuffer` only at full resolution and when it has a
    // depth buffer (an offscreen target does, the window does not); else into sceneTarget_,
    // then scaled onto it.
    void DrawFrame(const RenderFrame& frame, unsigned framebuffer, bool framebufferHasDepth,
                   int width, int height, const QualitySettings& quality, float uiScale);

    bool initialized_ = false;
    RendererOptions options_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<CausticTile> causticTile_;
    std::unique_ptr<GlShader> particleShader_;
    std::unique_ptr<UiPrograms> uiPrograms_;
    std::unique_ptr<UiBuilder> ui_;
    std::unique_ptr<UiBatcher> uiBatch_;
    std::unique_ptr<UiBatcher> labelBatch_;
    std::unique_ptr<ParticleBatcher> particles_;
    std::unique_ptr<RenderTarget> sceneTarget_;
    bool windowHasDepth_ = false;
    unsigned spriteTexture_ = 0;
    unsigned fontTexture_ = 0;
    int particleViewProj_ = -1, particleCamera_ = -1, particleFog_ = -1, particleDensity_ = -1;

    RenderFrame last_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool hasLast_ = false;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t uiStamp_ = 0;
    RenderStats stats_;
};

}  // namespace seabed::gfx
