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
