// Behaviour every preference store shares, checked on the memory store and on the file store.
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/memory_preferences.hpp"
#include "engine/prefs/sqlite_preferences.hpp"
#include "prefs_fixture.hpp"

namespace seabed::testing_prefs {
namespace {

using namespace std::string_literals;

// One store under test: a name for the test listing and a factory that gets the file path. PrintTo
// makes gtest show that name when a case fails instead of the raw bytes of the struct.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Preferences>(const std::filesystem::path&)> make;
    friend void PrintTo(const StoreKind& c, std::ostream* out) { *out << c.name; }
};

class PreferencesContract : public PrefsFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    // The base SetUp has to run first: StorePath() is built from the folder it creates, and errors
    // logged while the store opens are recorded only once its sink is in place.
    void SetUp() override {
        PrefsFixture::SetUp();
        store_ = GetParam().make(StorePath());
    }
    // Lives until the fixture is destroyed, which is after TearDown has removed the folder and the
    // log sink.
    std::unique_ptr<Preferences> store_;
};

TEST_P(PreferencesContract, IntsRoundTrip) {
    // The two ends of the int range, plus 0 and -1, which a store could mistake for "absent". All
    // are written before the first is read, so a key that overwrote another would show up. The
    // fallback 12345 is none of the values, so a lost key can't pass.
    const std::pair<const char*, int> cases[] = {
        {"Coins", 0}, {"Mode", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"Achievement2Claimed", 1}};
    for (const auto& [key, value] : cases) store_->SetInt(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(store_->GetInt(key, 12345), value) << key;
        EXPECT_TRUE(store_->HasKey(key)) << key;
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_P(PreferencesContract, StringsRoundTripByteForByte) {
    // The s suffix keeps all three bytes of "a\0b"; a plain literal would end at the nul and test
    // just "a". The quotes would break a statement pasted together from keys and values. An empty
    // text must come back as empty, not as the fallback, and an empty key counts as a key like the
    // others.
    const std::pair<std::string, std::string> cases[] = {
        {"LastSavedTime", "2024-03-01 14:05:09"},   {"empty", ""},
        {"utf8", "Fahrzeug \xc3\xa4 \xe2\x82\xac"}, {"nul", "a\0b"s},
        {"quote'key", "'); DROP TABLE prefs; --"},  {"", "empty key"},
    };
    for (const auto& [key, value] : cases) store_->SetString(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(store_->GetString(key, "fallback"), value) << key;
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_P(PreferencesContract, AbsentKeysReadAsFallback) {
    EXPECT_FALSE(store_->HasKey("Coins"));
    // Without a fallback argument an absent int reads as 0.
    EXPECT_EQ(store_->GetInt("Coins"), 0);
    EXPECT_EQ(store_->GetInt("QualityLevel", 2), 2);
    EXPECT_EQ(store_->GetString("LastSavedTime", "never"), "never");
}

TEST_P(PreferencesContract, WrongTypeReadsAsFallback) {
    store_->SetInt("number", 7);
    store_->SetString("text", "7");
    // A numeric-looking text stays a text; it must not be read back as an int.
    store_->SetString("digits", "42");
    EXPECT_EQ(store_->GetString("number", "fb"), "fb");
    EXPECT_EQ(store_->GetInt("text", -5), -5);
    EXPECT_EQ(store_->GetInt("digits", -5), -5);
    EXPECT_EQ(store_->GetString("digits", "fb"), "42");
    // HasKey looks at the key alone, so it holds even where a read of the other type gives the
    // fallback.
    EXPECT_TRUE(store_->HasKey("number"));
    EXPECT_TRUE(store_->HasKey("text"));
}

// A key holds one value of one type: after the switch to text the old 2 must be gone, and after
// the switch back so must the text.
TEST_P(PreferencesContract, LaterWriteReplacesValueAndType) {
    store_->SetInt("a", 1);
    store_->SetInt("a", 2);
    EXPECT_EQ(store_->GetInt("a", 0), 2);
    store_->SetString("a", "now text");
    EXPECT_EQ(store_->GetInt("a", -1), -1);
    EXPECT_EQ(store_->GetString("a", ""), "now text");
    store_->SetInt("a", 3);
    EXPECT_EQ(store_->GetInt("a", 0), 3);
    EXPECT_EQ(store_->GetString("a", "fb"), "fb");
}

TEST_P(PreferencesContract, KeysAreExactAndCaseSensitive) {
    store_->SetInt("Coins", 50);
    EXPECT_FALSE(store_->HasKey("coins"));
    EXPECT_FALSE(store_->HasKey("Coins "));
    EXPECT_FALSE(store_->HasKey("Coin"));
    // A lookup done with SQL's LIKE would match "Coins" here, and for "coins" above as well.
    EXPECT_FALSE(store_->HasKey("%"));
}

// The last argument names the cases, giving tests such as
// Stores/PreferencesContract.IntsRoundTrip/Sqlite. The names must therefore be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<Preferences> {
                                    return std::make_unique<MemoryPreferences>();
                                }},
                      StoreKind{
                          "Sqlite",
                          [](const std::filesystem::path& file) -> std::unique_ptr<Preferences> {
                              return SqlitePreferences::Open(file);
                          }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace seabed::testing_prefs
