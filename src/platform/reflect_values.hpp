#pragma once
// How each kind of field value is read from content, written to dumps and walked by the
// harness's `get`. One ValueIO specialisation per kind of value.
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/json_read.hpp"
#include "platform/material.hpp"
#include "platform/type_info.hpp"
#include "platform/types.hpp"

namespace seabed {

class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual GameObject* ResolveObject(const std::string& id) = 0;
    virtual Material* ResolveMaterial(const std::string& name) = 0;
    virtual bool TemplateExists(const std::string& name) = 0;
    // Throws ContentError naming the file and the field path.
    [[noreturn]] virtual void Fail(const std::string& field, const std::string& message) = 0;
    void PushField(std::string name) { path_.push_back(std::move(name)); }
    void PopField() { path_.pop_back(); }
    std::string FieldPath() const;

protected:
    std::vector<std::string> path_;
};

class SaveContext {
public:
    enum class Mode { Scene, Brief };
    explicit SaveContext(Mode m) : mode(m) {}
    Mode mode;
    // The harness prints references in the short form; scene dumps print ids.
    static SaveContext& Brief();
};

Json BriefOf(GameObject* object);
Json BriefOf(Component* component);

template <class R>
concept HasReflect = requires(R& r, struct ReflectProbe& v) {
    r.Reflect(v);
};

struct ReflectProbe {
    template <class X>
    void field(const char*, X&) {}
    template <class F>
    void op(const char*, F) {}
    template <class F>
    void prop(const char*, F) {}
};

template <class T, class = void>
struct ValueIO;

template <class T>
void FromJson(const Json& j, T& value, LoadContext& ctx) {
    ValueIO<T>::FromJson(j, value, ctx);
}
template <class T>
Json ToJson(const T& value, SaveContext& ctx) {
    return ValueIO<T>::ToJson(value, ctx);
}
template <class T>
NavResult Navigate(T& value, std::span<const std::string> steps) {
    return ValueIO<T>::Navigate(value, steps);
}

// Converts an operation argument; false when the JSON value does not fit.
bool ArgFromJson(const Json& j, int& out);
bool ArgFromJson(const Json& j, float& out);
bool ArgFromJson(const Json& j, bool& out);
bool ArgFromJson(const Json& j, std::string& out);

namespace value_detail {
// "[i]", built without a chain of string additions (GCC 12 warns falsely about those).
inline std::string IndexStep(std::size_t i) {
    std::string step = std::to_string(i);
    step.insert(step.begin(), '[');
    step.push_back(']');
    return step;
}
inline NavResult Leaf(Json value, std::span<const std::string> steps) {
    if (!steps.empty()) return NavResult::Fail("cannot step into a plain value with ." + steps[0]);
    return {true, std::move(value), {}};
}
template <class T>
inline constexpr bool kIsScalar =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;
void ReadVec(const Json& j, float* out, int n, LoadContext& ctx, bool allowShorter = false);
}  // namespace value_detail

template <class T>
struct ValueIO<T, std::enable_if_t<value_detail::kIsScalar<T>>> {
    static void FromJson(const Json& j, T& v, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) ctx.Fail("", "expected true or false, got " + JsonExcerpt(j));
            v = j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) ctx.Fail("", "expected a text, got " + JsonExcerpt(j));
            v = j.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            int mode = 0;
            if (!JsonToInteger(j, mode))
                ctx.Fail("", "expected an integer mode, got " + JsonExcerpt(j));
            v = static_cast<T>(mode);
        } else if constexpr (std::is_integral_v<T>) {
            if (!JsonToInteger(j, v))
                ctx.Fail("", "expected an integer from " +
                                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()) + ", got " +
                                 JsonExcerpt(j));
        } else {
            if (!JsonToFloat(j, v))
                ctx.Fail("", "expected a finite number that fits, got " + JsonExcerpt(j));
        }
    }
    static Json ToJson(const T& v, SaveContext&) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int>(v);
        else
            return v;
    }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        SaveContext& b = SaveContext::Brief();
        return value_detail::Leaf(ToJson(v, b), steps);
    }
};

