#pragma once
// The headless automation harness: reads script lines and drives the engine as a player
// would. Every command that answers prints one line on standard output; an error prints
// "script:LINE: message" on standard error and ends the run with status 3.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/harness/frame_stats.hpp"
#include "platform/value.hpp"

namespace seabed {

class Button;
class Engine;
class World;

class ScriptRunner {
public:
    // Runs one frame of the engine (headless: a fixed step; windowed: at the display's pace).
    using FrameFn = std::function<void()>;
    // Extra commands that other parts of the engine provide (ad, net, remote, clock...).
    // Returns false with `error` set when the command fails.
    using CommandFn =
        std::function<bool(const std::vector<std::string>& words, std::string& error)>;

    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err, FrameFn frame = {});

    void AddCommand(const std::string& name, CommandFn fn) { extra_[name] = std::move(fn); }
    // In a real window `seconds S` runs frames until S seconds of wall-clock time have passed
    // instead of S times the fixed frame rate.
    void SetRealTime(bool on) { realTime_ = on; }
    // Runs before each frame and outside its statistics: the window's wait for the next frame
    // is not time the frame took.
    void SetPacer(std::function<void()> pace) { pace_ = std::move(pace); }
    // Returns the process exit status: 0 done, 3 script error.
    int Run(std::istream& script);
    // One line; false on error (message already printed).
    bool Execute(const std::string& line, int lineNo);
    bool quitRequested() const { return quit_; }
    FrameStats& stats() { return stats_; }

private:
    bool Fail(int lineNo, const std::string& message);
    void RunFrames(long count);
    void RunFor(double seconds);
    bool DoGet(const std::string& path, std::string& error);
    bool DoPref(const std::vector<std::string>& w, const std::string& rest, std::string& error);
    bool DoPress(const std::vector<std::string>& w, const std::string& arg, bool direct,
                 std::string& error);
    bool DoWhere(const std::vector<std::string>& w, const std::string& arg, std::string& error);
    static Button* FindButton(World& world, const std::string& type, const std::string& op,
                              const Value& arg);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    FrameFn frame_;
    std::function<void()> pace_;
    FrameStats stats_;
    std::map<std::string, CommandFn> extra_;
    std::vector<int> tapsToRelease_;
    bool quit_ = false;
    bool realTime_ = false;
};

}  // namespace seabed
