/*
 * Converts field values to and from Value and walks paths into them, choosing the code by the
 * field's static type through ValueIO. Lists and records call the ValueIO of their elements, so
 * nested data is handled by recursion. Reading goes through a LoadContext, which resolves names
 * and raises errors; writing goes through a SaveContext, which decides how references to objects
 * and components are printed. Navigate uses up path steps as it descends, and plain values end the
 * walk in Leaf, which rejects leftovers.
 */
#pragma once
// How each kind of field value is read from content, written to dumps and walked by the
// harness's `get`, all as Values. One ValueIO specialisation per kind of value.
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/material.hpp"
#include "platform/type_info.hpp"
#include "platform/types.hpp"
#include "platform/value.hpp"

namespace seabed {

// What a reader needs from its surroundings: lookups by name and a way to fail. Fail does not
// return, and the readers rely on that by using the value straight after a failed check. Lists and
// records push a step before reading an element, which is why most readers pass an empty field
// name to Fail.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual GameObject* ResolveObject(const std::string& id) = 0;
    virtual Material* ResolveMaterial(const std::string& name) = 0;
    virtual bool TemplateExists(const std::string& name) = 0;
    // Throws ContentError naming the file and the field path.
    [[noreturn]] virtual void Fail(const std::string& field, const std::string& message) = 0;
    // Out of line: inlined into every loader, GCC 12 reports a false -Warray-bounds on the
    // string move in some of them.
    void PushField(std::string name);
    // Must be paired with an earlier PushField; popping an empty path is undefined behaviour.
    void PopField() { path_.pop_back(); }
    std::string FieldPath() const;

protected:
    std::vector<std::string> path_;
};

class SaveContext {
public:
    // Only references to game objects and components look at the mode. Lists and records hand the
    // context on, so a reference nested inside them is printed in the same form.
    enum class Mode { Scene, Brief };
    explicit SaveContext(Mode m) : mode(m) {}
    Mode mode;
    // The harness prints references in the short form; scene dumps print ids.
    static SaveContext& Brief();
};

Value BriefOf(GameObject* object);
Value BriefOf(Component* component);

// Reflect is a template, so testing for it takes some concrete visitor type. With the usual void
// return type this checks the signature alone and does not compile the body.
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

// The primary template has no definition, so a field of an unsupported type stops the build
// instead of being skipped. The second parameter lets the specialisations below select whole
// families of types with enable_if.
template <class T, class = void>
struct ValueIO;

// Deduces T from the field, so visitors need not spell out its type.
template <class T>
void ReadValue(const Value& j, T& value, LoadContext& ctx) {
    ValueIO<T>::Read(j, value, ctx);
}
template <class T>
Value WriteValue(const T& value, SaveContext& ctx) {
    return ValueIO<T>::Write(value, ctx);
}
template <class T>
NavResult Navigate(T& value, std::span<const std::string> steps) {
    return ValueIO<T>::Navigate(value, steps);
}

// Converts an operation argument; false when the value does not fit.
bool ArgFromValue(const Value& j, int& out);
bool ArgFromValue(const Value& j, float& out);
bool ArgFromValue(const Value& j, bool& out);
bool ArgFromValue(const Value& j, std::string& out);

namespace value_detail {
// "[i]", built without a chain of string additions (GCC 12 warns falsely about those).
inline std::string IndexStep(std::size_t i) {
    std::string step = std::to_string(i);
    step.insert(step.begin(), '[');
    step.push_back(']');
    return step;
}
// Ends a walk. With no steps left the value is returned; with {"x"} left over it fails with
// "cannot step into a plain value with .x".
inline NavResult Leaf(Value value, std::span<const std::string> steps) {
    if (!steps.empty()) return NavResult::Fail("cannot step into a plain value with ." + steps[0]);
    return {true, std::move(value), {}};
}
// Selects the types handled by the scalar ValueIO below. Text counts as a scalar because a path
// cannot step into it.
template <class T>
inline constexpr bool kIsScalar =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;
void ReadVec(const Value& j, float* out, int n, LoadContext& ctx, bool allowShorter = false);
}  // namespace value_detail

