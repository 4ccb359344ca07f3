#include "platform/log.hpp"

#include <cstdio>
#include <utility>

namespace seabed::log {
namespace {
Sink g_sink;
bool g_quiet = false;

void Write(Level level, std::string_view text) {
    if (!g_quiet) {
        std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
    if (g_sink) g_sink(level, text);
}
}  // namespace

void Info(std::string_view text) { Write(Level::Normal, text); }
void Error(std::string_view text) { Write(Level::Error, text); }
void SetSink(Sink sink) { g_sink = std::move(sink); }
void SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace seabed::log
