#pragma once
// Everything the renderer draws in one frame, as plain data. The runtime refills one RenderFrame
// from the scene every frame (Clear(), then Add() into the lists) and hands it to GlRenderer;
// the lists keep their memory, so a steady scene allocates nothing.
//
// World space is the object model's: +X right, +Y up, +Z forward (left-handed). Triangles wind
// clockwise seen from their front face, as Mesh::RecalculateNormals expects. The camera looks
// along rotation * (0, 0, 1) with rotation * (0, 1, 0) up.
// UI space is the pixels of the size given to GlRenderer::Render, origin at the top-left corner,
// y growing downwards.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/frame_list.hpp"

namespace seabed {
struct Mesh;
}

namespace seabed::gfx {

enum class Quality : int { Low = 0, Medium = 1, High = 2 };

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fovDegrees = 60.0f;  // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.4f};  // where the light travels (not towards the light)
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.25f, 0.35f, 0.4f};
};

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

// Named procedural textures for DrawItem::texture: "" (none), "white", "arrows" (chevrons
// pointing along +v; scroll them with textureOffset), "road" (u across, v along), "sand",
// "grass", "snow", "rock", "checker", "caustics", "metal", "stripes", "blob" (soft dark disc for
// blob shadows, draw transparent). Unknown names draw untextured, logged once.
struct DrawItem {
    const Mesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};  // "_Color"
    std::string texture;
    glm::vec2 textureOffset{0.0f};  // "_MainTex" offset
    glm::vec2 textureScale{1.0f};   // "_MainTex" tiling
    bool transparent = false;       // alpha blended, after the opaque pass, back to front
    bool unlit = false;
    bool doubleSided = false;
    bool vertexColors = true;  // multiply the mesh's vertex colours in (when it has them)
    float shininess = 0.0f;    // 0 matte .. 1 glossy (a sun highlight on car paint)

    void Reset() {
        mesh = nullptr;
        world = glm::mat4(1.0f);
        color = glm::vec4(1.0f);
        texture.clear();
        textureOffset = glm::vec2(0.0f);
        textureScale = glm::vec2(1.0f);
        transparent = unlit = doubleSided = false;
        vertexColors = true;
        shininess = 0.0f;
    }
};

enum class ParticleShape : std::uint8_t {
    Soft,    // dust, smoke: a soft round blob
    Bubble,  // a clear disc with a bright rim and a highlight
    Glow,    // sparks, nitro flames, pickup bursts: added onto what is behind
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units, diameter
    glm::vec4 color{1.0f};
    ParticleShape shape = ParticleShape::Soft;
};

// 3D text that always faces the camera (rank labels over the cars). Drawn in the 3D pass, so
// scenery in front hides it.
struct WorldLabel {
    glm::vec3 position{0.0f};  // centre of the text
    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;  // world units, height of one line
    bool bold = true;

    void Reset() {
        position = glm::vec3(0.0f);
        text.clear();
        color = glm::vec4(1.0f);
        size = 1.0f;
        bold = true;
    }
};

// One corner of a UI quad as the text and image builders make it. Effects (the gradient text
// effect) edit these in place before the quad is drawn.
struct UiVertex {
    glm::vec2 position{0.0f};  // window pixels
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Edits the quads of one text command (4 vertices per glyph: top-left, top-right,
// bottom-right, bottom-left) after layout and before drawing. Positions are UI space, so y
// grows downwards: the top of the text has the smallest y.
using UiMeshModifier = std::function<void(std::vector<UiVertex>&)>;

enum class UiCommandType : std::uint8_t { Rect, Image, Text };
enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
// How much of an image is shown. Horizontal grows from the left, Vertical from the bottom,
// Radial clockwise from the top.
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // window pixels, top-left corner
};

// Named procedural sprites for UiCommand::sprite: "circle", "ring", "star", "arrowLeft",
// "arrowRight", "arrowUp", "arrowDown", "pedalGas", "pedalBrake", "nitro", "wheel", "pause",
// "play", "coin", "lock", "check", "cross", "gear", "home", "restart", "sound", "heart" (white
// shapes to tint, the coin in gold), and "panel" and "button" (rounded boxes that stay crisp at
// any size). Unknown names (and "") draw as a plain rectangle.
struct UiCommand {
    UiCommandType type = UiCommandType::Rect;
    UiRect rect;
    glm::vec4 color{1.0f};
    float rotationDegrees = 0.0f;  // about the rect's centre, clockwise on screen (Rect, Image)

    // Rect
    float cornerRadius = 0.0f;  // pixels; 0 = square corners

    // Image
    std::string sprite;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1

    // Text (UTF-8). The font size is the em size in pixels.
    std::string text;
    float fontSize = 24.0f;
    bool bold = false;
    bool wrap = true;  // break lines at spaces to stay inside rect.width
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // Replaces the glyph vertices' colours when it has one entry per vertex (4 per glyph).
    std::vector<glm::vec4> vertexColors;
    // Runs after vertexColors are applied; see GlRenderer::BuildTextMesh for the same quads.
    UiMeshModifier modifier;

    void Reset() {
        type = UiCommandType::Rect;
        rect = {};
        color = glm::vec4(1.0f);
        rotationDegrees = 0.0f;
        cornerRadius = 0.0f;
        sprite.clear();
        fill = FillMethod::None;
        fillAmount = 1.0f;
        text.clear();
        fontSize = 24.0f;
        bold = false;
        wrap = true;
        align = HorizontalAlign::Left;
        verticalAlign = VerticalAlign::Middle;
        vertexColors.clear();
        modifier = nullptr;
    }
};

struct RenderFrame {
    CameraState camera;
    glm::vec4 fogColor{0.05f, 0.32f, 0.40f, 1.0f};  // also the clear colour at the horizon
    float fogDensity = 0.012f;                      // exponential: visibility = exp(-d * dist)
    float time = 0.0f;                              // seconds, drives caustics and shimmer
    Quality quality = Quality::Medium;

    DirectionalLight sun;
    FrameList<PointLight> pointLights;  // the first 16 are used
    FrameList<DrawItem> items;
    FrameList<Particle> particles;
    FrameList<WorldLabel> labels;
    FrameList<UiCommand> ui;  // in draw order

    // Empties the lists and keeps everything else (camera, fog, light) as it was.
    void Clear() {
        pointLights.Clear();
        items.Clear();
        particles.Clear();
        labels.Clear();
        ui.Clear();
    }

    UiCommand& AddRect(const UiRect& rect, const glm::vec4& color, float cornerRadius = 0.0f) {
        UiCommand& c = ui.Add();
        c.type = UiCommandType::Rect;
        c.rect = rect;
        c.color = color;
        c.cornerRadius = cornerRadius;
        return c;
    }
    UiCommand& AddImage(const UiRect& rect, std::string_view sprite, const glm::vec4& color) {
        UiCommand& c = ui.Add();
        c.type = UiCommandType::Image;
        c.rect = rect;
        c.sprite.assign(sprite);
        c.color = color;
        return c;
    }
    UiCommand& AddText(const UiRect& rect, std::string_view text, float fontSize,
                       const glm::vec4& color, HorizontalAlign align = HorizontalAlign::Left) {
        UiCommand& c = ui.Add();
        c.type = UiCommandType::Text;
        c.rect = rect;
        c.text.assign(text);
        c.fontSize = fontSize;
        c.color = color;
        c.align = align;
        return c;
    }
};

}  // namespace seabed::gfx
