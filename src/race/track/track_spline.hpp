#pragma once
// A closed Catmull-Rom curve through control points, sampled densely once and then addressed by
// the fraction of its length (0 at the first control point, 1 back at it).
#include <vector>

#include "platform/types.hpp"

namespace seabed {

class TrackSpline {
public:
    // Needs at least three points; fewer gives an empty spline (length 0).
    void Build(const std::vector<Vec3>& points, float sampleSpacing);

    bool empty() const { return samples_.size() < 2; }
    float length() const { return length_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    const Vec3& sample(int i) const { return samples_[static_cast<std::size_t>(i)]; }
    // Unit direction of travel at a sample, flattened onto the ground plane.
    const Vec3& tangent(int i) const { return tangents_[static_cast<std::size_t>(i)]; }
    // Distance along the curve of a sample.
    float distance(int i) const { return distances_[static_cast<std::size_t>(i)]; }

    // t wraps: 1.25 is the same place as 0.25.
    Vec3 Centre(float t) const;
    Vec3 Tangent(float t) const;
    // To the right of the direction of travel, on the ground plane.
    static Vec3 RightOf(const Vec3& tangent) { return {tangent.z, 0, -tangent.x}; }

private:
    int SegmentAt(float distance, float& blend) const;
    std::vector<Vec3> samples_;
    std::vector<Vec3> tangents_;
    std::vector<float> distances_;  // one more than samples: the closing length
    float length_ = 0;
};

}  // namespace seabed
