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
void ReadVec(const Json& j, float* out, int n, LoadContext& ctx, bool allowShorter) {
    if (!j.is_array() || (allowShorter ? j.size() > static_cast<std::size_t>(n)
                                       : j.size() != static_cast<std::size_t>(n)))
        ctx.Fail("", "expected a list of " + std::to_string(n) + " numbers, got " + JsonExcerpt(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!JsonToFloat(j[i], out[i]))
            ctx.Fail("", "expected finite numbers that fit, got " + JsonExcerpt(j));
    }
}
}  // namespace value_detail

void ValueIO<Quat>::FromJson(const Json& j, Quat& q, LoadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float v[4];
        value_detail::ReadVec(j, v, 4, ctx);
        q = glm::normalize(Quat(v[3], v[0], v[1], v[2]));
        return;
    }
    Vec3 e{0};
    value_detail::ReadVec(j, &e[0], 3, ctx);
    q = EulerDegrees(e);
}

Json ValueIO<Quat>::ToJson(const Quat& q, SaveContext&) {
    return Json::array({q.x, q.y, q.z, q.w});
}

void ValueIO<Color>::FromJson(const Json& j, Color& c, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("", "expected a colour [r, g, b] or [r, g, b, a], got " + JsonExcerpt(j));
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

bool ArgFromJson(const Json& j, int& out) { return JsonToInteger(j, out); }
bool ArgFromJson(const Json& j, float& out) { return JsonToFloat(j, out); }
bool ArgFromJson(const Json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    std::int64_t number = 0;
    if (!JsonToInteger(j, number)) return false;
    out = number != 0;
    return true;
}
bool ArgFromJson(const Json& j, std::string& out) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        out = j.dump(-1, ' ', false,
                     nlohmann::json::error_handler_t::replace);  // arguments are single values: a
                                                                 // number or flag, never a tree
    return true;
}

Json BriefOf(GameObject* object) {
    if (!object) return nullptr;
    return {{"name", object->name}, {"active", object->activeInHierarchy()}};
}

Json BriefOf(Component* c) {
    if (!c) return nullptr;
    if (c->Type().brief) return c->Type().brief(*c);
    return {{"type", c->Type().name},
            {"object", c->gameObject().name},
            {"active", c->isActiveAndEnabled()}};
}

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
        int index = -1;
        try {
            index = std::stoi(steps[1]);
        } catch (...) {
        }
        Transform* t = object->transform().GetChild(index);
        if (!t) return NavResult::Fail("no child " + steps[1] + " of " + object->name);
        return NavigateObject(&t->gameObject(), steps.subspan(2));
    }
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
    return c->Type().navigate(*c, steps);
}

}  // namespace seabed
