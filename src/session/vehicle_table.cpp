#include "session/vehicle_table.hpp"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/component.hpp"
#include "platform/json_read.hpp"
#include "platform/reflect_values.hpp"

namespace seabed {

namespace {

// Names the table and the field in every error; a table holds no references.
class TableContext final : public LoadContext {
public:
    explicit TableContext(std::string file) : file_(std::move(file)) {}
    GameObject* ResolveObject(const std::string&) override {
        Fail("", "the vehicle table refers to no objects");
    }
    Material* ResolveMaterial(const std::string&) override {
        Fail("", "the vehicle table refers to no materials");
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

const Value& List(const Value& doc, const char* key, TableContext& ctx) {
    const Value* list = doc.Find(key);
    if (!list || !list->IsList()) ctx.Fail(key, "expected a list");
    return *list;
}

// The base with the entry's fields on top; every entry names itself.
template <class R>
R Merged(const VehicleStats& base, const Value& entry, TableContext& ctx) {
    R record;
    record.stats = base;
    ReadValue(entry, record, ctx);
    if (record.name.empty()) ctx.Fail("name", "every entry needs a name");
    return record;
}

// A look is what a VehicleBodyMesh reads: the registered type checks every field.
void CheckLook(const Value& look, TableContext& ctx) {
    if (!look.IsRecord()) ctx.Fail("look", "expected the record of a VehicleBodyMesh's fields");
    const TypeInfo* body = Types().Find("VehicleBodyMesh");
    if (!body) return;  // a program without the presentation types has nothing to check with
    std::unique_ptr<Component> probe = body->create();
    ctx.PushField("look");
    body->load(*probe, look, ctx);
    ctx.PopField();
}

}  // namespace

VehicleTable VehicleTable::Read(const std::string& path) {
    const Value doc = ReadContentFile(path);
    TableContext ctx(path);
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string& key = doc.KeyAt(i);
        if (key != "base" && key != "vehicles" && key != "opponents")
            ctx.Fail(key, "unknown field (the table holds base, vehicles and opponents)");
    }

    VehicleStats base;
    const Value* baseEntry = doc.Find("base");
    if (!baseEntry) ctx.Fail("base", "missing");
    ctx.PushField("base");
    ReadValue(*baseEntry, base, ctx);
    MissingField missing{*baseEntry};
    base.Reflect(missing);
    if (missing.missing) ctx.Fail(missing.missing, "the base sets every stat");
    ctx.PopField();

    VehicleTable table;
    const Value& vehicles = List(doc, "vehicles", ctx);
    std::map<std::string, int> names;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        ctx.PushField("vehicles");
        ctx.PushField(value_detail::IndexStep(i));
        GarageVehicle v = Merged<GarageVehicle>(base, vehicles[i], ctx);
        CheckLook(v.look, ctx);
        if (!names.emplace(v.name, static_cast<int>(i)).second)
            ctx.Fail("name", "a second car named '" + v.name + "'");
        table.vehicles.push_back(std::move(v));
        ctx.PopField();
        ctx.PopField();
    }
    if (table.vehicles.empty()) ctx.Fail("vehicles", "the garage needs a car");

    const Value& opponents = List(doc, "opponents", ctx);
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        ctx.PushField("opponents");
        ctx.PushField(value_detail::IndexStep(i));
        OpponentVehicle o = Merged<OpponentVehicle>(base, opponents[i], ctx);
        if (!names.count(o.wears)) ctx.Fail("wears", "no car named '" + o.wears + "'");
        if (o.slot < 1) ctx.Fail("slot", "grid slots count from 1 (0 is the player's)");
        if (o.tier < 0) ctx.Fail("tier", "tiers count from 0");
        table.opponents.push_back(std::move(o));
        ctx.PopField();
        ctx.PopField();
    }
    return table;
}

void VehicleTable::CheckAssets(const std::string& assetsDir) {
    const std::string path = assetsDir + "/config/vehicles.json";
    if (std::filesystem::exists(path)) Read(path);
}

}  // namespace seabed
