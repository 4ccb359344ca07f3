#pragma once
// The preference store on disk: one SQLite database in WAL mode with one row per key. Every
// write is its own transaction, synced before the call returns, so an acknowledged value
// survives the process being killed or the machine losing power.
#include <atomic>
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
    // Opens the store at `file`, creating its folder and the database as needed. Only a file
    // SQLite reports as not a database or as damaged (or a database of another layout) is moved
    // aside (kept under "<file>.corrupt-<time>") and replaced by a fresh store. A file the game
    // may read but not write is never touched: its values are copied into memory and the game
    // plays on from them. When no file can be used at all, the store starts empty in memory.
    // Either way SaveProblem() says that progress can't be saved: the game always gets a
    // working store.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;
    ~SqlitePreferences() override;

    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    std::string_view SaveProblem() const override;

    // False when Open fell back to memory (empty, or a copy of a read-only file) and nothing
    // will outlast the process.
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

    // What the player is told while progress isn't kept; the words are in SaveProblem().
    enum class Problem : int { None, NoFile, ReadOnly, DiskFull, WriteFailed };

    SqlitePreferences(Db db, std::filesystem::path file);
    static std::unique_ptr<SqlitePreferences> OpenInMemory(Problem why);
    // The values of a file that can be read but not written, in a store in memory; null when
    // the file can't even be read.
    static std::unique_ptr<SqlitePreferences> OpenReadOnlyCopy(const std::filesystem::path& file,
                                                               Problem why);
    bool CopyValuesFrom(sqlite3* source);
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
    // Read by the renderer every frame, set by whichever thread saw the trouble.
    std::atomic<Problem> problem_{Problem::None};
    // One log line for a run of failed writes, not one per coin picked up.
    bool writeFailureLogged_ = false;
};

}  // namespace seabed
