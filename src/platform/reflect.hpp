/*
 * Runs a component's Reflect with a different visitor for each job: loading, saving, listing
 * operations, calling one, or walking a path. A visitor acts in the field, op or prop members it
 * cares about and leaves the others empty. Register wraps these visitors in lambdas inside a
 * TypeInfo and hands that to Types(), so code holding a plain Component reference can reach the
 * typed members. The lambdas cast to T without a check, so a TypeInfo may be used only on
 * components that really are a T.
 */
#pragma once
// Reflection: each component lists its fields and operations once,
//
//     template <class V> void Reflect(V& v) {
//         v.field("timeLeft", timeLeft);
//         v.op("Pause", &GameManager::Pause);
//     }
//
// and Register<T>() turns that list into loading, saving, operation calls and harness queries.
// Records (plain structs used as fields) have a Reflect with fields only.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/material.hpp"
#include "platform/reflect_values.hpp"
#include "platform/type_info.hpp"

namespace seabed {

namespace reflect_detail {

template <class T>
struct FieldLoader {
    T& self;
    const Value& fields;
    LoadContext& ctx;
    template <class X>
    void field(const char* name, X& value) {
        const Value* entry = fields.Find(name);
        // A field missing from the content keeps the value it already has, normally the one set by
        // the constructor.
        if (!entry) return;
        // The name stays on the context's path while the value is read, so an error deep inside a
        // list or record still shows which field it came from.
        ctx.PushField(name);
        ReadValue(*entry, value, ctx);
        ctx.PopField();
    }
    template <class F>
    void op(const char*, F) {}
    template <class F>
    void prop(const char*, F) {}
};

struct FieldSaver {
    Value& out;
    SaveContext& ctx;
    template <class X>
    void field(const char* name, X& value) {
        out.Set(name, WriteValue(value, ctx));
    }
    template <class F>
    void op(const char*, F) {}
    template <class F>
    void prop(const char*, F) {}
};

// Tells whether a key in the content matches a listed field. The op and prop members are empty, so
// the name of an operation or a computed value does not count as a field.
struct FieldNameCheck {
    const std::string& name;
    bool found = false;
    template <class X>
    void field(const char* n, X&) {
        if (name == n) found = true;
    }
    template <class F>
    void op(const char*, F) {}
    template <class F>
    void prop(const char*, F) {}
};

// Names an operation's argument type for listings and error texts. Decaying first makes `const
// std::string&` count as "string". The assertion depends on A, so it fires only when an operation
// with another type is registered; the four accepted types are those ArgFromValue has overloads
// for.
template <class A>
constexpr const char* ArgKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return "int";
    else if constexpr (std::is_same_v<D, float>)
        return "float";
    else if constexpr (std::is_same_v<D, bool>)
        return "bool";
    else if constexpr (std::is_same_v<D, std::string>)
        return "string";
    else
        static_assert(sizeof(A) == 0, "operations take no argument or one int/float/bool/string");
}

// The shape of the member pointer picks the overload. An operation that returns a value, is const
// or takes two arguments fits neither, so registering its component does not compile.
struct OpLister {
    std::vector<OpInfo>& out;
    template <class X>
    void field(const char*, X&) {}
    template <class F>
    void prop(const char*, F) {}
    template <class C>
    void op(const char* name, void (C::*)()) {
        // An empty kind marks an operation without an argument.
        out.push_back({name, ""});
    }
    template <class C, class A>
    void op(const char* name, void (C::*)(A)) {
        out.push_back({name, ArgKind<A>()});
    }
};

// Calls the first operation whose name matches. `found` reports the match and `error` a rejected
// argument, so a caller has to look at both: with a bad argument, found is true and the operation
// has not run.
template <class T>
struct OpInvoker {
    T& self;
    std::string_view name;
    const Value& arg;
    std::string& error;
    bool found = false;
    template <class X>
    void field(const char*, X&) {}
    template <class F>
    void prop(const char*, F) {}
    template <class C>
    void op(const char* n, void (C::*fn)()) {
        if (found || name != n) return;
        found = true;
        (self.*fn)();
    }
    template <class C, class A>
    void op(const char* n, void (C::*fn)(A)) {
        if (found || name != n) return;
        found = true;
        // A null argument skips the conversion and passes this zero value: 0 for int, false for
        // bool, empty text for string. The local also gives a reference parameter something to
        // bind to, but only for the duration of the call.
        std::decay_t<A> value{};
        if (!arg.IsNull() && !ArgFromValue(arg, value)) {
            error = std::string("operation ") + n + " takes " + ArgKind<A>() + ", got " +
                    ValueText(arg);
            return;
        }
        (self.*fn)(value);
    }
};

// Finds the member named by steps[0] and passes the remaining steps to its value. For {"items",
// "2"} the field "items" receives {"2"}; for {"timeLeft"} the field receives an empty span and
// returns its whole value. At least one step is required, because steps[0] is read without a size
// check.
template <class T>
struct FieldNavigator {
    std::span<const std::string> steps;  // steps[0] is the field name
    NavResult result = NavResult::Fail("");
    bool found = false;
    T* self = nullptr;
    template <class X>
    void field(const char* n, X& value) {
        if (found || steps[0] != n) return;
        found = true;
        result = Navigate(value, steps.subspan(1));
    }
    template <class F>
    void op(const char*, F) {}
    // Read-only values the harness may query (computed, never loaded or saved).
    template <class C, class R>
    void prop(const char* n, R (C::*getter)() const) {
        // self is null during a class-wide walk, where there is no instance to call a getter on,
        // so computed values are skipped.
        if (found || !self || steps[0] != n) return;
        found = true;
        // Navigate takes a non-const reference, so the getter's result needs a named local.
        auto value = (self->*getter)();
        result = Navigate(value, steps.subspan(1));
    }
};

// FieldSaver is used here just as a sample visitor; nothing is saved.
template <class T>
concept HasStaticReflect = requires(FieldSaver& v) {
    T::ReflectStatic(v);
};

// &T::Update names Component::Update (and has its type) unless T or a base between overrides it.
template <class T>
FrameHooks FrameHooksOf() {
    // Only the pointer types are compared, so an override with an empty body still turns its hook
    // on. Each function must be accessible and not overloaded, or its address cannot be taken
    // here.
    return {.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
            .fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
            .lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
}

template <class T>
concept HasBrief = requires(T& t) {
    { t.Brief() } -> std::convertible_to<Value>;
};

}  // namespace reflect_detail

// Registers component type T under `name`.
template <class T>
void Register(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->frameHooks = reflect_detail::FrameHooksOf<T>();
    info->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    // The dynamic cast also accepts components derived from T.
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info->load = [](Component& c, const Value& fields, LoadContext& ctx) {
        T& self = static_cast<T&>(c);
        // All keys are checked before any field is written, so a misspelled name fails with the
        // component still unchanged.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& key = fields.KeyAt(i);
            if (key == "type" || key == "enabled") continue;  // the entry's own keys
            reflect_detail::FieldNameCheck check{key};
            self.Reflect(check);
            if (!check.found) ctx.Fail(key, "unknown field of " + TypeOf<T>().name);
        }
        reflect_detail::FieldLoader<T> loader{self, fields, ctx};
        self.Reflect(loader);
        // A type whose fields limit each other (or the work they cause) checks them here, so
        // the error names the file and field like any other.
        if constexpr (requires(T & t, LoadContext & c) { t.CheckLoaded(c); }) self.CheckLoaded(ctx);
    };
    info->save = [](Component& c, SaveContext& ctx) {
        Value out = Value::Record();
        reflect_detail::FieldSaver saver{out, ctx};
        static_cast<T&>(c).Reflect(saver);
        return out;
    };
    info->invoke = [](Component& c, std::string_view op, const Value& arg, std::string& error) {
        reflect_detail::OpInvoker<T> inv{static_cast<T&>(c), op, arg, error};
        static_cast<T&>(c).Reflect(inv);
        return inv.found;
    };
    // The walk gets the instance as well, so getters listed with prop can be queried alongside
    // stored fields.
    info->navigate = [](Component& c, std::span<const std::string> steps) -> NavResult {
        reflect_detail::FieldNavigator<T> nav{steps};
        nav.self = &static_cast<T&>(c);
        static_cast<T&>(c).Reflect(nav);
        if (!nav.found) return NavResult::Fail("no field " + steps[0] + " on " + TypeOf<T>().name);
        return nav.result;
    };
    if constexpr (reflect_detail::HasStaticReflect<T>) {
        info->navigateStatic = [](std::span<const std::string> steps) -> NavResult {
            reflect_detail::FieldNavigator<T> nav{steps};
            T::ReflectStatic(nav);
            if (!nav.found) return NavResult::Fail("no class-wide field " + steps[0]);
            return nav.result;
        };
    }
    if constexpr (reflect_detail::HasBrief<T>) {
        info->brief = [](Component& c) -> Value { return static_cast<T&>(c).Brief(); };
    }
    {
        // Reflect is an instance member, so listing the operations takes a throwaway T. Its
        // default constructor therefore runs once at registration, with no game object attached
        // here.
        T probe;
        reflect_detail::OpLister lister{info->ops};
        probe.Reflect(lister);
    }
    // The raw pointer must be taken before the move on the next line, which leaves `info` null.
    TypeSlot<T>::info = info.get();
    Types().Add(std::move(info));
}

}  // namespace seabed
