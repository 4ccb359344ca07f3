#pragma once
// Joins a generated circuit to the race: links its checkpoints into the closed lap chain the
// standings follow, hands the checkpoint container to the track record, and copies the
// generated waypoint lanes into the car package's route containers that level records name.
#include <vector>

#include "platform/car_package.hpp"
#include "platform/component.hpp"
#include "session/track_info.hpp"

namespace seabed {

class TrackBuilder;

class TrackLink final : public Component {
public:
    Ref<TrackInfo> trackInfo;
    // Route k follows lane k modulo the number of lanes the builder made.
    std::vector<Ref<KIV_AIWaypointsContainer>> routes;

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v.field("trackInfo", trackInfo);
        v.field("routes", routes);
    }
};

}  // namespace seabed
