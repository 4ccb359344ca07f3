/*
 * Walks the top-level canvases depth first and emits renderer commands for the images and texts it
 * meets. Collect stores the scale and the pixel height first, because Visit reads both for each
 * rect it converts through ToPixels. An object's image comes before its text and both come before
 * its children, so later commands belong on top. Button state only alters an image's colour here;
 * nothing in the UI model is changed.
 */
#include "engine/scene_render/ui_collector.hpp"

#include <algorithm>
#include <string_view>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/type_info.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec4 Tint(const glm::vec4& c, const Color& t) { return c * ToVec(t); }

// There is no default case: None and any value outside the enum reach the last return and draw
// unfilled.
gfx::FillMethod ToFill(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return gfx::FillMethod::Horizontal;
        case FillMethod::Vertical:
            return gfx::FillMethod::Vertical;
        case FillMethod::Radial:
            return gfx::FillMethod::Radial;
        case FillMethod::None:
            break;
    }
    return gfx::FillMethod::None;
}

// Relies on TextAnchor counting in rows of three from the top left: 5 gives column 2, row 1, hence
// Right and Middle.
void ToAlign(TextAnchor a, gfx::HorizontalAlign& h, gfx::VerticalAlign& v) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    h = column == 0   ? gfx::HorizontalAlign::Left
        : column == 1 ? gfx::HorizontalAlign::Center
                      : gfx::HorizontalAlign::Right;
    v = row == 0   ? gfx::VerticalAlign::Top
        : row == 1 ? gfx::VerticalAlign::Middle
                   : gfx::VerticalAlign::Bottom;
}

// Content names a few sprites by their look in the original art set; draw them with the
// renderer's nearest shape and colour.
std::string_view SpriteFor(std::string_view name, glm::vec4& color) {
    // The colour is multiplied in place, so a button's tint survives under the sprite's own shade.
    if (name == "star_grey") {
        color *= glm::vec4(0.45f, 0.47f, 0.52f, 1);
        return "star";
    }
    if (name == "star_yellow" || name == "star_gold") {
        color *= glm::vec4(1.0f, 0.84f, 0.2f, 1);
        return "star";
    }
    if (name == "respawn") return "restart";
    return name;
}

}  // namespace

// The flip uses the rect's top edge: y 100 and height 50 at scale 2 on 720 rows give 720 - 300 =
// 420.
gfx::UiRect UiCollector::ToPixels(const Rect& r, float scale, int heightPx) {
    return {r.x * scale, static_cast<float>(heightPx) - (r.y + r.height) * scale, r.width * scale,
            r.height * scale};
}

void UiCollector::SetText(const Text& text, const gfx::UiRect& rect, float scale,
                          gfx::UiCommand& out) {
    out.type = gfx::UiCommandType::Text;
    out.rect = rect;
    out.text.assign(text.text);
    out.fontSize = static_cast<float>(text.fontSize) * scale;
    out.color = ToVec(text.color);
    out.bold = text.bold;
    ToAlign(text.alignment, out.align, out.verticalAlign);
}

void UiCollector::Collect(World& world, gfx::RenderFrame& frame, int widthPx, int heightPx) {
    // Layers arrive sorted by sortingOrder, without canvases nested in another; Visit reaches
    // those through their parent's tree.
    Canvas::ScreenLayers(world, canvases_);
    scale_ = Canvas::ScaleFactor(widthPx, heightPx);
    heightPx_ = heightPx;
    for (Canvas* c : canvases_) Visit(c->transform(), frame);
}

void UiCollector::Visit(Transform& t, gfx::RenderFrame& frame) {
    GameObject& o = t.gameObject();
    // Returning here drops the whole subtree, while an object that merely lacks a rect still has
    // its children visited.
    if (!o.activeInHierarchy() || o.destroyed()) return;
    const UiRect* rect = o.GetComponent<UiRect>();
    if (rect) {
        const gfx::UiRect px = ToPixels(rect->WorldRect(), scale_, heightPx_);
        const Button* button = o.GetComponent<Button>();
        if (const Image* image = o.GetComponent<Image>(); image && image->enabled()) {
            glm::vec4 color = ToVec(image->color);
            if (button && button->enabled()) {
                // Not interactable wins over pressed, so the two tints never multiply together.
                if (!button->interactable)
                    color = Tint(color, button->disabledTint);
                else if (button->pressed())
                    color = Tint(color, button->pressedTint);
            }
            const std::string_view sprite = SpriteFor(image->sprite, color);
            gfx::UiCommand& c = frame.AddImage(px, sprite, color);
            c.fill = ToFill(image->fillMethod);
            c.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            // A turn about the screen's axis (the steering wheel); canvas angles grow
            // anticlockwise, the renderer's clockwise.
            if (o.transform().localRotation.w < 0.99999f)
                c.rotationDegrees = -o.transform().localEulerAngles().z;
        }
        if (const Text* text = o.GetComponent<Text>();
            text && text->enabled() && !text->text.empty()) {
            gfx::UiCommand& c = frame.ui.Add();
            SetText(*text, px, scale_, c);
            // SetText leaves these alone; sizing to the text's count means an empty list leaves
            // the command with none.
            c.vertexColors.resize(text->vertexColors.size());
            for (std::size_t i = 0; i < text->vertexColors.size(); ++i)
                c.vertexColors[i] = ToVec(text->vertexColors[i]);
        }
    }
    // UiSystem finds the topmost touched element in this same order, so changing one walk without
    // the other would send touches to the wrong element.
    for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), frame);
}

}  // namespace seabed
