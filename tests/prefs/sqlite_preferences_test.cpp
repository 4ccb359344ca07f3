// The file store: what it keeps across runs, how it sets the database up, and its last resort.
#include "engine/prefs/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <fstream>
#include <string>

#include "prefs_fixture.hpp"

namespace seabed::testing_prefs {
namespace {

using SqliteStore = PrefsFixture;

// Runs SQL on the store's file through a connection of its own, as another program would.
std::string QueryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SqliteStore, ReopenKeepsValuesAndTypes) {
    {
        auto store = SqlitePreferences::Open(StorePath());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), StorePath());
        store->SetInt("Coins", 250);
        store->SetString("LastSavedTime", "2024-03-01 14:05:09");
        store->SetString("digits", "17");
        store->SetInt("Coins", 300);
    }
    auto store = SqlitePreferences::Open(StorePath());
    EXPECT_EQ(store->GetInt("Coins", 0), 300);
    EXPECT_EQ(store->GetString("LastSavedTime", ""), "2024-03-01 14:05:09");
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    EXPECT_EQ(store->GetString("digits", ""), "17");
    EXPECT_FALSE(store->HasKey("Mode"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SqliteStore, CreatesMissingFoldersAndUsesWriteAheadLog) {
    const auto file = dir_ / "a" / "b" / "prefs.db";
    auto store = SqlitePreferences::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Mode", 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(file, "SELECT typeof(value) FROM prefs WHERE key = 'Mode'"), "integer");
    EXPECT_TRUE(errors_.empty());
}

// Values another program could have left in the file read as absent, not as garbage.
TEST_F(SqliteStore, ForeignValuesReadAsFallback) {
    SqlitePreferences::Open(StorePath());
    Exec(StorePath(),
         "INSERT INTO prefs VALUES ('wide', 5000000000), ('real', 1.5), ('blob', x'0102')");
    auto store = SqlitePreferences::Open(StorePath());
    for (const char* key : {"wide", "real", "blob"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -7), -7) << key;
        EXPECT_EQ(store->GetString(key, "fb"), "fb") << key;
    }
}

TEST_F(SqliteStore, UnusableFolderFallsBackToMemory) {
    // A regular file where the folder should be: no store can be created below it.
    std::ofstream(dir_ / "blocker") << "x";
    auto store = SqlitePreferences::Open(dir_ / "blocker" / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.front().find("blocker"), std::string::npos) << errors_.front();

    // The session still works; only nothing outlasts it.
    store->SetInt("Coins", 50);
    store->SetString("LastSavedTime", "now");
    EXPECT_EQ(store->GetInt("Coins", 0), 50);
    EXPECT_EQ(store->GetString("LastSavedTime", ""), "now");
    EXPECT_EQ(std::filesystem::file_size(dir_ / "blocker"), 1u);
}

}  // namespace
}  // namespace seabed::testing_prefs
