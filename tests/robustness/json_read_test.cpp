// Bounded parsing and checked reads of JSON from outside the code.
#include "platform/json_read.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "outside/remote/local_remote_config.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

TEST(JsonRead, RefusesWhatIsBeyondItsLimits) {
    struct Case {
        std::string text;
        const char* error;
    };
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    std::string deepest;
    for (int i = 0; i < 100000; ++i) deepest += "{\"a\":";
    std::string longText(JsonLimits::kMaxStringBytes + 3, 'x');
    longText.front() = longText.back() = '"';
    std::string many = "[";
    for (std::size_t i = 0; i <= JsonLimits::kMaxItems; ++i) many += i ? ",0" : "0";
    many += "]";
    for (const Case& c :
         {Case{deep, "nested deeper than 64 levels"}, Case{deepest, "nested deeper than 64 levels"},
          Case{"{\"k\": " + longText + "}", "a text longer than"},
          Case{"{" + longText + ": 1}", "a text longer than"},
          Case{many, "more than 100000 entries"}, Case{"{\"a\": }", "not valid JSON"}}) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_TRUE(ParseJsonBounded(c.text, error).is_discarded());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Content files read straight into Values refuse the same, with the same words.
        EXPECT_TRUE(ParseValueBounded(c.text, error).IsNull());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    const std::string fits = std::string(64, '[') + std::string(64, ']');
    EXPECT_FALSE(ParseJsonBounded(fits, error).is_discarded()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(ParseValueBounded(fits, error).IsList());
    EXPECT_TRUE(error.empty()) << error;
}

// A content file read straight into a Value is the Value of its parsed document: the same
// kinds of numbers, the keys in the same (sorted) order, the last of a repeated key.
TEST(JsonRead, ValueReadStraightFromTextEqualsTheDocumentsValue) {
    for (const char* text :
         {R"({"b": 1, "a": [true, null, -3, 18446744073709551615, 2.5e-3, "t\u00e9"]})",
          R"({"z": {"y": 1, "x": {}}, "m": [], "a": {"k": 1, "k": 2, "j": 0, "k": 3}})",
          R"({"components": [{"type": "Transform", "localPosition": [0, 1.5, -2]}]})",
          R"([1, [2, [3, {"": ""}]]])", R"("just a text")", "  42  ", "{}"}) {
        SCOPED_TRACE(text);
        std::string jsonError, valueError;
        const Value expected = ValueFromJson(ParseJsonBounded(text, jsonError));
        const Value read = ParseValueBounded(text, valueError);
        ASSERT_TRUE(jsonError.empty() && valueError.empty()) << jsonError << valueError;
        EXPECT_EQ(read, expected);
        EXPECT_EQ(ValueText(read), ValueText(expected));  // entries in the same order too
    }
    std::string error;
    EXPECT_TRUE(ParseValueBounded("{\"a\": 1} trailing", error).IsNull());
    EXPECT_EQ(error, "not valid JSON");
}

// The reader content goes through takes and refuses exactly what the document parser does, with
// the same error, and reads the same Value: numbers at the edges of their kinds, every escape,
// well-formed and broken UTF-8, a byte order mark, and the ways a text can be cut short.
TEST(JsonRead, ValueReaderAgreesWithTheDocumentParserAtTheEdges) {
    // A list of floats, and a record longer than the short ones, its keys out of order and
    // some repeated.
    std::string many = "[", unsortedRecord = "{";
    for (int i = 0; i < 40; ++i) {
        many += (i ? ", " : "") + std::to_string(i * 7919 % 1000) + ".25";
        unsortedRecord +=
            (i ? ", \"k" : "\"k") + std::to_string(i * 7 % 23) + "\": " + std::to_string(i);
    }
    many += "]";
    unsortedRecord += "}";
    const std::string cases[] = {
        "0", "-0", "-0.0", "1e5", "1E+5", "2.5e-3", "0.1", "123456789.123456789e-3",
        "18446744073709551615", "18446744073709551616", "9223372036854775807",
        "-9223372036854775808", "-9223372036854775809", "99999999999999999999999", "1e400",
        "-1e400", "1e-400", "4.9e-324", R"("\u00e9\ud83d\ude00\/\b\f\n\r\t\"\\")",
        "\"\xC3\xA9\xF0\x9F\x98\x80\x7F\"", R"("\u0000")", R"("\uD834\uDD1E")",
        "\xEF\xBB\xBF{\"a\": 1}", " \t\r\n[ 1 , {} , [] ] ", R"({"b": 1, "a": 2, "b": 3})", many,
        unsortedRecord, R"({"": {"": [""]}})",
        // refused
        "", " ", "01", "-01", "1.", ".5", "-", "+1", "1e", "1e+", "1.e5", "[1,]", "[,1]",
        R"({"a": 1,})", R"({"a" 1})", "{1: 2}", "[", "]", "{", "}", "[1 2]", "{} {}", "\"abc",
        R"("\x")", R"("\u12")", R"("\u12G4")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")",
        R"("\ud800x")", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
        "\"\xF0\x80\x80\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xC3\"",
        "\"\xE2\x82\"", "\"\x80\"", "\"\x01\"", "\"tab\there\"", "tru", "nul", "True", "NaN",
        "Infinity", "\xEF\xBB{}", "\xEF{}", "//c\n{}", std::string("[1]\0 x", 6),
        std::string("[1,\0]", 5), std::string("\"a\0b\"", 5), std::string("\0", 1)};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string jsonError, valueError;
        const Json doc = ParseJsonBounded(text, jsonError);
        const Value read = ParseValueBounded(text, valueError);
        EXPECT_EQ(valueError, jsonError);
        if (!jsonError.empty()) {
            EXPECT_TRUE(read.IsNull());
            continue;
        }
        const Value expected = ValueFromJson(doc);
        EXPECT_EQ(read.kind(), expected.kind());
        EXPECT_EQ(read, expected);
        EXPECT_EQ(ValueText(read), ValueText(expected));
    }
}

