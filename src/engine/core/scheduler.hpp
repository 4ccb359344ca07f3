#pragma once
// Runs timed routines and delayed calls. Entries are kept in one vector in start order and
// resumed by index, so routines started while others run simply join the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.hpp"
#include "platform/routine.hpp"

namespace seabed {

class Component;
class GameObject;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopAllOnObject(const GameObject& object);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void Invoke(Component& owner, std::string_view operation, float delay);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view operation) const;

    void ResumeFrame();  // next-frame, timed and routine-finished waits, delayed calls
    void ResumeEndOfFrame();
    void ResumeFixedStep();

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        const GameObject* object = nullptr;
        WaitRequest wait;
        double wakeAt = 0;
        long frame = 0;  // frame in which the wait began
        bool running = false;
        bool dead = false;
    };
    struct DelayedCall {
        Ref<Component> owner;
        std::string operation;
        double due = 0;
        bool dead = false;
    };

    void Resume(std::size_t index);
    void Schedule(Entry& e);
    void Finish(std::size_t index);
    void Kill(Entry& e);
    bool Due(const Entry& e) const;
    void Compact();

    World& world_;
    std::vector<Entry> entries_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // >0 while resuming: no compaction under a running loop
};

}  // namespace seabed
