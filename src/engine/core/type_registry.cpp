/*
 * Keeps one TypeInfo per name, searched linearly, in a registry that Types() creates on first use.
 */
#include "platform/type_info.hpp"

namespace seabed {

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    for (auto& t : types_)
        if (t->name == info->name) {
            // The old entry is freed here, so a pointer that Find returned for it ends with it.
            t = std::move(info);  // registering twice (tests) replaces the entry
            return;
        }
    types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

TypeRegistry& Types() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace seabed