template <class T>
struct ValueIO<T, std::enable_if_t<value_detail::kIsScalar<T>>> {
    static void Read(const Value& j, T& v, LoadContext& ctx) {
        // bool comes first because it is also an integral type; tested later, it would be read as
        // a number.
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.IsBool()) ctx.Fail("", "expected true or false, got " + ValueExcerpt(j));
            v = j.AsBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.IsText()) ctx.Fail("", "expected a text, got " + ValueExcerpt(j));
            v = j.AsText();
        } else if constexpr (std::is_enum_v<T>) {
            // An enum is stored as its number, not its name, so renumbering the enumerators
            // changes what existing content means. The number is cast as read, without a check
            // that an enumerator has that value.
            int mode = 0;
            if (!j.ToInteger(mode))
                ctx.Fail("", "expected an integer mode, got " + ValueExcerpt(j));
            v = static_cast<T>(mode);
        } else if constexpr (std::is_integral_v<T>) {
            // The limits in the message follow the field's own type: a std::uint8_t field reports
            // a range from 0 to 255.
            if (!j.ToInteger(v))
                ctx.Fail("", "expected an integer from " +
                                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()) + ", got " +
                                 ValueExcerpt(j));
        } else {
            if (!j.ToFloat(v))
                ctx.Fail("", "expected a finite number that fits, got " + ValueExcerpt(j));
        }
    }
    static Value Write(const T& v, SaveContext&) {
        // A scoped enum does not convert to a number by itself, so the cast is spelled out; Read
        // takes the same number back.
        if constexpr (std::is_enum_v<T>)
            return static_cast<int>(v);
        else
            return v;
    }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        SaveContext& b = SaveContext::Brief();
        return value_detail::Leaf(Write(v, b), steps);
    }
};

// Shared code for the float vectors. The component count comes from the size, 12 / 4 = 3 for three
// floats, so T must consist of tightly packed floats; padding would make N too large. ReadVec also
// relies on this when it fills the vector through a pointer to its first component.
template <class T>
struct VecIO {
    static constexpr int N = sizeof(T) / sizeof(float);
    static void Read(const Value& j, T& v, LoadContext& ctx) {
        value_detail::ReadVec(j, &v[0], N, ctx);
    }
    static Value Write(const T& v, SaveContext&) {
        Value a = Value::List();
        for (int i = 0; i < N; ++i) a.Push(v[i]);
        return a;
    }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        // The names stand in component order, so the index of a name is the index of its value.
        // The loop stops at N, which keeps "z" from matching on a two-component vector.
        static const char* names[] = {"x", "y", "z", "w"};
        // A single step {"y"} returns v[1]. An unknown name or a longer path falls through to
        // Leaf, which fails, while an empty path returns the whole list there.
        if (steps.size() == 1)
            for (int i = 0; i < N; ++i)
                if (steps[0] == names[i]) return {true, v[i], {}};
        return value_detail::Leaf(Write(v, SaveContext::Brief()), steps);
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
    static void Read(const Value& j, Quat& q, LoadContext& ctx);
    static Value Write(const Quat& q, SaveContext&);
    // Unlike the vectors, a rotation has no named components to step into, so any further step is
    // an error.
    static NavResult Navigate(Quat& q, std::span<const std::string> steps) {
        return value_detail::Leaf(Write(q, SaveContext::Brief()), steps);
    }
};

template <>
struct ValueIO<Color> {
    static void Read(const Value& j, Color& c, LoadContext& ctx);
    // The list order is red, green, blue, alpha.
    static Value Write(const Color& c, SaveContext&) { return Value::List({c.r, c.g, c.b, c.a}); }
    static NavResult Navigate(Color& c, std::span<const std::string> steps) {
        return value_detail::Leaf(Write(c, SaveContext::Brief()), steps);
    }
};

// Handles types that are stored as just their `name`. It checks that the content is a text, not
// that anything by that name exists.
template <class T>
struct NamedIO {
    static void Read(const Value& j, T& v, LoadContext& ctx) {
        if (!j.IsText()) ctx.Fail("", "expected a name, got " + ValueExcerpt(j));
        v.name = j.AsText();
    }
    static Value Write(const T& v, SaveContext&) { return v.name; }
    static NavResult Navigate(T& v, std::span<const std::string> steps) {
        return value_detail::Leaf(v.name, steps);
    }
};
template <>
struct ValueIO<Prefab> : NamedIO<Prefab> {
    static void Read(const Value& j, Prefab& v, LoadContext& ctx) {
        // Null means no template and clears any earlier name. The base reader would reject null.
        if (j.IsNull()) return v.name.clear();
        NamedIO<Prefab>::Read(j, v, ctx);
        // Checked while loading, so a wrong name is reported against its field rather than when
        // the template is first needed.
        if (!ctx.TemplateExists(v.name)) ctx.Fail("", "no template named '" + v.name + "'");
    }
};
template <>
struct ValueIO<AudioClipRef> : NamedIO<AudioClipRef> {};

