// The frame loop, in the order docs/ARCHITECTURE.md writes down:
// starts → fixed steps (hooks, physics, contacts) → Update → routines and delayed calls →
// LateUpdate → render → end-of-frame routines → deferred destruction → scene changes.
#include <algorithm>

#include "engine/core/scheduler.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // after a long stall, drop time instead of spiralling
}

void World::RunFrame(float unscaledDelta) {
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    const float scaled = unscaledDelta * time_.timeScale;
    time_.time += scaled;
    time_.timeSinceLevelLoad += scaled;
    time_.deltaTime = scaled;

    RunStarts();
    FixedSteps();
    time_.deltaTime = scaled;

    CallHook(kUpdateHook, &Component::Update);
    scheduler_->ResumeFrame();
    CallHook(kLateUpdateHook, &Component::LateUpdate);
    if (hooks_.render) hooks_.render();
    scheduler_->ResumeEndOfFrame();
    FlushDestroyed();
    CompactHookLists();
    AdvancePendingLoad();
    input_.BeginFrame();
}

// Components enabled during the pass are appended and wait for the next frame; disabled ones
// leave a hole.
void World::CallHook(FrameHook hook, void (Component::*call)()) {
    const std::vector<Component*>& items = hookLists_[hook].items;
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_) (c->*call)();
    }
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->inEnabledState_) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::FixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.deltaTime = time_.fixedDeltaTime;
        CallHook(kFixedUpdateHook, &Component::FixedUpdate);
        if (hooks_.physicsStep) hooks_.physicsStep(time_.fixedDeltaTime);
        scheduler_->ResumeFixedStep();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

}  // namespace seabed
