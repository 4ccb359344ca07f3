#pragma once
// Joins a generated circuit to the race: creates the level's circuit (the level table says which
// of the templates; only that one is built), links its checkpoints into the closed lap
// chain the standings follow, hands the checkpoint container to the track record, and copies
// the generated waypoint lanes into the car package's route containers that level records
// name. Without circuit templates it joins the TrackBuilder on its own object.
#include <vector>

#include "outside/car/car_package.hpp"
#include "platform/component.hpp"
#include "session/track_info.hpp"

namespace seabed {

class TrackBuilder;

class TrackLink final : public Component {
public:
    Ref<TrackInfo> trackInfo;
    // Route k follows lane k modulo the number of lanes the builder made.
    std::vector<Ref<KIV_AIWaypointsContainer>> routes;
    std::vector<Prefab> circuits;  // Circuit0, Circuit1...: a level's "circuit" indexes them

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v.field("trackInfo", trackInfo);
        v.field("routes", routes);
        v.field("circuits", circuits);
    }

private:
    TrackBuilder* ChooseCircuit();
    void Link(TrackBuilder& builder);
};

}  // namespace seabed
