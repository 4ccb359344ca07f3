/*
 * Runs script text handed over by the page, line by line, between the page's animation frames.
 * Submit splits the text into a queue, BeforeFrame drains the queue until a line has to wait, and
 * AfterFrame counts the wait down and completes the line that caused it. Answers gather in two
 * string streams shared by all submissions and go back to the page when one ends. No line runs
 * until Attach has supplied the runner and the world.
 */
#include "engine/web/page_harness.hpp"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "engine/harness/script_runner.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

// The harness that seabed_harness_submit talks to: the newest one constructed, or null when there
// is none.
PageHarness* active = nullptr;

EM_JS(void, ReplyToPage, (int id, const char* out, const char* err, int status), {
    if (Module.seabedHarness)
        Module.seabedHarness.reply(id, UTF8ToString(out), UTF8ToString(err), status);
});

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A number the way the runner accepts it: the whole word, finite and not negative.
bool WaitAmount(const std::string& word, double& out) {
    // strtod leaves `end` at the first character it did not read, so "10x" fails at the 'x' and a
    // word without a number fails because `end` never moved.
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(out) && out >= 0;
}

}  // namespace

PageHarness::PageHarness() { active = this; }

PageHarness::~PageHarness() {
    // A newer harness may have taken the pointer over; it must stay reachable when this one goes.
    if (active == this) active = nullptr;
}

void PageHarness::Submit(int id, const std::string& script) {
    std::istringstream in(script);
    int number = 0;
    const std::size_t first = lines_.size();
    for (std::string text; std::getline(in, text);) lines_.push_back({id, ++number, text, false});
    // An empty script queues no line that could carry the `last` mark, so it has to be answered
    // here.
    if (lines_.size() == first) {
        Finish(id, 0);
        return;
    }
    lines_.back().last = true;
}

void PageHarness::BeforeFrame() {
    while (!waiting() && !lines_.empty() && runner_ != nullptr) {
        Line line = std::move(lines_.front());
        lines_.pop_front();
        const std::vector<std::string> words = Words(line.text);
        double amount = 0;
        if (words.size() == 2 && (words[0] == "frames" || words[0] == "seconds") &&
            WaitAmount(words[1], amount)) {
            if (words[0] == "frames")
                framesToWait_ = static_cast<long>(amount);
            else
                waitUntil_ = emscripten_get_now() + amount * 1000.0;
            // `frames 0` (or 0.5, cut to 0) sets no wait, so the line is done at once and the loop
            // goes on.
            if (waiting()) {
                waitingFor_ = line;
                continue;
            }
        } else if (words.size() == 3 && words[0] == "key" && words[1] == "tap") {
            // Held for one page frame, as a tap in the desktop harness is held for one frame.
            if (!runner_->Execute("key down " + words[2], line.number)) {
                Fail(line.submission);
                continue;
            }
            // The release is kept for AfterFrame, which runs it once the one-frame wait has
            // dropped to 0.
            releaseAfterWait_ = "key up " + words[2];
            framesToWait_ = 1;
            waitingFor_ = line;
            continue;
        } else if (!runner_->Execute(line.text, line.number)) {
            Fail(line.submission);
            continue;
        }
        if (line.last) Finish(line.submission, 0);
    }
    if (runner_ != nullptr) runner_->stats().BeginFrame();
}

void PageHarness::AfterFrame() {
    if (runner_ == nullptr) return;
    runner_->stats().EndFrame(world_->time().unscaledTime);
    if (framesToWait_ > 0) --framesToWait_;
    if (waitUntil_ > 0 && emscripten_get_now() >= waitUntil_) waitUntil_ = 0;
    if (waitingFor_ && !waiting()) {
        // Copied because the reset destroys the stored line while its number and `last` mark are
        // still needed.
        const Line line = *waitingFor_;
        waitingFor_.reset();
        if (!releaseAfterWait_.empty()) {
            runner_->Execute(releaseAfterWait_, line.number);
            releaseAfterWait_.clear();
        }
        if (line.last) Finish(line.submission, 0);
    }
}

void PageHarness::Fail(int submission) {
    // The rest of a failed submission is not run, as a script stops at its first error.
    while (!lines_.empty() && lines_.front().submission == submission) lines_.pop_front();
    Finish(submission, 3);
}

// The texts are copied before the streams are emptied: the pointers must last through the reply,
// and the next submission must start with no old answers.
void PageHarness::Finish(int submission, int status) {
    const std::string out = out_.str(), err = err_.str();
    out_.str({});
    err_.str({});
    ReplyToPage(submission, out.c_str(), err.c_str(), status);
}

}  // namespace seabed

// The page's side: Module.seabedHarness.run(text) in web/shell.js.
extern "C" EMSCRIPTEN_KEEPALIVE void seabed_harness_submit(int id, const char* script) {
    if (seabed::active != nullptr) {
        seabed::active->Submit(id, script);
        return;
    }
    seabed::ReplyToPage(id, "", "the harness is off: open the page with ?harness\n", 3);
}
