#pragma once
// The preference store on disk: one SQLite database in WAL mode with one row per key. Every
// write is its own transaction, synced before the call returns, so an acknowledged value
// survives the process being killed or the machine losing power.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace seabed {

class SqlitePreferences final : public Preferences {
public:
    // Opens the store at `file`, creating its folder and the database as needed. A file that is
    // not a sound store of ours is moved aside (kept under "<file>.corrupt-<time>") and a fresh
    // store is started in its place. When no file can be used at all, the store keeps values in
    // memory until exit and says so in the log: the game always gets a working store.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;
    ~SqlitePreferences() override;

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;

    // False when Open fell back to memory and nothing will outlast the process.
    bool IsPersistent() const { return !file_.empty(); }
    // The database file in use; empty for a store in memory.
    const std::filesystem::path& File() const { return file_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferences(Db db, std::filesystem::path file);
    static std::unique_ptr<SqlitePreferences> OpenInMemory();
    // Prepares the statements kept for the store's lifetime; false (logged) if one fails.
    bool PrepareStatements();
    void Write(sqlite3_stmt* statement, std::string_view key);
    void LogFailure(const char* action, std::string_view key) const;

    // Statements are shared by every call, and the game may touch the store from a loading
    // thread as well as the main one.
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement exists_;
};

}  // namespace seabed
