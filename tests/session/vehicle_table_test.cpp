// The vehicle table: the cars' templates carry its numbers, and a broken entry names the file
// and the field.
#include "session/vehicle_table.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "broken_table.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "platform/reflect_values.hpp"
#include "platform/world.hpp"

namespace seabed::test {
namespace {

// SEABED_TEST_DIR has to expand to a string literal, because the suffix is joined to it at compile
// time.
const std::string kAssets = SEABED_TEST_DIR "/../assets";

// Follows component and field names from the car to one number, so the test reads what the
// template really carries. A path that does not resolve is reported with the navigator's own error
// and the function still returns, since an ASSERT cannot be used where a value is returned.
float Number(GameObject* car, std::vector<std::string> path) {
    const NavResult r = NavigateObject(car, path);
    EXPECT_TRUE(r.ok) << r.error;
    return static_cast<float>(r.value.AsNumber());
}

// Every car of the garage and every opponent drives with the stats of its table entry (the
// base with the entry's own numbers on top).
TEST(VehicleTable, TheCarsTemplatesCarryTheTablesStats) {
    const VehicleTable table = VehicleTable::Read(kAssets + "/config/vehicles.json");
    // The exact counts are asserted because the lines below index entry 3 directly and the loops
    // cover only the entries that were read.
    ASSERT_EQ(table.vehicles.size(), 10u);
    ASSERT_EQ(table.opponents.size(), 21u);
    EXPECT_EQ(table.vehicles[3].name, "Manta");
    EXPECT_FLOAT_EQ(table.vehicles[3].stats.mass, 1220);
    EXPECT_FLOAT_EQ(table.vehicles[3].stats.maxSteerAngle, 26) << "from the base";

    MemoryPreferences prefs;
    World world(prefs, kAssets);
    // A failed ASSERT leaves only this lambda, so one missing template does not stop the cars
    // after it from being checked. The trace adds the template's name to each failure.
    const auto check = [&](const std::string& templateName, const VehicleStats& s) {
        SCOPED_TRACE(templateName);
        GameObject* car = world.Instantiate(Prefab{templateName});
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(Number(car, {"Rigidbody", "mass"}), s.mass);
        EXPECT_FLOAT_EQ(Number(car, {"VehicleControl", "carSetting", "carPower"}), s.carPower);
        EXPECT_FLOAT_EQ(Number(car, {"VehicleControl", "carSetting", "brakePower"}), s.brakePower);
        EXPECT_FLOAT_EQ(Number(car, {"VehicleControl", "carSetting", "maxSteerAngle"}),
                        s.maxSteerAngle);
        EXPECT_FLOAT_EQ(Number(car, {"VehicleControl", "carSetting", "LimitForwardSpeed"}),
                        s.LimitForwardSpeed);
        EXPECT_FLOAT_EQ(Number(car, {"VehicleControl", "carSetting", "stiffness"}), s.stiffness);
        EXPECT_FLOAT_EQ(Number(car, {"KIV_CarController", "nitroReserve"}), s.nitroReserve);
    };
    // Garage templates are found by position: entry 3, "Manta", is checked against "Player3".
    // Reordering the table therefore changes which template each entry must match, while opponents
    // are matched by name.
    for (std::size_t i = 0; i < table.vehicles.size(); ++i)
        check("Player" + std::to_string(i), table.vehicles[i].stats);
    // Opponents have one more number to carry, the top speed held by their AI component. It needs
    // a second instance, as the lambda keeps its own car to itself.
    for (const OpponentVehicle& o : table.opponents) {
        check(o.name, o.stats);
        GameObject* car = world.Instantiate(Prefab{o.name});
        EXPECT_FLOAT_EQ(Number(car, {"KIV_AIController", "maxSpeed"}), o.stats.maxSpeed);
    }
}

class BrokenVehicleTable : public ::testing::TestWithParam<BrokenCase> {};

// Each case spoils one piece of the sound table below and gives the field that the error must
// name.
TEST_P(BrokenVehicleTable, NamesTheFileAndTheField) {
    // The cases refer to pieces of this text literally, spaces included, so reformatting it means
    // changing them too.
    const char* table = R"({
 "base": {"mass": 1100, "carPower": 120, "brakePower": 7000, "maxSteerAngle": 26,
          "LimitForwardSpeed": 150, "nitroReserve": 50, "stiffness": 2, "maxSpeed": 17, "price": 0},
 "vehicles": [{"name": "Minnow", "race": 0.3, "look": {"length": 4.0, "cabin": 1}},
              {"name": "Clownfish", "mass": 1140, "look": {"length": 4.2}}],
 "opponents": [{"name": "Opponent1_0", "slot": 1, "tier": 0, "wears": "Clownfish"}]
})";
    ExpectBrokenEntryNamed(table, GetParam(), "seabed-vehicles",
                           [](const std::string& path) { VehicleTable::Read(path); });
}

// Indexes count from zero, so the text 1140, in the second vehicle, is reported as
// vehicles[1].mass. A misspelt key is named as written, and a repeated name is blamed on the later
// entry. Removing or changing the name "Clownfish" also leaves the opponent's "wears" without a
// match, yet the vehicle is expected in the error, so vehicles must be checked first. Some search
// texts take in a neighbouring key or comma, to pick the right "Clownfish" or to keep the JSON
// well formed.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenVehicleTable,
    ::testing::Values(
        BrokenCase{R"("mass": 1140)", R"("mass": "heavy")", "vehicles[1].mass"},
        BrokenCase{R"("race": 0.3)", R"("rcae": 0.3)", "vehicles[0].rcae"},
        BrokenCase{R"("cabin": 1)", R"("cabin": "van")", "vehicles[0].look.cabin"},
        BrokenCase{R"("look": {"length": 4.2})", R"("look": 4.2)", "vehicles[1].look"},
        BrokenCase{R"("name": "Clownfish", )", "", "vehicles[1].name"},
        BrokenCase{R"("Clownfish", "mass")", R"("Minnow", "mass")", "vehicles[1].name"},
        BrokenCase{R"("wears": "Clownfish")", R"("wears": "Tuna")", "opponents[0].wears"},
        BrokenCase{R"("slot": 1)", R"("slot": 0)", "opponents[0].slot"},
        BrokenCase{R"("stiffness": 2, )", "", "base.stiffness"},
        BrokenCase{R"("opponents")", R"("oppponents")", "oppponents"}));

}  // namespace
}  // namespace seabed::test