template <class T>
struct VecIO {
    static constexpr int N = sizeof(T) / sizeof(float);
    static void FromJson(const Json& j, T& v, LoadContext& ctx) {
        value_detail::ReadVec(j, &v[0], N, ctx);
    }
    static Json ToJson(const T& v, SaveContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        static const char* names[] = {"x", "y", "z", "w"};
        if (steps.size() == 1)
            for (int i = 0; i < N; ++i)
                if (steps[0] == names[i]) return {true, v[i], {}};
        return value_detail::Leaf(ToJson(v, SaveContext::Brief()), steps);
    }
};
template <>
struct ValueIO<Vec2> : VecIO<Vec2> {};
template <>
struct ValueIO<Vec3> : VecIO<Vec3> {};
template <>
struct ValueIO<Vec4> : VecIO<Vec4> {};

template <>
struct ValueIO<Quat> {
    // Content writes Euler angles in degrees [x, y, z]; dumps keep the exact [x, y, z, w].
    static void FromJson(const Json& j, Quat& q, LoadContext& ctx);
    static Json ToJson(const Quat& q, SaveContext&);
    static NavResult Navigate(Quat& q, std::span<const std::string> steps) {
        return value_detail::Leaf(ToJson(q, SaveContext::Brief()), steps);
    }
};

template <>
struct ValueIO<Color> {
    static void FromJson(const Json& j, Color& c, LoadContext& ctx);
    static Json ToJson(const Color& c, SaveContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static NavResult Navigate(Color& c, std::span<const std::string> steps) {
        return value_detail::Leaf(ToJson(c, SaveContext::Brief()), steps);
    }
};

template <class T>
struct NamedIO {
    static void FromJson(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("", "expected a name, got " + JsonExcerpt(j));
        v.name = j.get<std::string>();
    }
    static Json ToJson(const T& v, SaveContext&) { return v.name; }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        return value_detail::Leaf(v.name, steps);
    }
};
template <>
struct ValueIO<Prefab> : NamedIO<Prefab> {
    static void FromJson(const Json& j, Prefab& v, LoadContext& ctx) {
        if (j.is_null()) return v.name.clear();
        NamedIO<Prefab>::FromJson(j, v, ctx);
        if (!ctx.TemplateExists(v.name)) ctx.Fail("", "no template named '" + v.name + "'");
    }
};
template <>
struct ValueIO<AudioClipRef> : NamedIO<AudioClipRef> {};

NavResult NavigateObject(GameObject* object, std::span<const std::string> steps);
NavResult NavigateComponent(Component* component, std::span<const std::string> steps);

template <>
struct ValueIO<Ref<GameObject>> {
    static void FromJson(const Json& j, Ref<GameObject>& r, LoadContext& ctx) {
        if (j.is_null()) return r.Reset();
        if (!j.is_string()) ctx.Fail("", "expected an object id, got " + JsonExcerpt(j));
        r = ctx.ResolveObject(j.get<std::string>());
    }
    static Json ToJson(const Ref<GameObject>& r, SaveContext& ctx) {
        if (!r) return nullptr;
        return ctx.mode == SaveContext::Mode::Brief ? BriefOf(r.Get()) : Json(r->id());
    }
    static NavResult Navigate(Ref<GameObject>& r, std::span<const std::string> steps) {
        return NavigateObject(r.Get(), steps);
    }
};

template <>
struct ValueIO<Ref<Material>> {
    static void FromJson(const Json& j, Ref<Material>& r, LoadContext& ctx) {
        if (j.is_null()) return r.Reset();
        if (!j.is_string()) ctx.Fail("", "expected a material name, got " + JsonExcerpt(j));
        r = ctx.ResolveMaterial(j.get<std::string>());
    }
    static Json ToJson(const Ref<Material>& r, SaveContext&) {
        return r ? Json(r->name) : Json(nullptr);
    }
    static NavResult Navigate(Ref<Material>& r, std::span<const std::string> steps);
};

