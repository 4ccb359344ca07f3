#pragma once
// The engine log: plain text lines at two levels. Everything the game reports goes here; the
// headless harness echoes lines to standard output as "log: TEXT" / "error: TEXT".
#include <functional>
#include <string_view>

namespace seabed::log {

enum class Level { Normal, Error };

void Info(std::string_view text);
void Error(std::string_view text);

// Receives every line after it is written to standard error. One sink at a time; pass an
// empty function to remove it.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);

// Quiet mode keeps lines off standard error (tests, benchmarks); the sink still sees them.
void SetQuiet(bool quiet);

}  // namespace seabed::log