// A value built in code can be deeper than any file may be: the excerpt still costs no stack.
TEST(JsonRead, ExcerptOfADeepValueIsShortAndNeedsNoRecursion) {
    Json root = Json::array();
    Json* level = &root;
    for (int i = 0; i < 200000; ++i) {
        level->push_back(Json::array());
        level = &level->back();
    }
    const std::string excerpt = JsonExcerpt(root);
    EXPECT_EQ(excerpt, std::string(JsonLimits::kExcerptChars, '[') + "...");
    EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a": [1, "x"], "b": null})")),
              R"({"a":[1,"x"],"b":null})");
}

TEST(JsonRead, NumbersConvertOnlyWhenTheyFit) {
    int i = 7;
    EXPECT_FALSE(JsonToInteger(Json(4294967301ull), i));
    EXPECT_FALSE(JsonToInteger(Json(-4294967296ll), i));
    EXPECT_FALSE(JsonToInteger(Json(1.5), i));
    EXPECT_FALSE(JsonToInteger(Json("3"), i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(JsonToInteger(Json(INT_MIN), i));
    EXPECT_EQ(i, INT_MIN);
    float f = 2;
    EXPECT_FALSE(JsonToFloat(Json(1e300), f));
    EXPECT_FALSE(JsonToFloat(Json(-1e39), f));
    EXPECT_FALSE(JsonToFloat(Json(true), f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(JsonToFloat(Json(12), f));
    EXPECT_EQ(f, 12.0f);
}

TEST(RemoteConfig, ValuesThatDontFitReadAsTheirDefault) {
    log::SetQuiet(true);
    LocalRemoteConfig remote(Json{{"AdPriority0", 4294967299ull}, {"scale", 1e300}}, nullptr);
    EXPECT_EQ(remote.GetInt("AdPriority0", 0), 0);
    EXPECT_EQ(remote.GetFloat("scale", 1.0f), 1.0f);
    log::SetQuiet(false);
}

}  // namespace
}  // namespace seabed
