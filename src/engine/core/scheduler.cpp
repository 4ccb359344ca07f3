/*
 * Runs coroutines and delayed operations against the world's clocks. Start runs a routine up to
 * its first wait; Resume then either finishes it or has Schedule record what it waits for. The
 * three Resume... phases go over the entries and wake those whose wait has ended. Stopping only
 * marks an entry dead, and Compact removes dead ones when depth_ is back at 0, so indices stay
 * valid while routines start and stop one another.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/type_info.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {
// Waits end on the first frame whose clock reaches the wake time; the slack absorbs the
// rounding of many small frame steps (60 steps of 1/60 s must count as one second).
constexpr double kSlack = 1e-6;
}  // namespace

// Kill empties the handles it destroys, so only routines still suspended are destroyed here.
Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// The routine's first part runs before this returns, so the handle may name a routine that has
// already ended. An empty routine gives an empty handle.
RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Entry e;
    e.id = nextId_++;
    e.handle = h;
    e.owner = &owner;
    e.object = &owner.gameObject();
    entries_.push_back(e);
    const RoutineHandle handle{e.id};
    // When a routine starts another, depth_ goes from 1 to 2 and back to 1, so the outer loop's
    // entries are not compacted away.
    ++depth_;
    Resume(entries_.size() - 1);
    --depth_;
    if (depth_ == 0) Compact();
    return handle;
}

void Scheduler::Resume(std::size_t index) {
    entries_[index].running = true;
    Routine::Handle h = entries_[index].handle;
    h.resume();
    // The vector may have grown while the routine ran: look the entry up again.
    Entry& e = entries_[index];
    e.running = false;
    // An exception ends only the routine that threw it: it is logged and the entry finished, and
    // the other routines go on.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            log::Error("routine of {} failed: {}", e.owner->Type().name, ex.what());
        } catch (...) {
            log::Error("routine of {} failed", e.owner->Type().name);
        }
        Finish(index);
        return;
    }
    // A routine stopped during its own run was only marked dead by Kill; now that it is suspended,
    // Finish can destroy it.
    if (e.dead || h.done()) {
        Finish(index);
        return;
    }
    Schedule(e);
}

// Turns the routine's request into a wake time: a scaled wait of 2 s begun at time 10 wakes at 12.
void Scheduler::Schedule(Entry& e) {
    e.wait = e.handle.promise().request;
    e.frame = world_.time().frameCount;
    switch (e.wait.kind) {
        case WaitKind::Scaled:
            e.wakeAt = world_.time().time + e.wait.seconds;
            break;
        case WaitKind::Unscaled:
            e.wakeAt = world_.time().unscaledTime + e.wait.seconds;
            break;
        case WaitKind::Routine:
            // A routine that has already ended will not call Finish again to wake the waiter, so
            // the wait becomes a plain next-frame one.
            if (!IsRunning(RoutineHandle{e.wait.routine})) e.wait.kind = WaitKind::NextFrame;
            break;
        default:
            break;
    }
}

// A waiter that stands later in the list can still go on in the same ResumeFrame pass, if its wait
// began in an earlier frame; one that stands earlier goes on in the next frame.
void Scheduler::Finish(std::size_t index) {
    Entry& e = entries_[index];
    const std::uint64_t id = e.id;
    Kill(e);
    // Whoever waited for this routine goes on in the next routine phase.
    for (auto& other : entries_)
        if (!other.dead && other.wait.kind == WaitKind::Routine && other.wait.routine == id)
            other.wait.kind = WaitKind::NextFrame;
}

void Scheduler::Kill(Entry& e) {
    e.dead = true;
    if (e.running) return;  // destroyed when it next suspends (see Resume)
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

// Does nothing for an unknown or ended routine. The dead entry stays in the list until the next
// Compact.
void Scheduler::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle.id && !entries_[i].dead) return Finish(i);
}

void Scheduler::StopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner && !entries_[i].dead) Finish(i);
    if (depth_ == 0) Compact();
}

void Scheduler::StopAllOnObject(const GameObject& object) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object == &object && !entries_[i].dead) Finish(i);
    if (depth_ == 0) Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.dead;
    return false;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

// Waits for a routine, the end of frame or a fixed step are not due here: Finish or their own
// phase ends them. Even a wait of 0 seconds lasts until the next frame.
bool Scheduler::Due(const Entry& e) const {
    const Time& t = world_.time();
    if (e.frame >= t.frameCount) return false;  // never in the frame the wait began
    switch (e.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Scaled:
            return t.time + kSlack >= e.wakeAt;
        case WaitKind::Unscaled:
            return t.unscaledTime + kSlack >= e.wakeAt;
        default:
            return false;
    }
}

void Scheduler::ResumeFrame() {
    ++depth_;
    // Counted up front: routines started during the pass have already run their first part in
    // Start and must not be visited again.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!entries_[i].dead && Due(entries_[i])) Resume(i);
    const double now = world_.time().time;
    // A call added by another call waits for the next pass, even with no delay, so a call that
    // repeats itself cannot loop here.
    const std::size_t calls = calls_.size();
    for (std::size_t i = 0; i < calls; ++i) {
        if (calls_[i].dead || now + kSlack < calls_[i].due) continue;
        // Marked before it runs, so the operation can invoke itself anew without its old entry
        // counting as pending.
        calls_[i].dead = true;
        Component* c = calls_[i].owner.Get();
        if (!c) continue;
        const std::string op = calls_[i].operation;  // the call may add calls and move the vector
        std::string error;
        if (!c->Type().invoke(*c, op, Value(), error))
            log::Error("Invoke: {} has no operation {}", c->Type().name, op);
        else if (!error.empty())
            log::Error("Invoke: {}", error);
    }
    --depth_;
    Compact();
}

// Each index is visited once, so a routine that asks for the end of frame again goes on in the
// next pass.
void Scheduler::ResumeEndOfFrame() {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!entries_[i].dead && entries_[i].wait.kind == WaitKind::EndOfFrame) Resume(i);
    --depth_;
    Compact();
}

// There is no frame test: with several steps in one frame, a routine that waits again is resumed
// at each of them.
void Scheduler::ResumeFixedStep() {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!entries_[i].dead && entries_[i].wait.kind == WaitKind::FixedStep) Resume(i);
    --depth_;
    Compact();
}

// Due on the scaled clock. The operation name is looked up only when the call runs, so an unknown
// one is logged then and not here.
void Scheduler::Invoke(Component& owner, std::string_view operation, float delay) {
    calls_.push_back({Ref<Component>(&owner), std::string(operation),
                      world_.time().time + static_cast<double>(delay), false});
}

// Only marks the calls, since ResumeFrame may be going through the list by index.
void Scheduler::CancelInvokes(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.Get() == &owner) c.dead = true;
}

// An empty operation matches any pending call of the owner.
bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    for (const auto& c : calls_)
        if (!c.dead && c.owner.Get() == &owner && (operation.empty() || c.operation == operation))
            return true;
    return false;
}

void Scheduler::Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
}

}  // namespace seabed
