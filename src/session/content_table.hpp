#pragma once
// What the content tables (assets/config/vehicles.json, levels.json) share: a base record with
// entries on top, read through the components' reflection, and errors that name the table's
// file and the field.
#include <string>

#include "platform/reflect_values.hpp"
#include "platform/value.hpp"

namespace seabed::tables {

// Names the table and the field in every error; a table holds no references.
class TableContext final : public LoadContext {
public:
    explicit TableContext(std::string file) : file_(std::move(file)) {}
    GameObject* ResolveObject(const std::string&) override {
        Fail("", "a table refers to no objects");
    }
    Material* ResolveMaterial(const std::string&) override {
        Fail("", "a table refers to no materials");
    }
    bool TemplateExists(const std::string&) override { return false; }
    [[noreturn]] void Fail(const std::string& field, const std::string& message) override {
        std::string where = FieldPath();
        if (!field.empty()) where += (where.empty() ? "" : ".") + field;
        throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
    }

private:
    std::string file_;
};

// The first field a record's Reflect lists that `entry` leaves out.
struct MissingField {
    const Value& entry;
    const char* missing = nullptr;
    template <class X>
    void field(const char* name, X&) {
        if (!missing && !entry.Contains(name)) missing = name;
    }
};

// Fails unless `doc` holds only the fields `allowed` names (in `what`, for the message).
template <std::size_t N>
void OnlyFields(const Value& doc, const char* const (&allowed)[N], const char* what,
                TableContext& ctx) {
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string& key = doc.KeyAt(i);
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) ctx.Fail(key, std::string("unknown field (the table holds ") + what + ")");
    }
}

// The list under `key`.
inline const Value& List(const Value& doc, const char* key, TableContext& ctx) {
    const Value* list = doc.Find(key);
    if (!list || !list->IsList()) ctx.Fail(key, "expected a list");
    return *list;
}

// Reads the base record under "base", which must set every field its Reflect lists.
template <class R>
R ReadBase(const Value& doc, const char* what, TableContext& ctx) {
    R base;
    const Value* entry = doc.Find("base");
    if (!entry) ctx.Fail("base", "missing");
    ctx.PushField("base");
    ReadValue(*entry, base, ctx);
    MissingField missing{*entry};
    base.Reflect(missing);
    if (missing.missing) ctx.Fail(missing.missing, std::string("the base sets every ") + what);
    ctx.PopField();
    return base;
}

}  // namespace seabed::tables
