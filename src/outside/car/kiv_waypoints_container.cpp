/*
 * Turns the children of this object into a closed loop of points and answers index, speed and
 * nearest-point queries on it. The queries that use the points call count() or Points() first, and
 * these run Refresh(), so code that reads points_ directly must come after one of them.
 */
#include <glm/geometric.hpp>
#include <limits>

#include "outside/car/car_package.hpp"

namespace seabed {

void KIV_AIWaypointsContainer::Refresh() const {
    // Routes may be built at run time (a track generator fills the children), so the cache
    // follows the child count; the points themselves never move during a race.
    const Transform& t = transform();
    if (cachedChildren_ == t.childCount()) return;
    cachedChildren_ = t.childCount();
    points_.clear();
    points_.reserve(static_cast<std::size_t>(cachedChildren_));
    for (int i = 0; i < cachedChildren_; ++i) points_.push_back(t.GetChild(i)->position());
}

const std::vector<Vec3>& KIV_AIWaypointsContainer::Points() const {
    Refresh();
    return points_;
}

int KIV_AIWaypointsContainer::count() const {
    Refresh();
    return static_cast<int>(points_.size());
}

Vec3 KIV_AIWaypointsContainer::Point(int index) const {
    const int n = count();
    if (n == 0) return transform().position();
    // The remainder keeps the sign of the index: with 8 points, 9 becomes 1, while -1 stays -1 and
    // needs n added to become 7.
    index %= n;
    if (index < 0) index += n;
    return points_[static_cast<std::size_t>(index)];
}

int KIV_AIWaypointsContainer::Next(int index) const {
    const int n = count();
    return n == 0 ? 0 : (index + 1) % n;
}

float KIV_AIWaypointsContainer::ZoneSpeed(int index) const {
    float speed = std::numeric_limits<float>::max();
    const int n = count();
    for (const auto& zone : brakeZones) {
        // A zone whose from is greater than its to runs across the start of the loop: with 20
        // points, 18 to 2 covers 18, 19, 0, 1 and 2.
        const bool inside = zone.from <= zone.to ? index >= zone.from && index <= zone.to
                                                 : index >= zone.from || index <= zone.to;
        // Where zones overlap, the lowest target wins; outside them the result stays at the float
        // maximum, which acts as no limit.
        if (inside && n > 0 && zone.targetSpeed < speed) speed = zone.targetSpeed;
    }
    return speed;
}

int KIV_AIWaypointsContainer::NearestIndex(const Vec3& position) const {
    const int n = count();
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        const float d = glm::distance(points_[static_cast<std::size_t>(i)], position);
        // The strict comparison keeps the lowest index when two points are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace seabed
