// A store file that is not a sound store of ours is kept under another name and replaced.
// (Files that are merely unreadable or unwritable are left alone: permissions_test.cpp.)
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_preferences.hpp"
#include "prefs_fixture.hpp"

namespace seabed::testing_prefs {
namespace {

namespace fs = std::filesystem;

class Corruption : public PrefsFixture {
protected:
    // Main files moved aside, companions (-wal, -shm) not counted.
    std::vector<fs::path> AsideFiles() const {
        // The listing comes in no particular order, so callers may rely on the number of files and
        // their contents but not on their positions.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.corrupt-") && !companion) found.push_back(entry.path());
        }
        return found;
    }

    // The common outcome: one file aside, the move logged with both names, a fresh empty store
    // that keeps what is written to it.
    void ExpectMovedAsideAndFresh() {
        // Opening is what moves the bad file away, so this has to come before the folder is
        // searched.
        auto store = SqlitePreferences::Open(StorePath());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("Coins"));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(StorePath().string()), std::string::npos) << errors_[0];
        // The new name is chosen while the store opens, so the test takes it from the folder and
        // looks for it in the log line.
        EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];

        store->SetInt("Coins", 9);
        // Closes the store first, so that the next Open has to find the value in the file. The
        // error count must stay at one, which shows that the replacement is itself accepted as
        // sound.
        store.reset();
        EXPECT_EQ(SqlitePreferences::Open(StorePath())->GetInt("Coins", 0), 9);
        EXPECT_EQ(errors_.size(), 1u);
    }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy raw bytes and skip no whitespace. A file that can't be opened
    // reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are in
    // the file when the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Must return void for ASSERT_EQ to compile. A failed ASSERT_EQ leaves only this function, not the
// test that called it.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough keys to span several pages, then pages past the first overwritten:
// the header still says "database", only a full check finds the damage.
void MakeDamagedStore(const fs::path& file) {
    {
        // The inner block closes the store before its file is read. When the last connection
        // closes, SQLite folds a write-ahead log back into the main file.
        auto store = SqlitePreferences::Open(file);
        const std::string value(60, 'v');
        // 400 values of 60 bytes are 24,000 bytes before keys and overhead, enough for the four
        // pages of 4096 bytes asserted below.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), value);
    }
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 4096 to 12287, the second and third page. The size check above keeps the
    // loop inside the string, and the first page with the header stays as it was.
    for (size_t i = 4096; i < 3u * 4096u; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    WriteAll(file, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // GoogleTest finds this through the argument type and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedFile : public Corruption, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideAndReplacedByAFreshStore) {
    // The bad file is in place before any store has been opened on this path.
    GetParam().make(StorePath());
    ExpectMovedAsideAndFresh();
}

// The first three files don't hold a full SQLite header; "SQLite format 3" even lacks the zero
// byte that ends the 16-byte signature. The last three are sound databases and are turned down for
// their tables. Names may hold only letters, digits and underscores, since they become part of the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const fs::path& file) { WriteAll(file, std::string(3000, '\x5a')); }},
        DamageCase{"TextFile", [](const fs::path& file) { WriteAll(file, "Coins=100\n"); }},
        DamageCase{"TruncatedHeader",
                   [](const fs::path& file) { WriteAll(file, "SQLite format 3"); }},
        DamageCase{"DamagedPages", MakeDamagedStore},
        DamageCase{"OtherProgramsDatabase",
                   [](const fs::path& file) {
                       Exec(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
                   }},
        DamageCase{"PrefsTableOfWrongShape",
                   [](const fs::path& file) {
                       // The table has the right name but other columns, so looking for the name
                       // alone would not be enough.
                       Exec(file, "CREATE TABLE prefs (key TEXT, number INTEGER, text TEXT)");
                   }},
        DamageCase{"OurTablePlusAnother",
                   [](const fs::path& file) {
                       Exec(file,
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                            "WITHOUT ROWID; CREATE TABLE extra (x)");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(Corruption, KeepsTheDamagedBytesAndItsCompanions) {
    const std::string garbage = "not a database, but the player's only copy";
    WriteAll(StorePath(), garbage);
    // SQLite finds a log by adding -wal to the database's name. One left behind would be paired
    // with the fresh store, and the copy set aside would lose it.
    WriteAll(dir_ / "prefs.db-wal", "wal bytes");
    WriteAll(dir_ / "prefs.db-shm", "shm bytes");

    ExpectMovedAsideAndFresh();
    const fs::path aside = AsideFiles().at(0);
    EXPECT_EQ(ReadAll(aside), garbage);
    // Joins plain strings, because the / operator of a path would start a new path component
    // instead of extending the file name.
    EXPECT_EQ(ReadAll(aside.native() + "-wal"), "wal bytes");
    // The shared-memory index is rebuilt from the log by whoever opens the file, so only its
    // presence matters: left behind, it would belong to the wrong database.
    EXPECT_TRUE(fs::exists(aside.native() + "-shm"));
}

TEST_F(Corruption, JournalWithoutItsDatabaseIsKept) {
    // There is no main file here, only its log, so opening would otherwise create a new database
    // right beside a log that isn't its own.
    WriteAll(dir_ / "prefs.db-wal", "pages of a store that is gone");

    auto store = SqlitePreferences::Open(StorePath());
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Coins", 1);
    std::vector<fs::path> kept;
    // AsideFiles leaves companions out, and a companion is the very thing expected here, so the
    // folder is searched without that filter.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-")) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].string().ends_with("-wal"));
    EXPECT_EQ(ReadAll(kept[0]), "pages of a store that is gone");
    ASSERT_EQ(errors_.size(), 1u);
    // The log line names the main file's new name. Cutting the 4 characters of "-wal" off the kept
    // file gives that name.
    EXPECT_NE(errors_[0].find(kept[0].string().substr(0, kept[0].string().size() - 4)),
              std::string::npos)
        << errors_[0];
}

TEST_F(Corruption, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (const char* content : {"first bad file", "second bad file", "third bad file"}) {
        // The temporary store closes at the end of the statement, so the next line overwrites a
        // file that nobody holds open.
        SqlitePreferences::Open(StorePath())->SetInt("Coins", 1);
        WriteAll(StorePath(), content);
        // Opened just to have the bad file moved. The three rounds follow each other quickly, so a
        // name built from a coarse time alone could repeat.
        SqlitePreferences::Open(StorePath());
    }
    std::vector<std::string> kept;
    for (const auto& file : AsideFiles()) kept.push_back(ReadAll(file));
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre("first bad file", "second bad file",
                                                      "third bad file"));
}

}  // namespace
}  // namespace seabed::testing_prefs
