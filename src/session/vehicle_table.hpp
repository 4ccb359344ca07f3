#pragma once
// The vehicle table, assets/config/vehicles.json: a base record and, for every car of the
// garage and every opponent, only what differs from it. tools/vehicle_table.py writes the cars'
// templates (Player<i>, Opponent<slot>_<tier>, LookVehicle<i>) and the garage from the same
// table; the game reads it at start-up, so a broken entry stops the start with the file and the
// field instead of surfacing as a car that drives oddly.
#include <string>
#include <vector>

#include "platform/types.hpp"
#include "platform/value.hpp"

namespace seabed {

// What the base sets and any entry may change.
struct VehicleStats {
    float mass = 0;
    float carPower = 0;
    float brakePower = 0;
    float maxSteerAngle = 0;
    float LimitForwardSpeed = 0;
    float nitroReserve = 0;
    float stiffness = 0;
    float maxSpeed = 0;  // an opponent's driver keeps under this
    int price = 0;

    template <class V>
    void Reflect(V& v) {
        v.field("mass", mass);
        v.field("carPower", carPower);
        v.field("brakePower", brakePower);
        v.field("maxSteerAngle", maxSteerAngle);
        v.field("LimitForwardSpeed", LimitForwardSpeed);
        v.field("nitroReserve", nitroReserve);
        v.field("stiffness", stiffness);
        v.field("maxSpeed", maxSpeed);
        v.field("price", price);
    }
};

// A car of the garage: its stats, the garage's bars and its look (the fields of a
// VehicleBodyMesh).
struct GarageVehicle {
    std::string name;
    VehicleStats stats;
    float race = 0, brake = 0, handling = 0;
    Value look;

    template <class V>
    void Reflect(V& v) {
        v.field("name", name);
        stats.Reflect(v);
        v.field("race", race);
        v.field("brake", brake);
        v.field("handling", handling);
        v.field("look", look);
    }
};

// An opponent: it races in grid slot `slot` of the levels of `tier`, wearing the look of the
// garage car `wears` in its own paint, under that car's name.
struct OpponentVehicle {
    std::string name;
    VehicleStats stats;
    int slot = 0, tier = 0;
    std::string wears;
    Color color{1, 1, 1, 1};

    template <class V>
    void Reflect(V& v) {
        v.field("name", name);
        stats.Reflect(v);
        v.field("slot", slot);
        v.field("tier", tier);
        v.field("wears", wears);
        v.field("color", color);
    }
};

struct VehicleTable {
    std::vector<GarageVehicle> vehicles;
    std::vector<OpponentVehicle> opponents;

    // Reads and checks the table at `path`; throws ContentError naming the file and the field.
    // Looks are checked against the registered VehicleBodyMesh type.
    static VehicleTable Read(const std::string& path);
    // Reads the table of an assets folder at start-up, throwing as Read does; a folder without
    // one (a test's fixture content) has no cars to check.
    static void CheckAssets(const std::string& assetsDir);
};

}  // namespace seabed
