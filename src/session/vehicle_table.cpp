/*
 * Loads the vehicle table in two passes, garage cars first and opponents second, laying each entry
 * over a copy of the shared base. A TableContext carries the path of the field being read, so a
 * failed check can say where it happened. The car names gathered in the first pass are what the
 * second checks its references against.
 */
#include "session/vehicle_table.hpp"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/component.hpp"
#include "platform/json_read.hpp"
#include "platform/reflect_values.hpp"
#include "session/content_table.hpp"

namespace seabed {

namespace {

using tables::TableContext;

// The base with the entry's fields on top; every entry names itself.
template <class R>
R Merged(const VehicleStats& base, const Value& entry, TableContext& ctx) {
    R record;
    record.stats = base;
    // Reading over the copied base means a field the entry omits keeps the base value: with a base
    // mass of 1200 and an entry that changes only the price, the mass stays 1200.
    ReadValue(entry, record, ctx);
    if (record.name.empty()) ctx.Fail("name", "every entry needs a name");
    return record;
}

// A look is what a VehicleBodyMesh reads: the registered type checks every field.
void CheckLook(const Value& look, TableContext& ctx) {
    if (!look.IsRecord()) ctx.Fail("look", "expected the record of a VehicleBodyMesh's fields");
    const TypeInfo* body = Types().Find("VehicleBodyMesh");
    if (!body) return;  // a program without the presentation types has nothing to check with
    // This component exists only so that loading the look into it runs the type's field checks; it
    // is destroyed on return.
    std::unique_ptr<Component> probe = body->create();
    ctx.PushField("look");
    body->load(*probe, look, ctx);
    ctx.PopField();
}

}  // namespace

VehicleTable VehicleTable::Read(const std::string& path) {
    const Value doc = ReadContentFile(path);
    TableContext ctx(path);
    static const char* const kFields[] = {"base", "vehicles", "opponents"};
    tables::OnlyFields(doc, kFields, "base, vehicles and opponents", ctx);
    const VehicleStats base = tables::ReadBase<VehicleStats>(doc, "stat", ctx);

    VehicleTable table;
    const Value& vehicles = tables::List(doc, "vehicles", ctx);
    std::map<std::string, int> names;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        ctx.PushField("vehicles");
        // Each pushed step extends the reported path, so both must be popped before the next entry
        // or its errors would name the wrong place.
        ctx.PushField(value_detail::IndexStep(i));
        GarageVehicle v = Merged<GarageVehicle>(base, vehicles[i], ctx);
        CheckLook(v.look, ctx);
        // emplace returns false for a name already present. It has to run before the move below,
        // which may leave v.name empty.
        if (!names.emplace(v.name, static_cast<int>(i)).second)
            ctx.Fail("name", "a second car named '" + v.name + "'");
        table.vehicles.push_back(std::move(v));
        ctx.PopField();
        ctx.PopField();
    }
    if (table.vehicles.empty()) ctx.Fail("vehicles", "the garage needs a car");

    const Value& opponents = tables::List(doc, "opponents", ctx);
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        ctx.PushField("opponents");
        ctx.PushField(value_detail::IndexStep(i));
        OpponentVehicle o = Merged<OpponentVehicle>(base, opponents[i], ctx);
        // The names are complete by now, so an opponent may wear any garage car, whatever its
        // position in the list.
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
    // The table returned is dropped; the call is made for the error a bad entry raises.
    if (std::filesystem::exists(path)) Read(path);
}

}  // namespace seabed
