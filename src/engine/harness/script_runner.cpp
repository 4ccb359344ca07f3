/*
 * Drives the engine from a text script, one command per line. Run reads lines and hands them to
 * Execute, which splits off the command word, checks the arguments and acts on the world, runs
 * frames or prints an answer to out_. Input commands only change the input state; the game reacts
 * when a later command runs frames. A failing command puts its reason in a shared error string or
 * calls Fail, and the script stops at that line.
 */
#include "engine/harness/script_runner.hpp"

#include <chrono>
#include <cmath>
#include <sstream>

#include "engine/core/dump.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/json_read.hpp"
#include "platform/reflect_values.hpp"
#include "platform/ui.hpp"

namespace seabed {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first `n` words, trimmed.
std::string Rest(const std::string& line, std::size_t n) {
    // Each round skips blanks and then one word, leaving pos just behind it. For "call Shop.Buy 3
    // 4" and n = 2, pos ends at the blank before the 3 and the result is "3 4". Blanks inside the
    // rest are kept, which joining the output of Words would lose. A line with too few words gives
    // an empty text.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    const auto b = line.find_first_not_of(" \t", pos);
    if (b == std::string::npos) return {};
    // The carriage return is trimmed as well, so scripts with Windows line ends give the same
    // values.
    const auto e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}

// "3" → 3, "true" → true, "\"x\"" → "x"; anything else is a text.
Value ParseArg(const std::string& text) {
    // A null value stands for "no argument", which FindButton tells apart from a given one.
    if (text.empty()) return nullptr;
    std::string ignored;
    Json j = ParseJsonBounded(text, ignored);
    // Text that does not parse, such as Level 2, is kept as typed, and so are objects and arrays:
    // [1,2] stays a five-character text.
    if (j.is_discarded() || j.is_object() || j.is_array()) return text;
    return ValueFromJson(j);
}

// Always returns at least one step, which lets DoGet read steps[0] unchecked: an empty path gives
// one empty step, and "A.b.c" gives three.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> steps;
    std::string cur;
    for (char c : path) {
        if (c == '.') {
            steps.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    steps.push_back(cur);
    return steps;
}

// What one command may ask for: beyond these a script is wrong, not patient, and the numbers
// would no longer convert to the counts and ids the engine uses.
constexpr double kMaxScriptFrames = 1e9;     // about six months of 60 fps play
constexpr double kMaxTouchId = 1e6;          // fingers are numbered from 0
constexpr double kMaxTouchCoordinate = 1e6;  // reference pixels, far off any screen

// Accepts a text only if all of it is a finite number. stod stops at the first foreign character,
// so "12abc" uses 2 of 5 characters and fails; it throws on "abc" and on 1e999, and isfinite turns
// away inf and nan. After a failure out may already have been changed.
bool ParseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err, FrameFn frame)
    : engine_(engine), out_(out), err_(err), frame_(std::move(frame)) {
    // Without a frame function, a frame advances the engine by its own FrameDelta. The lambda
    // holds this, so the runner must stay at its address while the lambda is in use.
    if (!frame_) frame_ = [this] { engine_.Frame(engine_.FrameDelta()); };
}

// Always returns false, so a command can report and stop in one statement. out_ is flushed first
// to keep earlier results ahead of the message when both streams share a terminal.
bool ScriptRunner::Fail(int lineNo, const std::string& message) {
    out_.flush();
    err_ << "script:" << lineNo << ": " << message << std::endl;
    return false;
}

// Returns 0 when the script ends, on quit, or when the game itself asks to quit, and 3 at the
// first failing line; the lines after that one are not run.
int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int lineNo = 0;
    while (!quit_ && std::getline(script, line)) {
        ++lineNo;
        if (!Execute(line, lineNo)) return 3;
        if (engine_.world().app().quitRequested()) break;
    }
    out_.flush();
    return 0;
}

