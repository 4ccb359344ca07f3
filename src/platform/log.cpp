/*
 * Filters each line by an atomic level, prints it to standard error with a severity prefix unless
 * quiet, and last hands the text, without the prefix, to the sink if one is set.
 */
#include "platform/log.hpp"

#include <atomic>
#include <cstdio>
#include <utility>

namespace seabed::log {
namespace {
Sink g_sink;
bool g_quiet = false;
// Read on the audio and network threads too.
std::atomic<Level> g_level{Level::Info};

const char* Prefix(Level level) {
    switch (level) {
        case Level::Error:
            return "error: ";
        case Level::Warning:
            return "warning: ";
        case Level::Info:
            return "";
        case Level::Debug:
            return "debug: ";
    }
    return "";
}
}  // namespace

void SetLevel(Level level) { g_level = level; }
Level CurrentLevel() { return g_level; }

// Matches exactly, case included: "Debug" returns false and leaves level as it was, so a default
// the caller put there survives.
bool ParseLevel(std::string_view name, Level& level) {
    static constexpr std::pair<std::string_view, Level> kNames[] = {
        {"error", Level::Error},
        {"warning", Level::Warning},
        {"info", Level::Info},
        {"debug", Level::Debug},
    };
    for (const auto& [n, l] : kNames) {
        if (n == name) {
            level = l;
            return true;
        }
    }
    return false;
}

void Write(Level level, std::string_view text) {
    if (!Enabled(level)) return;
    if (!g_quiet) {
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (g_sink) g_sink(level, text);
}

void SetSink(Sink sink) { g_sink = std::move(sink); }
void SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace seabed::log
