/*
 * Records the player's run and replays the stored best as a second car on the same track. Begin
 * has to come before Start: it loads best_, from which Start builds the copy. FixedUpdate then
 * fills run_ with poses, while Update moves the copy by the time since the level loaded and
 * compares checkpoint times. Begin sets recording_; Offer, Abandon or outgrowing the pose limit
 * clears it, and after that nothing more of the run is recorded or stored.
 */
#include "race/ghost/ghost_run.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/pref_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"

namespace seabed {

void GhostRun::Begin(GameObject* player, int mode, int level, bool show) {
    player_ = player;
    info_ = player ? player->GetComponent<InfoList>() : nullptr;
    key_ = keys::GhostRun(mode, level);
    show_ = show;
    run_.poses.clear();
    run_.splits.clear();
    // Reserved once here, so that recording never allocates while the car drives.
    run_.poses.reserve(GhostRecord::kMaxPoses);
    run_.splits.reserve(GhostRecord::kMaxSplits);
    recording_ = player != nullptr;
    clock_ = 0;
    passed_ = 0;
    LoadBest();
    if (gapText) gapText->gameObject().SetActive(false);
}

void GhostRun::LoadBest() {
    best_.reset();
    Preferences& prefs = world().prefs();
    if (!prefs.HasKey(key_)) return;
    const std::string text = prefs.GetString(key_, "");
    if (text.empty()) return;  // dropped earlier
    std::string why;
    best_ = GhostRecord::Decode(text, why);
    if (!best_) {
        log::Error(
            "GhostRun: the stored best run {} is damaged ({}); dropped, the next run records a new "
            "one",
            key_, why);
        // An empty text marks the record as dropped, so the next load returns early instead of
        // decoding and reporting the same damage again. With best_ empty, Offer has no score to
        // beat.
        prefs.SetString(key_, "");
    }
}

void GhostRun::Start() {
    if (show_ && best_) BuildGhostCar();
}

// A copy of the player's looks only: the same meshes at the same places on the car, under one
// object that nothing collides with or drives.
void GhostRun::BuildGhostCar() {
    GameObject* player = player_.Get();
    if (!player) return;
    World& w = world();
    GameObject* root = w.CreateObject("GhostCar");
    car_ = &root->transform();
    Material* look = material.Get();
    if (!look) {
        look = &w.GetOrCreateMaterial("GhostCar");
        look->transparent = true;
        look->vertexColors = true;
    }
    std::vector<MeshRenderer*> parts;
    player->GetComponentsInChildren(parts);
    const Transform& base = player->transform();
    const Quat inverse = glm::inverse(base.rotation());
    // The car's hierarchy is flattened: each piece hangs directly under the root, so its place is
    // worked out relative to the player's transform and its scale is taken over the whole chain of
    // parents.
    for (MeshRenderer* part : parts) {
        const Transform& t = part->transform();
        GameObject* piece = w.CreateObject(part->gameObject().name, car_.Get());
        piece->transform().localPosition = base.InverseTransformPoint(t.position());
        piece->transform().localRotation = inverse * t.rotation();
        piece->transform().localScale = t.lossyScale();
        auto* r = piece->AddComponent<MeshRenderer>();
        r->shape = part->shape;
        r->mesh = part->mesh;
        r->material = look;
        r->color = tint;
    }
    const GhostPose start = best_->At(0);
    car_->SetPosition(start.position);
    car_->SetRotation(start.rotation);
}

Vec3 GhostRun::ghostPosition() const { return car_ ? car_->position() : Vec3(0); }

void GhostRun::FixedUpdate() {
    if (!recording_) return;
    GameObject* player = player_.Get();
    if (!player || !player->activeInHierarchy()) {
        // Time runs on while the car is inactive, to stay in step with the level time that Update
        // replays by.
        clock_ += world().time().fixedDeltaTime;
        return;
    }
    // Pose k is taken at the first step at or after k / rate seconds.
    const double due = static_cast<double>(run_.poses.size()) / GhostRecord::kPosesPerSecond;
    // clock_ moves on after the sample, so an active car's pose 0 is taken on the first step. With
    // steps of 0.02 s, pose 1 is due at 0.1 s, on the sixth; the tolerance keeps a sum that rounds
    // to just under 0.1 from putting it off by a step.
    if (clock_ + 1e-6 >= due) {
        if (run_.poses.size() >= static_cast<std::size_t>(GhostRecord::kMaxPoses)) {
            recording_ = false;  // longer than a ghost keeps; this run will not be stored
        } else {
            const Transform& t = player->transform();
            run_.poses.push_back({t.position(), t.rotation()});
        }
    }
    clock_ += world().time().fixedDeltaTime;
}

void GhostRun::Update() {
    const float now = static_cast<float>(world().time().timeSinceLevelLoad);
    if (car_ && best_) {
        const GhostPose p = best_->At(now);
        car_->SetPosition(p.position);
        car_->SetRotation(p.rotation);
    }
    WatchCheckpoints(now);
    if (gapHideAt_ >= 0 && now >= gapHideAt_) {
        gapHideAt_ = -1;
        if (gapText) gapText->gameObject().SetActive(false);
    }
}

void GhostRun::WatchCheckpoints(float now) {
    if (!info_ || !recording_) return;
    // InfoList resets triggerCount as it raises lapNo, so this total carries on across laps: with
    // 12 checkpoints, lapNo 1 and 3 passed give 15, and that split goes to index 14. The loop
    // catches up if several were passed since the last frame, giving them the same time.
    const int passed = info_->lapNo * info_->totalCheckPoints + info_->triggerCount;
    while (passed_ < passed) {
        ++passed_;
        if (run_.splits.size() < static_cast<std::size_t>(GhostRecord::kMaxSplits))
            run_.splits.push_back(now);
        const std::size_t k = static_cast<std::size_t>(passed_ - 1);
        if (show_ && best_ && k < best_->splits.size()) ShowGap(now - best_->splits[k]);
    }
}

void GhostRun::ShowGap(float seconds) {
    Text* text = gapText.Get();
    if (!text) return;
    char figure[32];
    // Two decimals, always signed: "-0.42" ahead of the ghost, "+1.05" behind it.
    std::snprintf(figure, sizeof figure, "%+.2f", static_cast<double>(seconds));
    if (std::strcmp(figure, "-0.00") == 0) std::snprintf(figure, sizeof figure, "+0.00");
    text->text = figure;
    text->color = seconds < 0 ? aheadColor : behindColor;
    text->gameObject().SetActive(true);
    gapHideAt_ = static_cast<float>(world().time().timeSinceLevelLoad) + gapShowSeconds;
}

void GhostRun::Abandon() { recording_ = false; }

void GhostRun::Offer(int score, bool lowerIsBetter) {
    if (!recording_ || key_.empty()) return;
    recording_ = false;
    if (run_.poses.empty()) return;
    // A tie keeps the stored run. With lower scores winning and a best of 90, an offer of 90
    // returns here and 89 goes on to be stored.
    if (best_ && (lowerIsBetter ? score >= best_->score : score <= best_->score)) return;
    run_.score = score;
    const std::string text = run_.Encode();
    world().prefs().SetString(key_, text);
    log::Info("GhostRun: a new best run for {} (score {}, {} poses, {} bytes stored)", key_, score,
              run_.poses.size(), text.size());
}

}  // namespace seabed
