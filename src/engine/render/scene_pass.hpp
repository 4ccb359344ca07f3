#pragma once
// The 3D meshes of a frame and the open water behind them: opaque items sorted to keep texture
// and cull changes few, the water where nothing was drawn, then transparent items back to front.
#include <cstdint>
#include <vector>

#include "engine/render/camera_math.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/light_cull.hpp"
#include "engine/render/mesh_cache.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/render_settings.hpp"

namespace seabed::gfx {

class TextureLibrary;

class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Init(GlslDialect dialect);
    // Depth test on, blending off, depth cleared: the opaque items, then the water. The
    // caustic tile is this frame's (CausticTile), read when the quality level has caustics.
    void DrawOpaque(const RenderFrame& frame, const CameraMatrices& camera,
                    const QualitySettings& quality, GLuint causticTile, MeshCache& meshes,
                    TextureLibrary& textures, std::uint64_t frameNumber, RenderStats& stats);
    // Blending on, depth writes off.
    void DrawTransparent(const RenderFrame& frame, const CameraMatrices& camera, MeshCache& meshes,
                         TextureLibrary& textures, std::uint64_t frameNumber, RenderStats& stats);

private:
    // Lighting features are compiled in, not branched on: software GL runs both sides of a
    // branch, and phones prefer fewer instructions too. One program per combination of
    // flags, built on first use.
    enum Flag : int {
        kLit = 1,
        kCaustics = 2,
        kSpecular = 4,
        kPointsVertex = 8,
        kPointsPixel = 16,
        kSlots8 = 32,  // point-light slots: 4 unless one of these
        kSlots16 = 64,
        kTextured = 128,  // untextured lit items skip the texture read (most props and the cars)
        kVariants = 256,
    };
    struct Program {
        GlShader shader;
        bool tried = false;
        bool ok = false;
        GLint viewProj, model, normalMatrix, uvTransform, vertexColors, color, shininess;
        GLint cameraPos, sunDir, sunColor, ambient, fogColor, fogDensity, caustics;
        GLint pointPos, pointColor;
        std::uint64_t frameStamp = 0;  // frame uniforms are set once per frame per program
        std::uint16_t lights = 0;      // the point lights last set, while lightStamp is current
        std::uint64_t lightStamp = 0;
    };
    struct Order {
        std::uint64_t key;
        std::uint32_t index;
        const MeshCache::Entry* gpu;
        GLuint texture;
        std::uint16_t lights;  // the frame's point lights that reach the item
        int variant;           // its program
    };
    // Lights are culled per draw: an item reached by none is shaded without any; one wholly
    // beyond the caustics' reach is shaded without them.
    int VariantFor(const DrawItem& item, bool textured, int lightCount, bool withinCaustics) const;
    void CollectItems(const RenderFrame& frame, const CameraMatrices& camera, MeshCache& meshes,
                      TextureLibrary& textures, std::uint64_t frameNumber, bool transparent);
    void SetPointLights(Program& p, std::uint16_t lights);
    bool BuildProgram(int variant);
    // False when that program does not build (logged once); the item is then skipped.
    bool UseProgram(int variant);
    void SetFrameUniforms(Program& p);
    void PrepareFrame(const RenderFrame& frame, const CameraMatrices& camera,
                      const QualitySettings& quality);
    void DrawItems(const RenderFrame& frame, RenderStats& stats);
    static void DrawRange(const MeshCache::Entry& gpu, GLsizei first, GLsizei count,
                          RenderStats& stats);
    void DrawVisibleChunks(const DrawItem& item, const MeshCache::Entry& gpu, RenderStats& stats);
    void DrawWater(const RenderFrame& frame, const CameraMatrices& camera,
                   const QualitySettings& quality);

    Program programs_[kVariants];
    GlslDialect dialect_ = GlslDialect::Desktop330;
    GlShader water_;
    GLuint emptyVao_ = 0;
    std::vector<Order> order_;
    struct {
        GLint invViewProj, cameraPos, fogColor, time, shafts;
    } w_{};
    // This frame's values, applied to each program on its first use in the frame.
    const RenderFrame* frame_ = nullptr;
    CameraMatrices camera_;
    // The pass's view and fog distance, which whole items and the chunks of big ones are
    // culled against.
    ViewFrustum view_{glm::mat4(1.0f)};
    float fogReach_ = 0.0f;
    QualitySettings quality_;
    std::uint64_t stamp_ = 0;
    int pointCount_ = 0;
    LightSphere lightSpheres_[16];
    float pointPos_[4 * 16] = {};
    float pointColor_[3 * 16] = {};
};

}  // namespace seabed::gfx