template <class T>
struct ValueIO<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void FromJson(const Json& j, Ref<T>& r, LoadContext& ctx) {
        if (j.is_null()) return r.Reset();
        if (!j.is_string()) ctx.Fail("", "expected an object id, got " + JsonExcerpt(j));
        GameObject* object = ctx.ResolveObject(j.get<std::string>());
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (!c) ctx.Fail("", "object '" + j.get<std::string>() + "' has no " + TypeName());
        r = c;
    }
    static Json ToJson(const Ref<T>& r, SaveContext& ctx) {
        if (!r) return nullptr;
        return ctx.mode == SaveContext::Mode::Brief ? BriefOf(r.Get()) : Json(r->gameObject().id());
    }
    static NavResult Navigate(Ref<T>& r, std::span<const std::string> steps) {
        return NavigateComponent(r.Get(), steps);
    }
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, Component>)
            return "component";
        else
            return TypeSlot<T>::info ? TypeSlot<T>::info->name : "component of that type";
    }
};

template <class T>
struct ValueIO<std::vector<T>> {
    static void FromJson(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("", "expected a list, got " + JsonExcerpt(j));
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.PushField(value_detail::IndexStep(i));
            ValueIO<T>::FromJson(j[i], v[i], ctx);
            ctx.PopField();
        }
    }
    static Json ToJson(const std::vector<T>& v, SaveContext& ctx) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(ValueIO<T>::ToJson(x, ctx));
        return a;
    }
    static NavResult Navigate(std::vector<T>& v, std::span<const std::string> steps) {
        if (steps.empty()) return {true, ToJson(v, SaveContext::Brief()), {}};
        if (steps[0] == "count" || steps[0] == "Count")
            return value_detail::Leaf(static_cast<int>(v.size()), steps.subspan(1));
        std::size_t index = 0;
        try {
            index = std::stoul(steps[0]);
        } catch (...) {
            return NavResult::Fail("expected a list index, got " + steps[0]);
        }
        if (index >= v.size()) return NavResult::Fail("index " + steps[0] + " out of range");
        if constexpr (std::is_same_v<T, bool>) {
            bool b = v[index];
            return ValueIO<bool>::Navigate(b, steps.subspan(1));
        } else {
            return ValueIO<T>::Navigate(v[index], steps.subspan(1));
        }
    }
};

// Records: plain structs with a Reflect listing their fields.
template <class R>
struct RecordIO {
    struct Loader {
        const Json& j;
        LoadContext& ctx;
        template <class X>
        void field(const char* name, X& value) {
            auto it = j.find(name);
            if (it == j.end()) return;
            ctx.PushField(name);
            ValueIO<X>::FromJson(*it, value, ctx);
            ctx.PopField();
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    struct Saver {
        Json& out;
        SaveContext& ctx;
        template <class X>
        void field(const char* name, X& value) {
            out[name] = ValueIO<X>::ToJson(value, ctx);
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    struct Checker {
        const std::string& key;
        bool found = false;
        template <class X>
        void field(const char* name, X&) {
            found = found || key == name;
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    struct Nav {
        std::span<const std::string> steps;
        NavResult result = NavResult::Fail("");
        bool found = false;
        template <class X>
        void field(const char* name, X& value) {
            if (found || steps[0] != name) return;
            found = true;
            result = ValueIO<X>::Navigate(value, steps.subspan(1));
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    static void FromJson(const Json& j, R& r, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("", "expected a record, got " + JsonExcerpt(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            Checker c{it.key()};
            r.Reflect(c);
            if (!c.found) ctx.Fail(it.key(), "unknown field");
        }
        Loader l{j, ctx};
        r.Reflect(l);
    }
    static Json ToJson(const R& r, SaveContext& ctx) {
        Json out = Json::object();
        Saver s{out, ctx};
        const_cast<R&>(r).Reflect(s);
        return out;
    }
    static NavResult Navigate(R& r, std::span<const std::string> steps) {
        if (steps.empty()) return {true, ToJson(r, SaveContext::Brief()), {}};
        Nav n{steps};
        r.Reflect(n);
        if (!n.found) return NavResult::Fail("no field " + steps[0]);
        return n.result;
    }
};

template <class R>
struct ValueIO<R, std::enable_if_t<HasReflect<R> && !std::is_base_of_v<Component, R>>>
    : RecordIO<R> {};

// Free-form values (an operation argument stored in content).
template <>
struct ValueIO<Json> {
    static void FromJson(const Json& j, Json& v, LoadContext&) { v = j; }
    static Json ToJson(const Json& v, SaveContext&) { return v; }
    static NavResult Navigate(Json& v, std::span<const std::string> steps) {
        return value_detail::Leaf(v, steps);
    }
};

}  // namespace seabed
