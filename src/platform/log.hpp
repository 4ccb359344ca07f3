#pragma once
// The engine log: text lines at four levels. Everything the game reports goes here; the
// headless harness echoes lines to standard output as "log: TEXT", "warning: TEXT" and
// "error: TEXT". Lines below the chosen level (Info unless --log-level or SEABED_LOG_LEVEL say
// otherwise) are dropped before they are formatted.
//   log::Info("track: {} waypoints in {} ms", count, ms);
#include <functional>
#include <string_view>

#include "platform/text_format.hpp"

namespace seabed::log {

// Most to least severe: Error (something failed), Warning (a fallback was taken), Info (what
// a player or tester wants to follow), Debug (the services' chatter).
enum class Level { Error, Warning, Info, Debug };

void SetLevel(Level level);
Level CurrentLevel();
inline bool Enabled(Level level) { return level <= CurrentLevel(); }
// "error", "warning", "info" or "debug"; false for anything else.
bool ParseLevel(std::string_view name, Level& level);

void Write(Level level, std::string_view text);

// With values, the text is a Format() pattern; without, it is written as it is.
template <class... Args>
void Emit(Level level, std::string_view text, const Args&... args) {
    if (!Enabled(level)) return;
    if constexpr (sizeof...(Args) == 0)
        Write(level, text);
    else
        Write(level, Format(text, args...));
}
template <class... Args>
void Error(std::string_view text, const Args&... args) {
    Emit(Level::Error, text, args...);
}
template <class... Args>
void Warning(std::string_view text, const Args&... args) {
    Emit(Level::Warning, text, args...);
}
template <class... Args>
void Info(std::string_view text, const Args&... args) {
    Emit(Level::Info, text, args...);
}
template <class... Args>
void Debug(std::string_view text, const Args&... args) {
    Emit(Level::Debug, text, args...);
}

// Receives every line that passes the level after it is written to standard error. One sink at
// a time; pass an empty function to remove it.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);

// Quiet mode keeps lines off standard error (tests, benchmarks); the sink still sees them.
void SetQuiet(bool quiet);

}  // namespace seabed::log
