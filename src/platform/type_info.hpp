#pragma once
// Run-time description of a component type, built once per type from its `Reflect` list.
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.hpp"

namespace seabed {

class Component;
class GameObject;
class World;

// A content file that cannot be used: names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext;
class SaveContext;

struct NavResult {
    bool ok = true;
    Value value;
    std::string error;
    static NavResult Fail(std::string e) { return {false, nullptr, std::move(e)}; }
};

struct OpInfo {
    std::string name;
    std::string argKind;  // "", "int", "float", "bool", "string"
};

// The per-frame hooks a component type overrides. The world lists a component for a hook only
// when its type overrides it, so the frame never calls an empty Update on hundreds of objects.
struct FrameHooks {
    bool update = true;
    bool fixedUpdate = true;
    bool lateUpdate = true;
};

struct TypeInfo {
    std::string name;
    FrameHooks frameHooks;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component&) = nullptr;
    void (*load)(Component&, const Value& fields, LoadContext&) = nullptr;
    Value (*save)(Component&, SaveContext&) = nullptr;
    // Returns false when the type has no such operation; `error` explains a bad argument.
    bool (*invoke)(Component&, std::string_view op, const Value& arg, std::string& error) = nullptr;
    NavResult (*navigate)(Component&, std::span<const std::string> steps) = nullptr;
    // Class-wide fields (the single instances and counters the game keeps per type).
    NavResult (*navigateStatic)(std::span<const std::string> steps) = nullptr;
    Value (*brief)(Component&) = nullptr;
    std::vector<OpInfo> ops;

    bool HasOp(std::string_view op) const {
        for (const auto& o : ops)
            if (o.name == op) return true;
        return false;
    }
};

template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

// The registered type of T; T must have been registered.
template <class T>
const TypeInfo& TypeOf() {
    if (!TypeSlot<T>::info) throw std::logic_error("component type used before registration");
    return *TypeSlot<T>::info;
}

class TypeRegistry {
public:
    void Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// The one registry of component types for the process; filled by RegisterAllTypes().
TypeRegistry& Types();

}  // namespace seabed