// The callers pass Ref::Get(), so the pointer is null for an empty or destroyed reference.
NavResult NavigateObject(GameObject* object, std::span<const std::string> steps);
NavResult NavigateComponent(Component* component, std::span<const std::string> steps);

template <>
struct ValueIO<Ref<GameObject>> {
    static void Read(const Value& j, Ref<GameObject>& r, LoadContext& ctx) {
        if (j.IsNull()) return r.Reset();
        if (!j.IsText()) ctx.Fail("", "expected an object id, got " + ValueExcerpt(j));
        // Assigning the raw pointer builds a new Ref, which picks up the object's liveness token.
        // A null result would leave the reference empty.
        r = ctx.ResolveObject(j.AsText());
    }
    static Value Write(const Ref<GameObject>& r, SaveContext& ctx) {
        // A Ref to a destroyed object tests as empty, so it is written as null and not as an old
        // id.
        if (!r) return nullptr;
        return ctx.mode == SaveContext::Mode::Brief ? BriefOf(r.Get()) : Value(r->id());
    }
    static NavResult Navigate(Ref<GameObject>& r, std::span<const std::string> steps) {
        return NavigateObject(r.Get(), steps);
    }
};

template <>
struct ValueIO<Ref<Material>> {
    static void Read(const Value& j, Ref<Material>& r, LoadContext& ctx) {
        if (j.IsNull()) return r.Reset();
        if (!j.IsText()) ctx.Fail("", "expected a material name, got " + ValueExcerpt(j));
        r = ctx.ResolveMaterial(j.AsText());
    }
    // Ignores the mode: a material is written by name in dumps and harness output alike.
    static Value Write(const Ref<Material>& r, SaveContext&) {
        return r ? Value(r->name) : Value(nullptr);
    }
    static NavResult Navigate(Ref<Material>& r, std::span<const std::string> steps);
};

// References to components. Content gives the id of the owning object, and the field's type T says
// which component to fetch from it. Scene dumps write the owner's id back, so the text is the same
// kind Read accepts.
template <class T>
struct ValueIO<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Value& j, Ref<T>& r, LoadContext& ctx) {
        if (j.IsNull()) return r.Reset();
        if (!j.IsText()) ctx.Fail("", "expected an object id, got " + ValueExcerpt(j));
        GameObject* object = ctx.ResolveObject(j.AsText());
        // An unresolved object and an object without the component both end in a null `c`, so the
        // check below covers the two cases.
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (!c) ctx.Fail("", "object '" + j.AsText() + "' has no " + TypeName());
        r = c;
    }
    static Value Write(const Ref<T>& r, SaveContext& ctx) {
        if (!r) return nullptr;
        return ctx.mode == SaveContext::Mode::Brief ? BriefOf(r.Get())
                                                    : Value(r->gameObject().id());
    }
    static NavResult Navigate(Ref<T>& r, std::span<const std::string> steps) {
        return NavigateComponent(r.Get(), steps);
    }
    // Used for the error text only. The slot is filled by Register, so a type that has not been
    // registered yet gets the general wording.
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, Component>)
            return "component";
        else
            return TypeSlot<T>::info ? TypeSlot<T>::info->name : "component of that type";
    }
};

