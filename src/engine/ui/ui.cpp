#include "platform/ui.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {

float Canvas::ScaleFactor(int, int screenHeight) {
    return screenHeight > 0 ? static_cast<float>(screenHeight) / kReferenceHeight : 1.0f;
}

void Canvas::ScreenLayers(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    // A type comparison per component is far cheaper than a cast on every object each frame.
    const TypeInfo* canvasType = TypeSlot<Canvas>::info;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        Canvas* c = nullptr;
        for (const auto& component : o->components())
            if (&component->Type() == canvasType) c = static_cast<Canvas*>(component.get());
        if (!c || !c->enabled()) continue;
        // A canvas inside another is part of its parent's tree; one under a plain object (the
        // timed reward keeps its button in its own) is a layer of its own.
        bool nested = false;
        for (Transform* p = o->transform().parent(); p && !nested; p = p->parent())
            nested = p->gameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

Rect Canvas::CanvasRect() const {
    const App& app = const_cast<Canvas*>(this)->world().app();
    const float scale = ScaleFactor(app.screenWidth, app.screenHeight);
    return {0, 0, static_cast<float>(app.screenWidth) / scale, kReferenceHeight};
}

Canvas* UiRect::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UiRect::WorldRect() const {
    Rect parent;
    const Transform* p = transform().parent();
    const UiRect* parentRect = p ? p->gameObject().GetComponent<UiRect>() : nullptr;
    if (parentRect) {
        parent = parentRect->WorldRect();
    } else if (const Canvas* c = p ? p->gameObject().GetComponent<Canvas>() : nullptr) {
        parent = c->CanvasRect();
    } else if (const Canvas* own = gameObject().GetComponent<Canvas>()) {
        return own->CanvasRect();
    } else {
        parent = {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    }
    const Vec2 pmin{parent.x, parent.y}, psize{parent.width, parent.height};
    const Vec2 amin = pmin + anchorMin * psize, amax = pmin + anchorMax * psize;
    const Vec2 scale{transform().localScale.x, transform().localScale.y};
    const Vec2 size = (amax - amin) + sizeDelta;
    const Vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    const Vec2 scaled = size * scale;
    const Vec2 min = pivotPos - pivot * scaled;
    return {min.x, min.y, scaled.x, scaled.y};
}

Value Text::Brief() const {
    return Value::Record({{"text", text}, {"active", isActiveAndEnabled()}});
}

Value Image::Brief() const {
    return Value::Record(
        {{"sprite", sprite}, {"fill", fillAmount}, {"active", isActiveAndEnabled()}});
}

Value Button::Brief() const {
    return Value::Record({{"interactable", interactable}, {"active", isActiveAndEnabled()}});
}

void ValueIO<ButtonBinding>::Read(const Value& j, ButtonBinding& b, LoadContext& ctx) {
    RecordIO<ButtonBinding>::Read(j, b, ctx);
    const TypeInfo* type = Types().Find(b.type);
    if (!type) ctx.Fail("type", "unknown component type '" + b.type + "'");
    if (!type->HasOp(b.op)) ctx.Fail("op", b.type + " has no operation '" + b.op + "'");
    if (!b.target) ctx.Fail("target", "a click binding needs a target object");
}

bool Button::Matches(std::string_view type, std::string_view op, const Value* arg) const {
    for (const auto& b : onClick) {
        if (b.type != type || b.op != op) continue;
        if (!arg) return true;
        // Numbers compare by value, so 3 typed in a script matches 3.0 in content.
        if (b.arg == *arg) return true;
    }
    return false;
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    Run(onClick);
}

void Button::LockedClick() {
    if (interactable || !isActiveAndEnabled()) return;
    Run(onLockedClick);
}

void Button::Run(const std::vector<ButtonBinding>& list) {
    // Bindings may load a scene or deactivate this panel; copy what we need first.
    const auto bindings = list;
    for (const auto& b : bindings) {
        GameObject* target = b.target.Get();
        const TypeInfo* type = Types().Find(b.type);
        Component* c = target && type ? target->GetComponentOfType(*type) : nullptr;
        if (!c) {
            log::Error("Button {}: no {} to call {}", gameObject().name, b.type, b.op);
            continue;
        }
        std::string error;
        if (!type->invoke(*c, b.op, b.arg, error) || !error.empty())
            log::Error("Button {}: {}", gameObject().name,
                       (error.empty() ? b.type + " has no operation " + b.op : error));
    }
}

Vec2 UiSystem::ScreenToCanvas(Vec2 pixels) const {
    const App& app = world_.app();
    return pixels / Canvas::ScaleFactor(app.screenWidth, app.screenHeight);
}

namespace {
// Whether the element drawn by `o` catches a touch at `p`: a button does, and so does an image
// marked as a touch target (a panel's backdrop, a dialog's box) so that nothing beneath it
// sees the touch.
bool CatchesTouch(const GameObject& o, Vec2 p) {
    const UiRect* r = o.GetComponent<UiRect>();
    if (!r) return false;
    const Button* b = o.GetComponent<Button>();
    const Image* image = o.GetComponent<Image>();
    const bool target = (b && b->enabled()) || (image && image->enabled() && image->raycastTarget);
    return target && r->WorldRect().Contains(p);
}

// Depth first in draw order, keeping the last element that catches the touch: later is on top.
void FindTopmost(Transform& t, Vec2 p, GameObject*& top) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (CatchesTouch(o, p)) top = &o;
    for (int i = 0; i < t.childCount(); ++i) FindTopmost(*t.GetChild(i), p, top);
}
}  // namespace

GameObject* UiSystem::TopmostAt(Vec2 canvasPoint) const {
    Canvas::ScreenLayers(world_, canvases_);
    GameObject* top = nullptr;
    for (Canvas* c : canvases_) FindTopmost(c->transform(), canvasPoint, top);
    return top;
}

Button* UiSystem::HitTest(Vec2 canvasPoint) const {
    // The element on top answers for the button it belongs to (a caption or icon inside a
    // button presses that button); a backdrop with no button above it swallows the touch.
    for (GameObject* o = TopmostAt(canvasPoint); o;) {
        if (Button* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        Transform* parent = o->transform().parent();
        if (!parent || o->GetComponent<Canvas>()) break;
        o = &parent->gameObject();
    }
    return nullptr;
}

void UiSystem::ProcessInput() {
    const Input& in = world_.input();
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began) {
            Button* b = HitTest(ScreenToCanvas(t.position));
            if (b && b->interactable) {
                b->SetPressed(true);
                presses_.push_back({t.fingerId, b, false});
            } else if (b && !b->onLockedClick.empty()) {
                presses_.push_back({t.fingerId, b, true});
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            for (auto& p : presses_) {
                if (p.finger != t.fingerId) continue;
                Button* b = p.button.Get();
                if (!b) continue;
                b->SetPressed(false);
                if (t.phase != TouchPhase::Ended || HitTest(ScreenToCanvas(t.position)) != b)
                    continue;
                if (p.locked)
                    b->LockedClick();
                else
                    b->Click();
            }
            std::erase_if(presses_, [&](const Press& p) { return p.finger == t.fingerId; });
        }
    }
}

void RegisterUiTypes() {
    Register<Canvas>("Canvas");
    Register<UiRect>("UiRect");
    Register<Text>("Text");
    Register<Image>("Image");
    Register<Button>("Button");
}

}  // namespace seabed
