// Formatted log text and the level filter.
#include "platform/log.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "platform/text_format.hpp"

namespace seabed {
namespace {

// Doubled braces print as single ones, a placeholder without a value stays in the text, and a
// value without a placeholder is dropped. A null C string prints as "(null)" instead of being
// read.
TEST(Format, PutsEachValueInItsPlaceholder) {
    EXPECT_EQ(Format("lap {} of {}", 2, 3u), "lap 2 of 3");
    EXPECT_EQ(Format("{} {} {} {}", std::string("a"), "b", 'c', true), "a b c true");
    EXPECT_EQ(Format("{} {} {}", 0.5f, 1e21, -2.0), "0.5 1e+21 -2");
    EXPECT_EQ(Format("{{json}} {}", 1), "{json} 1");
    EXPECT_EQ(Format("too few {} {}", 1), "too few 1 {}");
    EXPECT_EQ(Format("too many {}", 1, 2), "too many 1");
    EXPECT_EQ(Format("{}", static_cast<const char*>(nullptr)), "(null)");
}

TEST(Format, ShortestTextWritesWhatToCharsWrites) {
    // Includes negative zero, the smallest and largest doubles, values that need 17 digits, and
    // sizes on both sides of the switch to exponent form.
    for (const double x : {0.0, -0.0, 0.5, 0.1, 1.0 / 3, 100.0, 123456.0, 1e16, 1e21, 1e-5, 1e-4,
                           2.5e-7, -2.0, 3.14159, 1e300, 5e-324, 1.7976931348623157e308,
                           123456789012345678.0, 0.30000000000000004}) {
        char buffer[32];
        // to_chars writes no terminating zero, so the text is taken up to result.ptr. The longest
        // shortest form of a double has 24 characters and fits the buffer.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        EXPECT_EQ(format_detail::ShortestText(x), std::string(buffer, result.ptr)) << x;
    }
}

TEST(Log, DropsLinesBelowTheLevelAndWritesTextWithoutValuesAsItIs) {
    std::vector<std::string> lines;
    log::SetQuiet(true);
    // The sink holds a reference to the local list, so it has to be cleared before this test
    // returns.
    log::SetSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    log::SetLevel(log::Level::Warning);
    log::Error("e {}", 1);
    log::Warning("w");
    log::Info("i");
    log::Debug("d {}", 2);
    log::SetLevel(log::Level::Debug);
    // Without values the text is not parsed for placeholders, so single braces pass through.
    log::Debug("{not a placeholder}");
    // Level, sink and quiet flag are shared by the whole program, so they are set back for the
    // tests that follow.
    log::SetLevel(log::Level::Info);
    log::SetSink({});
    log::SetQuiet(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"e 1", "w", "{not a placeholder}"}));
}

TEST(Log, LevelNames) {
    const std::pair<const char*, log::Level> names[] = {{"error", log::Level::Error},
                                                        {"warning", log::Level::Warning},
                                                        {"info", log::Level::Info},
                                                        {"debug", log::Level::Debug}};
    for (const auto& [name, expected] : names) {
        log::Level level = log::Level::Info;
        EXPECT_TRUE(log::ParseLevel(name, level)) << name;
        EXPECT_EQ(level, expected) << name;
    }
    log::Level level = log::Level::Info;
    // An unknown name is reported by the return value.
    EXPECT_FALSE(log::ParseLevel("verbose", level));
    EXPECT_FALSE(log::ParseLevel("", level));
}

}  // namespace
}  // namespace seabed
