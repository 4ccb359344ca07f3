#pragma once
// One run of the player's car kept for a later ghost: poses at a fixed rate from the moment the
// gameplay scene loaded, the times at which it passed each checkpoint, and its score. Stored as
// a short text in the preference store: positions to 1/16 m and rotations to 1/32767 per
// quaternion component, 12 bytes a pose, with a checksum so a damaged record is recognised.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.hpp"

namespace seabed {

struct GhostPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

struct GhostRecord {
    static constexpr float kPosesPerSecond = 10;
    // 15 minutes; a longer run is not kept. Recording buffers are reserved to this up front.
    static constexpr int kMaxPoses = 15 * 60 * 10;
    static constexpr int kMaxSplits = 4096;
    // Positions are kept relative to this point to 1/16 m, so within about 2 km of it.
    static constexpr float kPositionStep = 1.0f / 16.0f;
    static constexpr float kPositionReach = 32767 * kPositionStep;

    int score = 0;                 // what "best" compares: see GhostRun
    std::vector<GhostPose> poses;  // pose i at i / kPosesPerSecond seconds
    std::vector<float> splits;     // seconds at which checkpoint k (counted over laps) was passed

    float duration() const;
    // The pose at `seconds`, between the two samples around it; holds the last pose after the
    // end. Needs at least one pose.
    GhostPose At(float seconds) const;

    std::string Encode() const;
    // Nothing, with the reason in `why`, when the text is not a whole, undamaged record.
    static std::optional<GhostRecord> Decode(std::string_view text, std::string& why);
};

}  // namespace seabed
