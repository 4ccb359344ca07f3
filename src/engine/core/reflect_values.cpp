/*
 * Converts between stored values and engine types, and follows paths of text steps from objects
 * and components down to single values. Each navigating function handles the first step and hands
 * the rest on, so objects, components and materials can be chained in one path. When a path ends
 * on an object or component, the result is a short summary of it.
 */
#include "platform/reflect_values.hpp"

#include <cmath>
#include <cstdint>

#include "platform/game_object.hpp"

namespace seabed {

SaveContext& SaveContext::Brief() {
    static SaveContext brief(Mode::Brief);
    return brief;
}

namespace value_detail {
// The caller provides room for n floats. With allowShorter, entries missing from the list leave
// their places in out untouched, so defaults must be filled in beforehand.
void ReadVec(const Value& j, float* out, int n, LoadContext& ctx, bool allowShorter) {
    if (!j.IsList() || (allowShorter ? j.size() > static_cast<std::size_t>(n)
                                     : j.size() != static_cast<std::size_t>(n)))
        ctx.Fail("",
                 "expected a list of " + std::to_string(n) + " numbers, got " + ValueExcerpt(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].ToFloat(out[i]))
            ctx.Fail("", "expected finite numbers that fit, got " + ValueExcerpt(j));
    }
}
}  // namespace value_detail

void ValueIO<Quat>::Read(const Value& j, Quat& q, LoadContext& ctx) {
    if (j.IsList() && j.size() == 4) {
        float v[4];
        value_detail::ReadVec(j, v, 4, ctx);
        // Lists hold x, y, z, w, but the constructor takes w first. Normalizing makes up for
        // rounding in stored or hand-written numbers.
        q = glm::normalize(Quat(v[3], v[0], v[1], v[2]));
        return;
    }
    // Any other shape must be three Euler angles in degrees, and ReadVec reports it if not.
    Vec3 e{0};
    value_detail::ReadVec(j, &e[0], 3, ctx);
    q = EulerDegrees(e);
}

Value ValueIO<Quat>::Write(const Quat& q, SaveContext&) {
    // Four numbers are written, so reading back takes the quaternion branch and needs no angles.
    return Value::List({q.x, q.y, q.z, q.w});
}

void ValueIO<Color>::Read(const Value& j, Color& c, LoadContext& ctx) {
    if (!j.IsList() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("", "expected a colour [r, g, b] or [r, g, b, a], got " + ValueExcerpt(j));
    // A list of three keeps the 1 in the last place, so [0.2, 0.4, 0.6] is read as opaque.
    float v[4] = {1, 1, 1, 1};
    value_detail::ReadVec(j, v, 4, ctx, true);
    c = {v[0], v[1], v[2], v[3]};
}

NavResult ValueIO<Ref<Material>>::Navigate(Ref<Material>& r, std::span<const std::string> steps) {
    if (!r) return value_detail::Leaf(nullptr, steps);
    if (steps.empty()) return {true, r->name, {}};
    if (steps[0] == "color") return ValueIO<Color>::Navigate(r->color, steps.subspan(1));
    if (steps[0] == "offset")
        return ValueIO<Vec2>::Navigate(r->mainTextureOffset, steps.subspan(1));
    return NavResult::Fail("no material property " + steps[0]);
}

bool ArgFromValue(const Value& j, int& out) { return j.ToInteger(out); }
bool ArgFromValue(const Value& j, float& out) { return j.ToFloat(out); }
bool ArgFromValue(const Value& j, bool& out) {
    if (j.IsBool()) {
        out = j.AsBool();
        return true;
    }
    // Whole numbers serve as flags too: 0 is false, and others such as 1 or -1 are true.
    std::int64_t number = 0;
    if (!j.ToInteger(number)) return false;
    out = number != 0;
    return true;
}
bool ArgFromValue(const Value& j, std::string& out) {
    // Arguments are single values: a number or flag, never a tree.
    out = j.IsText() ? j.AsText() : ValueText(j);
    return true;
}

Value BriefOf(GameObject* object) {
    if (!object) return nullptr;
    return Value::Record({{"name", object->name}, {"active", object->activeInHierarchy()}});
}

Value BriefOf(Component* c) {
    if (!c) return nullptr;
    // A type with its own summary replaces the general one below.
    if (c->Type().brief) return c->Type().brief(*c);
    return Value::Record({{"type", c->Type().name},
                          {"object", c->gameObject().name},
                          {"active", c->isActiveAndEnabled()}});
}

// For the steps child, 0, tag, this uses up two steps to reach the first child and calls itself
// with the remaining one, which gives the child's tag.
NavResult NavigateObject(GameObject* object, std::span<const std::string> steps) {
    if (!object) {
        if (steps.empty()) return {true, nullptr, {}};
        return NavResult::Fail("reference is empty at ." + steps[0]);
    }
    if (steps.empty()) return {true, BriefOf(object), {}};
    const std::string& s = steps[0];
    if (s == "name") return value_detail::Leaf(object->name, steps.subspan(1));
    if (s == "active") return value_detail::Leaf(object->activeInHierarchy(), steps.subspan(1));
    if (s == "activeSelf") return value_detail::Leaf(object->activeSelf(), steps.subspan(1));
    if (s == "tag") return value_detail::Leaf(object->tag, steps.subspan(1));
    if (s == "childCount")
        return value_detail::Leaf(object->transform().childCount(), steps.subspan(1));
    if (s == "child") {
        if (steps.size() < 2) return NavResult::Fail("child needs an index");
        // Text that is not a number leaves the index at -1, and a null child is reported with the
        // text as given.
        int index = -1;
        try {
            index = std::stoi(steps[1]);
        } catch (...) {
        }
        Transform* t = object->transform().GetChild(index);
        if (!t) return NavResult::Fail("no child " + steps[1] + " of " + object->name);
        return NavigateObject(&t->gameObject(), steps.subspan(2));
    }
    // Type names are looked up after the fixed words above, so a component type called "name" or
    // "tag" could not be reached by a path.
    if (const TypeInfo* type = Types().Find(s)) {
        Component* c = object->GetComponentOfType(*type);
        if (!c) return NavResult::Fail(object->name + " has no " + s);
        return NavigateComponent(c, steps.subspan(1));
    }
    return NavResult::Fail("no step ." + s + " on object " + object->name);
}

NavResult NavigateComponent(Component* c, std::span<const std::string> steps) {
    if (!c) {
        if (steps.empty()) return {true, nullptr, {}};
        return NavResult::Fail("reference is empty at ." + steps[0]);
    }
    if (steps.empty()) return {true, BriefOf(c), {}};
    if (steps[0] == "gameObject") return NavigateObject(&c->gameObject(), steps.subspan(1));
    if (steps[0] == "enabled") return value_detail::Leaf(c->enabled(), steps.subspan(1));
    // The steps are passed on whole, since the first one has not been used yet and names something
    // within the type.
    return c->Type().navigate(*c, steps);
}

}  // namespace seabed
