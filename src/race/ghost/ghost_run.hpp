#pragma once
// The ghost of the player's best run on this level and mode. While the player drives, their
// car's pose is sampled at a fixed rate into buffers reserved up front; at the outcome the run
// replaces the stored best when it beat it. The stored best drives a translucent copy of the
// car's looks that collides with nothing, and at each checkpoint a readout shows how far ahead
// (-) or behind (+) of it the player is, in seconds.
#include <optional>
#include <string>

#include "platform/component.hpp"
#include "platform/material.hpp"
#include "platform/ref.hpp"
#include "platform/ui.hpp"
#include "race/ghost/ghost_record.hpp"

namespace seabed {

class InfoList;

class GhostRun final : public Component {
public:
    Ref<Material> material;  // drawn with it, tinted; transparent
    Color tint{0.75f, 1.0f, 1.0f, 0.5f};
    Ref<Text> gapText;  // the +/- seconds readout
    float gapShowSeconds = 3;
    Color aheadColor{0.35f, 1.0f, 0.45f, 1}, behindColor{1.0f, 0.45f, 0.35f, 1};

    // Called by the session when it has spawned the player's car: loads the stored best of
    // this level and mode (shown when `show`) and starts recording.
    void Begin(GameObject* player, int mode, int level, bool show);
    // The run is over with this score. Kept as the new best when there was none or it beats
    // the stored one (lower wins when `lowerIsBetter`, higher otherwise). Records only once.
    void Offer(int score, bool lowerIsBetter);
    // The run is over without a score (a race given up): nothing is stored.
    void Abandon();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    bool hasGhost() const { return best_.has_value(); }
    int recordedPoses() const { return static_cast<int>(run_.poses.size()); }
    int bestScore() const { return best_ ? best_->score : 0; }
    const GhostRecord* best() const { return best_ ? &*best_ : nullptr; }
    Vec3 ghostPosition() const;
    Transform* ghostCar() const { return car_.Get(); }

    template <class V>
    void Reflect(V& v) {
        v.field("material", material);
        v.field("tint", tint);
        v.field("gapText", gapText);
        v.field("gapShowSeconds", gapShowSeconds);
        v.field("aheadColor", aheadColor);
        v.field("behindColor", behindColor);
        v.prop("hasGhost", &GhostRun::hasGhost);
        v.prop("recordedPoses", &GhostRun::recordedPoses);
        v.prop("bestScore", &GhostRun::bestScore);
        v.prop("ghostPosition", &GhostRun::ghostPosition);
    }

private:
    void LoadBest();
    void BuildGhostCar();
    void WatchCheckpoints(float now);
    void ShowGap(float seconds);

    Ref<GameObject> player_;
    Ref<Transform> car_;
    InfoList* info_ = nullptr;
    std::string key_;
    std::optional<GhostRecord> best_;
    GhostRecord run_;
    bool show_ = false;
    bool recording_ = false;
    double clock_ = 0;  // fixed-step seconds since the scene loaded
    int passed_ = 0;    // checkpoints the player has passed, over all laps
    float gapHideAt_ = -1;
};

}  // namespace seabed
