/*
 * Awake obtains a TrackBuilder, either from a newly created circuit or from its own object, and
 * Link builds it and wires the result into the scene. Checkpoints become a ring, their container
 * goes to trackInfo and lane points fill the routes. A failure is logged and ends the joining at
 * that point.
 */
#include "session/track_link.hpp"

#include <algorithm>
#include <string>

#include "common/pref_keys.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "race/lap_trigger_script.hpp"
#include "race/track/track_builder.hpp"
#include "session/level_table.hpp"

namespace seabed {

TrackBuilder* TrackLink::ChooseCircuit() {
    if (circuits.empty()) return GetComponent<TrackBuilder>();
    const LevelTable& levels = LevelTable::Of(world());
    const int level = levels.Clamp(world().prefs().GetInt(keys::CurrentLevel), keys::CurrentLevel);
    int index = levels.CircuitOf(level);
    // With two circuits, index 2 is reported and replaced by 0, which exists because an empty list
    // has already returned.
    if (index >= static_cast<int>(circuits.size())) {
        log::Error("TrackLink: level {} races on circuit {}, the scene has {}; racing circuit 0",
                   level, index, circuits.size());
        index = 0;
    }
    const Prefab& chosen = circuits[static_cast<std::size_t>(index)];
    GameObject* circuit = world().Instantiate(chosen, &transform());
    if (!circuit) {
        log::Error("TrackLink: the circuit {} could not be created", chosen.name);
        return nullptr;
    }
    return circuit->GetComponent<TrackBuilder>();
}

void TrackLink::Awake() {
    TrackBuilder* builder = ChooseCircuit();
    if (!builder) {
        log::Error("TrackLink on '{}' has no TrackBuilder to join", gameObject().name);
        return;
    }
    Link(*builder);
}

void TrackLink::Link(TrackBuilder& track) {
    TrackBuilder* builder = &track;
    // Build runs before the roots and the lane count are read, since they describe the generated
    // circuit.
    builder->Build();
    Transform* points = builder->checkpointsRoot();
    if (!points || points->childCount() == 0) {
        log::Error("TrackLink: the circuit has no checkpoints");
        return;
    }
    const int n = points->childCount();
    for (int i = 0; i < n; ++i) {
        GameObject& cp = points->GetChild(i)->gameObject();
        LapTriggerScript* link = cp.GetComponent<LapTriggerScript>();
        if (!link) link = cp.AddComponent<LapTriggerScript>();
        // The modulo closes the ring: with 4 checkpoints, number 3 links to (3 + 1) % 4 = 0, and a
        // lone checkpoint links to itself.
        link->nextTrigger = &points->GetChild((i + 1) % n)->gameObject();
    }
    if (trackInfo) trackInfo->checkPoints = points;

    const int lanes = builder->laneCount();
    // Leaving here also keeps the modulo below from dividing by zero.
    if (lanes == 0) return;
    for (std::size_t k = 0; k < routes.size(); ++k) {
        KIV_AIWaypointsContainer* route = routes[k].Get();
        Transform* lane = builder->waypointsRoot(static_cast<int>(k) % lanes);
        // A route that already has children is left as it is, so its points are neither replaced
        // nor doubled.
        if (!route || !lane || route->transform().childCount() > 0) continue;
        const int count = lane->childCount();
        for (int i = 0; i < count; ++i) {
            GameObject* point = world().CreateObject(std::to_string(i), &route->transform());
            point->transform().SetPosition(lane->GetChild(i)->position());
        }
    }
}

}  // namespace seabed
