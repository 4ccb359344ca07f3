#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// waits with `co_await`:
//
//     Routine GameManager::LightsAnim() {
//         countText->text = "3";
//         co_await WaitForSeconds{1};
//         ...
//     }
//
// Wait objects are plain values, so a component can keep one as a reusable field.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace seabed {

enum class WaitKind : std::uint8_t {
    None,        // not waiting (just started or finished)
    NextFrame,   // resume in the next frame's routine phase
    Scaled,      // seconds of scaled game time
    Unscaled,    // seconds of real (unscaled) time
    EndOfFrame,  // after this frame's rendering
    FixedStep,   // after the next physics step
    Routine,     // until another routine finishes
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::uint64_t routine = 0;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        WaitRequest request;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the coroutine frame over.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().request = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Scaled, seconds, 0}}; }
};

struct WaitForSecondsRealtime {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Unscaled, seconds, 0}}; }
};

struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0, 0}}; }
};

struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0, 0}}; }
};

struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::FixedStep, 0, 0}}; }
};

// Waits until a routine started with StartCoroutine has finished (or was stopped).
struct WaitForRoutine {
    RoutineHandle handle;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Routine, 0, handle.id}}; }
};

}  // namespace seabed