template <class T>
struct ValueIO<std::vector<T>> {
    static void Read(const Value& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.IsList()) ctx.Fail("", "expected a list, got " + ValueExcerpt(j));
        // Clearing before the resize gives fresh elements. Without it, old elements would survive
        // and a record entry that omits a field would keep the previous value.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The index joins the path, so an error in the third element is reported under "[2]".
            ctx.PushField(value_detail::IndexStep(i));
            ValueIO<T>::Read(j[i], v[i], ctx);
            ctx.PopField();
        }
    }
    static Value Write(const std::vector<T>& v, SaveContext& ctx) {
        Value a = Value::List();
        for (const auto& x : v) a.Push(ValueIO<T>::Write(x, ctx));
        return a;
    }
    static NavResult Navigate(std::vector<T>& v, std::span<const std::string> steps) {
        if (steps.empty()) return {true, Write(v, SaveContext::Brief()), {}};
        // The size answers to both spellings. Further steps go to Leaf, so nothing can follow the
        // count.
        if (steps[0] == "count" || steps[0] == "Count")
            return value_detail::Leaf(static_cast<int>(v.size()), steps.subspan(1));
        std::size_t index = 0;
        try {
            // Text that is no number, or one too large, makes stoul throw. "-1" does not throw but
            // wraps to a huge value, which the range check below rejects.
            index = std::stoul(steps[0]);
        } catch (...) {
            return NavResult::Fail("expected a list index, got " + steps[0]);
        }
        if (index >= v.size()) return NavResult::Fail("index " + steps[0] + " out of range");
        // std::vector<bool> returns a proxy instead of a bool&, so the element is copied into a
        // real bool first.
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
    // These visitors resemble those in reflect.hpp but are kept separate here, since that header
    // includes this one.
    struct Loader {
        const Value& j;
        LoadContext& ctx;
        template <class X>
        void field(const char* name, X& value) {
            const Value* entry = j.Find(name);
            if (!entry) return;
            ctx.PushField(name);
            ValueIO<X>::Read(*entry, value, ctx);
            ctx.PopField();
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    struct Saver {
        Value& out;
        SaveContext& ctx;
        template <class X>
        void field(const char* name, X& value) {
            out.Set(name, ValueIO<X>::Write(value, ctx));
        }
        template <class F>
        void op(const char*, F) {}
        template <class F>
        void prop(const char*, F) {}
    };
    // Operations and computed values are not matched, so their names are rejected as unknown when
    // used as keys in a record.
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
    // Reads steps[0] unchecked; RecordIO::Navigate deals with the empty path before creating it.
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
    static void Read(const Value& j, R& r, LoadContext& ctx) {
        if (!j.IsRecord()) ctx.Fail("", "expected a record, got " + ValueExcerpt(j));
        // Every key is checked before loading starts, so an unknown one fails without touching the
        // record. The key is passed to Fail directly because it is not on the path yet.
        for (std::size_t i = 0; i < j.size(); ++i) {
            Checker c{j.KeyAt(i)};
            r.Reflect(c);
            if (!c.found) ctx.Fail(j.KeyAt(i), "unknown field");
        }
        Loader l{j, ctx};
        r.Reflect(l);
    }
    static Value Write(const R& r, SaveContext& ctx) {
        Value out = Value::Record();
        Saver s{out, ctx};
        // Reflect is non-const because loading writes through the same function. Saver only reads
        // the fields, so the cast holds as long as Reflect itself changes nothing.
        const_cast<R&>(r).Reflect(s);
        return out;
    }
    static NavResult Navigate(R& r, std::span<const std::string> steps) {
        // A path that stops at the record returns all its fields; otherwise the first step must
        // name one of them.
        if (steps.empty()) return {true, Write(r, SaveContext::Brief()), {}};
        Nav n{steps};
        r.Reflect(n);
        if (!n.found) return NavResult::Fail("no field " + steps[0]);
        return n.result;
    }
};

// Components have a Reflect too but are excluded: a field refers to one through Ref and does not
// contain it as a record.
template <class R>
struct ValueIO<R, std::enable_if_t<HasReflect<R> && !std::is_base_of_v<Component, R>>>
    : RecordIO<R> {};

// Free-form values (an operation argument stored in content).
template <>
struct ValueIO<Value> {
    // Copies the content as it is, with no check of its kind, so null, lists and records are all
    // accepted.
    static void Read(const Value& j, Value& v, LoadContext&) { v = j; }
    static Value Write(const Value& v, SaveContext&) { return v; }
    // The stored value counts as one leaf, so a path cannot step into it even when it holds a list
    // or a record.
    static NavResult Navigate(Value& v, std::span<const std::string> steps) {
        return value_detail::Leaf(v, steps);
    }
};

}  // namespace seabed
