#include "menus/timed_reward.hpp"

#include <algorithm>

#include "common/pref_keys.hpp"
#include "menus/panels.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

void TimedReward::Awake() {
    World& w = world();
    w.DontDestroyOnLoad(&gameObject());
    if (instance) {
        // A later scene's copy: the first one keeps running with its own button and label.
        instance->showWith = showWith;
        w.Destroy(&gameObject());
        return;
    }
    instance = this;
    if (Button* b = rewardButton.Get()) {
        ButtonBinding binding;
        binding.target = &gameObject();
        binding.type = "TimedReward";
        binding.op = "ClaimReward";
        b->onClick.push_back(std::move(binding));
    }

    const LocalSeconds now = LocalNow(w);
    lastSavedTime_ = now;
    Preferences& prefs = w.prefs();
    if (prefs.HasKey(keys::LastSavedTime)) {
        const std::string text = prefs.GetString(keys::LastSavedTime, "");
        if (const auto t = ParseLocalDateTime(text))
            lastSavedTime_ = *t;
        else
            log::Error("timed reward: unreadable LastSavedTime '{}', counting from now", text);
    }
    // A press stored in the future (a clock set back) never makes the wait longer than one
    // period; the spans are clamped before they are narrowed to int.
    const LocalSeconds elapsed = now - lastSavedTime_;
    const LocalSeconds left =
        std::clamp<LocalSeconds>(nextRewardTime - elapsed, 0, std::max(nextRewardTime, 0));
    if (left > 0) {
        timeLeftForNextReward = static_cast<int>(left);
        if (Button* b = rewardButton.Get()) b->interactable = false;
        // Shown at once, so a relaunch mid-wait never shows the scene's placeholder text.
        menus::SetText(timeLeftText, WaitingText(timeLeftForNextReward));
        timerRoutine_ = StartCoroutine(Countdown());
    } else {
        SetReady();
    }
}

void TimedReward::Update() {
    if (GameObject* d = display.Get()) {
        const GameObject* panel = showWith.Get();
        const bool shown = panel && panel->activeInHierarchy();
        if (d->activeSelf() != shown) d->SetActive(shown);
    }
}

void TimedReward::SetReady() {
    if (Button* b = rewardButton.Get()) b->interactable = true;
    menus::SetText(timeLeftText, kReadyText);
}

Routine TimedReward::Countdown() {
    while (timeLeftForNextReward > 0) {
        co_await wait;
        menus::SetText(timeLeftText, WaitingText(timeLeftForNextReward));
        --timeLeftForNextReward;
    }
    timerRoutine_ = {};
    SetReady();
}

void TimedReward::ClaimReward() {
    if (Button* b = rewardButton.Get()) b->interactable = false;
    timeLeftForNextReward = nextRewardTime;
    lastSavedTime_ = LocalNow(world());
    world().prefs().SetString(keys::LastSavedTime, FormatLocalDateTime(lastSavedTime_));
    if (timerRoutine_) StopCoroutine(timerRoutine_);
    timerRoutine_ = StartCoroutine(Countdown());
    onClaimReward.Raise();
}

}  // namespace seabed