void ScriptRunner::RunFrames(long count) {
    World& world = engine_.world();
    for (long i = 0; i < count && !world.app().quitRequested(); ++i) {
        // Pacing comes before BeginFrame, so time spent waiting is not counted in the frame times.
        if (pace_) pace_();
        stats_.BeginFrame();
        frame_();
        stats_.EndFrame(world.time().unscaledTime);
        // A tapped key is held for exactly one frame and let go here. With no frames run after the
        // tap, it stays down until the next one.
        for (int key : tapsToRelease_) world.input().SetKey(static_cast<Key>(key), false);
        tapsToRelease_.clear();
    }
}

void ScriptRunner::RunFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    // The deadline is checked between frames only, so the last frame may run past it, and the
    // number of frames depends on the machine.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && !engine_.world().app().quitRequested()) RunFrames(1);
}

bool ScriptRunner::Execute(const std::string& rawLine, int lineNo) {
    std::string line = rawLine;
    // A # starts a comment only as the first character that is not blank. Further along it is an
    // ordinary word, so "key tap A # jump" has five words and gets the usage message.
    if (auto hash = line.find('#');
        hash != std::string::npos && line.find_first_not_of(" \t") == hash)
        line.clear();
    const auto w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    World& world = engine_.world();
    std::string error;
    try {
        if (cmd == "frames" || cmd == "seconds") {
            double n = 0;
            if (w.size() != 2 || !ParseNumber(w[1], n) || n < 0)
                return Fail(lineNo, cmd + " needs a number that is not negative");
            // A fraction of a frame is dropped for frames (2.9 runs 2) and rounded up for seconds:
            // at 60 fps, 0.51 s is 30.6 and runs 31. The small subtraction keeps a product that
            // rounding left a hair above 30 from costing a 31st frame.
            const double frames =
                cmd == "frames" ? std::floor(n) : std::ceil(n * engine_.options().fps - 1e-6);
            // Checked while still a double, because converting a value too large for long is
            // undefined.
            if (frames > kMaxScriptFrames)
                return Fail(lineNo, cmd + " " + w[1] + " is too long: at most " +
                                        std::to_string(static_cast<long>(kMaxScriptFrames)) +
                                        " frames");
            if (cmd == "seconds" && realTime_) {
                RunFor(n);
                return true;
            }
            RunFrames(static_cast<long>(frames));
            return true;
        }
        if (cmd == "load") {
            if (w.size() != 2) return Fail(lineNo, "load needs a scene name");
            if (world.BuildIndexOf(w[1]) < 0) return Fail(lineNo, "no scene named " + w[1]);
            // Loads at once; LoadScene would only note the name until the end of the next frame.
            world.LoadSceneNow(w[1]);
            return true;
        }
        if (cmd == "key") {
            if (w.size() != 3 || (w[1] != "down" && w[1] != "up" && w[1] != "tap"))
                return Fail(lineNo, "usage: key down|up|tap NAME");
            auto key = KeyFromName(w[2]);
            if (!key) return Fail(lineNo, "unknown key " + w[2]);
            // Both down and tap press the key; the tap is also noted so that RunFrames releases
            // it.
            world.input().SetKey(*key, w[1] != "up");
            if (w[1] == "tap") tapsToRelease_.push_back(static_cast<int>(*key));
            return true;
        }
        if (cmd == "touch") {
            double id = 0, x = 0, y = 0;
            if (w.size() != 5 || !ParseNumber(w[2], id) || !ParseNumber(w[3], x) ||
                !ParseNumber(w[4], y))
                return Fail(lineNo, "usage: touch down|move|up ID X Y");
            if (id < 0 || id > kMaxTouchId || id != std::floor(id))
                return Fail(lineNo, "touch: the id must be a whole number from 0 to " +
                                        std::to_string(static_cast<long>(kMaxTouchId)));
            if (std::fabs(x) > kMaxTouchCoordinate || std::fabs(y) > kMaxTouchCoordinate)
                return Fail(lineNo, "touch: X and Y must lie within " +
                                        std::to_string(static_cast<long>(kMaxTouchCoordinate)) +
                                        " of the screen");
            const App& app = world.app();
            // Scripts give touches in reference pixels, so they hold for any window size: with a
            // scale of 2, the point 100 50 becomes 200 100. The numbers printed by where are
            // already scaled and must not be passed to touch as they are.
            const float scale = Canvas::ScaleFactor(app.screenWidth, app.screenHeight);
            const Vec2 px{static_cast<float>(x) * scale, static_cast<float>(y) * scale};
            const int finger = static_cast<int>(id);
            if (w[1] == "down")
                world.input().TouchDown(finger, px);
            else if (w[1] == "move")
                world.input().TouchMove(finger, px);
            else if (w[1] == "up")
                world.input().TouchUp(finger, px);
            else
                return Fail(lineNo, "usage: touch down|move|up ID X Y");
            return true;
        }
        if (cmd == "tilt") {
            // The accelerometer in g, device axes, as a phone held that way would report.
            double x = 0, y = 0, z = 0;
            if (w.size() != 4 || !ParseNumber(w[1], x) || !ParseNumber(w[2], y) ||
                !ParseNumber(w[3], z))
                return Fail(lineNo, "usage: tilt X Y Z");
            world.input().SetAcceleration(
                {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            return true;
        }
        if (cmd == "press" || cmd == "call") {
            if (w.size() < 2) return Fail(lineNo, cmd + " needs Type.Operation");
            // The argument is the rest of the line and not w[2], so a text with spaces arrives
            // whole.
            if (!DoPress(w, Rest(line, 2), cmd == "call", error)) return Fail(lineNo, error);
            return true;
        }
        if (cmd == "where") {
            if (w.size() < 2) return Fail(lineNo, "where needs Type.Operation");
            if (!DoWhere(w, Rest(line, 2), error)) return Fail(lineNo, error);
            return true;
        }
        if (cmd == "get") {
            if (w.size() != 2) return Fail(lineNo, "get needs one path");
            if (!DoGet(w[1], error)) return Fail(lineNo, error);
            return true;
        }
        if (cmd == "dump") {
            // An indent of -1 keeps the dump on one line. With the replace handler, bytes that are
            // not valid UTF-8 become replacement characters; the default handler would throw.
            out_ << DumpWorld(world).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << '\n';
            return true;
        }
        if (cmd == "pref") {
            if (!DoPref(w, Rest(line, 4), error)) return Fail(lineNo, error);
            return true;
        }
        if (cmd == "stats") {
            // "stats reset" starts the figures afresh, to measure one scene of a longer run.
            if (w.size() == 2 && w[1] == "reset") {
                stats_ = FrameStats();
                return true;
            }
            out_ << stats_.Summary().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << '\n';
            return true;
        }
        if (cmd == "quit") {
            quit_ = true;
            return true;
        }
        // Looked up after the built-in commands, so an added command cannot replace one of those,
        // but before the messages below, so a registered screenshot command takes precedence over
        // its refusal.
        if (auto it = extra_.find(cmd); it != extra_.end()) {
            if (!it->second(w, error)) return Fail(lineNo, error);
            return true;
        }
        if (cmd == "screenshot")
            return Fail(lineNo, "screenshot: needs a renderer (run without --headless)");
        if (cmd == "net" || cmd == "ad" || cmd == "remote" || cmd == "clock")
            return Fail(lineNo, cmd + ": not available yet");
        return Fail(lineNo, "unknown command " + cmd);
    } catch (const ContentError& e) {
        // Broken content met while a command runs is reported with its script line like any other
        // failure. Exceptions of unrelated types pass through to the caller.
        return Fail(lineNo, std::string("content error: ") + e.what());
    }
}

// With direct set (call), the operation is invoked on the first component of the type, even on an
// inactive object. Otherwise (press) it goes through a button a player could click, so the command
// fails when none is available. Only the first dot splits: in "A.b.c" the operation is "b.c".
bool ScriptRunner::DoPress(const std::vector<std::string>& w, const std::string& argText,
                           bool direct, std::string& error) {
    const auto dot = w[1].find('.');
    if (dot == std::string::npos) {
        error = "expected Type.Operation, got " + w[1];
        return false;
    }
    const std::string type = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    const TypeInfo* info = Types().Find(type);
    if (!info) {
        error = "unknown component type " + type;
        return false;
    }
    const Value arg = ParseArg(argText);
    World& world = engine_.world();
    if (direct) {
        Component* c = world.FindComponentOfType(*info, true);
        if (!c) {
            error = "no live " + type;
            return false;
        }
        if (!info->invoke(*c, op, arg, error)) {
            error = type + " has no operation " + op;
            return false;
        }
        // invoke returning true only means that the operation exists. A text left in error, which
        // Execute passes in empty, still makes the command fail.
        return error.empty();
    }
    if (Button* b = FindButton(world, type, op, arg)) {
        b->Click();
        return true;
    }
    error =
        "no active, interactable button bound to " + w[1] + (argText.empty() ? "" : " " + argText);
    return false;
}

// Shared by press and where, so both settle on the same button: the first match in object order.
// Only the one Button that GetComponent returns is tried on each object.
Button* ScriptRunner::FindButton(World& world, const std::string& type, const std::string& op,
                                 const Value& arg) {
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        Button* b = o->GetComponent<Button>();
        if (b && b->isActiveAndEnabled() && b->interactable &&
            b->Matches(type, op, arg.IsNull() ? nullptr : &arg))
            return b;
    }
    return nullptr;
}

// Where a player would touch something: the centre of its rectangle in window pixels from the
// top-left corner, so that tools outside the game (a browser test) can tap it where it is drawn.
//   where Type.Operation [ARG]   the button a `press` would click
//   where Type [FIELD VALUE]     the first active Type on a UI rectangle (whose FIELD reads VALUE)
bool ScriptRunner::DoWhere(const std::vector<std::string>& w, const std::string& argText,
                           std::string& error) {
    World& world = engine_.world();
    const std::string asked = w[1] + (argText.empty() ? "" : " " + argText);
    const UiRect* rect = nullptr;
    if (const auto dot = w[1].find('.'); dot != std::string::npos) {
        Button* b = FindButton(world, w[1].substr(0, dot), w[1].substr(dot + 1), ParseArg(argText));
        // A button without a UiRect leaves rect null and ends in the same message as no button at
        // all.
        rect = b ? b->gameObject().GetComponent<UiRect>() : nullptr;
    } else {
        const TypeInfo* info = Types().Find(w[1]);
        if (!info) {
            error = "unknown component type " + w[1];
            return false;
        }
        if (w.size() != 2 && w.size() != 4) {
            error = "usage: where Type.Operation [ARG] | where Type [FIELD VALUE]";
            return false;
        }
        for (const auto& o : world.objects()) {
            // Once rect is set the remaining objects are passed over, so the first match wins.
            if (rect || !o->activeInHierarchy() || o->destroyed()) continue;
            const UiRect* r = o->GetComponent<UiRect>();
            if (!r) continue;
            for (const auto& c : o->components()) {
                if (!info->isInstance(*c) || !c->isActiveAndEnabled()) continue;
                if (w.size() == 4) {
                    const std::string step[1] = {w[2]};
                    const NavResult field = NavigateComponent(c.get(), step);
                    const Value wanted = ParseArg(w[3]);
                    // The wanted value is tried both as parsed and as plain text: for 3, a number
                    // field matches the parsed value and a text field holding "3" matches the
                    // second comparison.
                    if (!field.ok || (field.value != wanted && field.value != Value(w[3])))
                        continue;
                }
                rect = r;
                break;
            }
        }
    }
    if (!rect) {
        error = "where " + asked + ": nothing active and interactable is drawn there";
        return false;
    }
    const App& app = world.app();
    const float scale = Canvas::ScaleFactor(app.screenWidth, app.screenHeight);
    const Vec2 centre = rect->WorldRect().center();
    // UI coordinates grow upwards and window pixels downwards, hence the subtraction from the
    // height. In a window 600 high with a scale of 2, a centre of (100, 50) prints [200,500].
    out_ << asked << " = "
         << Json::array({std::lround(centre.x * scale),
                         std::lround(static_cast<float>(app.screenHeight) - centre.y * scale)})
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
         << '\n';
    return true;
}

bool ScriptRunner::DoGet(const std::string& path, std::string& error) {
    World& world = engine_.world();
    const auto steps = SplitPath(path);
    NavResult r;
    if (steps[0] == "scene") {
        r = value_detail::Leaf(world.activeSceneName(), std::span(steps).subspan(1));
    } else {
        const TypeInfo* info = Types().Find(steps[0]);
        if (!info) {
            error = "unknown component type " + steps[0];
            return false;
        }
        // Inactive objects count too, so a script can read the state of something hidden.
        Component* c = world.FindComponentOfType(*info, true);
        const auto rest = std::span<const std::string>(steps).subspan(1);
        if (c) r = NavigateComponent(c, rest);
        // Static members are the fallback when no component is live or the live one lacks the
        // path, so they can be read in a scene without the type.
        if ((!c || !r.ok) && !rest.empty() && info->navigateStatic) {
            NavResult s = info->navigateStatic(rest);
            // If both lookups fail, the error of the live component is kept; the static one is
            // used only when there is no component.
            if (s.ok || !c) r = s;
        } else if (!c) {
            r = NavResult::Fail("no live " + steps[0]);
        }
    }
    if (!r.ok) {
        error = "get " + path + ": " + r.error;
        return false;
    }
    out_ << path << " = " << ValueText(r.value) << '\n';
    return true;
}

bool ScriptRunner::DoPref(const std::vector<std::string>& w, const std::string& value,
                          std::string& error) {
    Preferences& prefs = engine_.world().prefs();
    if (w.size() == 3 && w[1] == "get") {
        // The store tells ints from texts: ask for each with a fallback that cannot collide.
        if (!prefs.HasKey(w[2])) {
            out_ << w[2] << " = null\n";
            return true;
        }
        // A stored 7 comes back as 7 from both calls, while a text yields the fallbacks 0 and 1.
        // The two differ, so it is printed as a quoted JSON string.
        const int a = prefs.GetInt(w[2], 0), b = prefs.GetInt(w[2], 1);
        if (a == b)
            out_ << w[2] << " = " << a << '\n';
        else
            out_ << w[2] << " = "
                 << Json(prefs.GetString(w[2], ""))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << '\n';
        return true;
    }
    if (w.size() == 3 && w[1] == "has") {
        out_ << w[2] << " = " << (prefs.HasKey(w[2]) ? "true" : "false") << '\n';
        return true;
    }
    // Four words are enough, so "pref set NAME text" stores an empty text; the int form refuses an
    // empty value, because ParseNumber fails on it.
    if (w.size() >= 4 && w[1] == "set" && (w[3] == "int" || w[3] == "text")) {
        // pref set KEY int|text VALUE
        const std::string v = value;
        if (w[3] == "int") {
            double n = 0;
            // The range is tested on the double, before the cast, where an oversized value would
            // be undefined. 1e3 is accepted as 1000; 2.5 and 3e9 are refused.
            if (!ParseNumber(v, n) || n != std::floor(n) || n < -2147483648.0 || n > 2147483647.0) {
                error = "pref set: " + v + " is not an int";
                return false;
            }
            prefs.SetInt(w[2], static_cast<int>(n));
        } else {
            prefs.SetString(w[2], v);
        }
        return true;
    }
    error = "usage: pref get KEY | pref has KEY | pref set KEY int|text VALUE";
    return false;
}

}  // namespace seabed
