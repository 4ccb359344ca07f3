/*
 * Turns a closed loop of control points into a dense table of samples, then answers lookups by lap
 * fraction from it. Build lays the samples first and derives flat tangents and running distances
 * from them. Centre and Tangent scale the wrapped fraction by the length and share SegmentAt, so
 * equal steps in t cover equal distance along the sampled line.
 */
#include "race/track/track_spline.hpp"

#include <algorithm>
#include <cmath>

namespace seabed {

namespace {

Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// A vertical or zero vector has no ground direction, so it yields +Z instead of dividing by zero.
Vec3 Flat(const Vec3& v) {
    const Vec3 f(v.x, 0, v.z);
    const float len = glm::length(f);
    return len > 1e-6f ? f / len : Vec3(0, 0, 1);
}

}  // namespace

void TrackSpline::Build(const std::vector<Vec3>& points, float sampleSpacing) {
    samples_.clear();
    tangents_.clear();
    distances_.clear();
    length_ = 0;
    const int n = static_cast<int>(points.size());
    if (n < 3) return;
    sampleSpacing = std::max(sampleSpacing, 0.25f);
    // The second modulo brings negative indices back into range: with n = 5, at(-1) is point 4.
    auto at = [&](int i) { return points[static_cast<std::size_t>(((i % n) + n) % n)]; };
    for (int i = 0; i < n; ++i) {
        const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Steps follow the straight chord: 25 m at spacing 2 gives 13.
        const int steps =
            std::max(2, static_cast<int>(std::ceil(glm::distance(p1, p2) / sampleSpacing)));
        // Stops short of t = 1, because the next span's first sample is that point.
        for (int s = 0; s < steps; ++s)
            samples_.push_back(
                CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(steps)));
    }
    const int m = static_cast<int>(samples_.size());
    tangents_.resize(samples_.size());
    distances_.resize(samples_.size() + 1);
    distances_[0] = 0;
    for (int i = 0; i < m; ++i) {
        const Vec3& a = samples_[static_cast<std::size_t>(i)];
        const Vec3& b = samples_[static_cast<std::size_t>((i + 1) % m)];
        const Vec3& prev = samples_[static_cast<std::size_t>((i + m - 1) % m)];
        // The direction runs from the previous sample to the next, wrapping at the seam.
        tangents_[static_cast<std::size_t>(i)] = Flat(b - prev);
        distances_[static_cast<std::size_t>(i + 1)] =
            distances_[static_cast<std::size_t>(i)] + glm::distance(a, b);
    }
    length_ = distances_.back();
}

int TrackSpline::SegmentAt(float distance, float& blend) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    int seg = static_cast<int>(it - distances_.begin()) - 1;
    // A distance equal to the full length lands one past the last segment; the clamp keeps it
    // there with blend 1.
    seg = std::clamp(seg, 0, static_cast<int>(samples_.size()) - 1);
    const float d0 = distances_[static_cast<std::size_t>(seg)];
    const float d1 = distances_[static_cast<std::size_t>(seg + 1)];
    blend = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.0f;
    return seg;
}

Vec3 TrackSpline::Centre(float t) const {
    if (empty()) return Vec3(0);
    t -= std::floor(t);
    float blend = 0;
    const int seg = SegmentAt(t * length_, blend);
    const int m = static_cast<int>(samples_.size());
    return glm::mix(samples_[static_cast<std::size_t>(seg)],
                    samples_[static_cast<std::size_t>((seg + 1) % m)], blend);
}

Vec3 TrackSpline::Tangent(float t) const {
    if (empty()) return Vec3(0, 0, 1);
    t -= std::floor(t);
    float blend = 0;
    const int seg = SegmentAt(t * length_, blend);
    const int m = static_cast<int>(samples_.size());
    // Blending two unit vectors shortens them, so the result is normalised again.
    return Flat(glm::mix(tangents_[static_cast<std::size_t>(seg)],
                         tangents_[static_cast<std::size_t>((seg + 1) % m)], blend));
}

}  // namespace seabed
