#pragma once
// The UI model: a canvas in 1280 x 720 reference units that scales to the screen, rectangles
// anchored in their parents, texts, images and buttons. Panels are plain objects that are
// shown and hidden by activating them.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect_values.hpp"
#include "platform/types.hpp"

namespace seabed {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    int sortingOrder = 0;

    // Reference units per screen pixel follow the height: a landscape phone of any width
    // shows the same vertical layout, wider screens get more room at the sides.
    static float ScaleFactor(int screenWidth, int screenHeight);
    Rect CanvasRect() const;  // in reference units
    // The canvases that are screen layers (not inside another canvas), bottom first: what is
    // drawn and what answers touches, in the same order.
    static void ScreenLayers(const World& world, std::vector<Canvas*>& out);

    template <class V>
    void Reflect(V& v) {
        v.field("sortingOrder", sortingOrder);
    }
};

class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100, 100};

    // In canvas reference units, including the scale of the object and its UI parents.
    Rect WorldRect() const;
    Canvas* canvas() const;

    template <class V>
    void Reflect(V& v) {
        v.field("anchorMin", anchorMin);
        v.field("anchorMax", anchorMax);
        v.field("pivot", pivot);
        v.field("anchoredPosition", anchoredPosition);
        v.field("sizeDelta", sizeDelta);
    }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Component {
public:
    std::string text;
    int fontSize = 32;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Vertex colours of the text mesh, rebuilt by mesh effects (gradients); empty = plain.
    std::vector<Color> vertexColors;

    Value Brief() const;
    template <class V>
    void Reflect(V& v) {
        v.field("text", text);
        v.field("fontSize", fontSize);
        v.field("color", color);
        v.field("alignment", alignment);
        v.field("bold", bold);
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image final : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    // Catches touches, so that nothing drawn beneath the image gets them; decorations that
    // sit over controls (toasts, hints) turn it off.
    bool raycastTarget = true;

    Value Brief() const;
    template <class V>
    void Reflect(V& v) {
        v.field("sprite", sprite);
        v.field("color", color);
        v.field("fillAmount", fillAmount);
        v.field("fillMethod", fillMethod);
        v.field("raycastTarget", raycastTarget);
    }
};

// One click binding: the operation `op` of the component `type` on `target`, with an
// optional argument.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string type;
    std::string op;
    Value arg;

    template <class V>
    void Reflect(V& v) {
        v.field("target", target);
        v.field("type", type);
        v.field("op", op);
        v.field("arg", arg);
    }
};

// Checks at load time that a binding names a real type and operation.
template <>
struct ValueIO<ButtonBinding> : RecordIO<ButtonBinding> {
    static void Read(const Value& j, ButtonBinding& b, LoadContext& ctx);
};

class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    // Run instead when a locked (non-interactable) button is tapped, so the player learns why
    // it does nothing (a locked level, the coins run before its prize).
    std::vector<ButtonBinding> onLockedClick;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.5f, 0.5f, 0.5f, 0.6f};

    bool pressed() const { return pressed_; }
    void SetPressed(bool p) { pressed_ = p; }
    // Runs every binding, as a tap on the button would.
    void Click();
    // A tap on the button while it is locked: runs `onLockedClick`.
    void LockedClick();
    bool Matches(std::string_view type, std::string_view op, const Value* arg) const;

    Value Brief() const;
    template <class V>
    void Reflect(V& v) {
        v.field("interactable", interactable);
        v.field("onClick", onClick);
        v.field("onLockedClick", onLockedClick);
        v.field("pressedTint", pressedTint);
        v.field("disabledTint", disabledTint);
        v.op("Click", &Button::Click);
    }

private:
    void Run(const std::vector<ButtonBinding>& bindings);
    bool pressed_ = false;
};

// Routes touches as a phone UI does: the topmost element under a touch that takes touches (a
// button, or an image marked `raycastTarget`, such as a modal panel's backdrop) gets it and
// nothing beneath does. A button is clicked when a touch that began on it ends on it.
class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    void ProcessInput();
    // The button a touch at this point (reference units) presses, or none when nothing or a
    // blocking panel is on top there. Draw order: canvases by sorting order, later is on top.
    Button* HitTest(Vec2 canvasPoint) const;
    // The topmost element that takes touches at a point, button or not.
    GameObject* TopmostAt(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 pixels) const;

private:
    World& world_;
    struct Press {
        int finger;
        Ref<Button> button;
        bool locked;  // began on a locked button: ends in its locked hint, not a click
    };
    std::vector<Press> presses_;
    mutable std::vector<Canvas*> canvases_;
};

void RegisterUiTypes();

}  // namespace seabed
