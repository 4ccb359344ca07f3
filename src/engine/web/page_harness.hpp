#pragma once
// The automation harness reachable from the web page: the page submits script text, the game
// runs its lines between the page's frames and hands the answers back. `frames N` and
// `seconds S` wait for that many page frames (or that much wall-clock time) instead of running
// frames on the spot, because in the browser only the page may start a frame.
#include <deque>
#include <optional>
#include <sstream>
#include <string>

namespace seabed {

class ScriptRunner;
class World;

class PageHarness {
public:
    PageHarness();
    ~PageHarness();
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    // The streams the script runner must write its answers and errors to.
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }
    void Attach(ScriptRunner& runner, World& world) {
        runner_ = &runner;
        world_ = &world;
    }

    // Queues a submission's lines; its answers go back to the page under `id`.
    void Submit(int id, const std::string& script);
    // Before each page frame: runs queued lines until one has to wait for frames.
    void BeforeFrame();
    // After each page frame: frame statistics and counting down a wait.
    void AfterFrame();

private:
    struct Line {
        int submission = 0;
        int number = 0;
        std::string text;
        bool last = false;
    };
    bool waiting() const { return framesToWait_ > 0 || waitUntil_ > 0; }
    void Fail(int submission);
    void Finish(int submission, int status);

    ScriptRunner* runner_ = nullptr;
    World* world_ = nullptr;
    std::ostringstream out_;
    std::ostringstream err_;
    std::deque<Line> lines_;
    long framesToWait_ = 0;
    double waitUntil_ = 0;  // page clock in milliseconds; 0 when not waiting for time
    std::optional<Line> waitingFor_;
    std::string releaseAfterWait_;
};

}  // namespace seabed
