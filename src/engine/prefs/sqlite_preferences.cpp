#include "engine/prefs/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/prefs/store_quarantine.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

namespace fs = std::filesystem;

// A column with no declared type keeps each value exactly as bound, so typeof tells an int
// from a text ("42" stays a text). WITHOUT ROWID: the key is the only index the table needs.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
// Bumped when the table changes shape, so a later build can tell which layout it opened.
constexpr int kSchemaVersion = 1;
// A short log: appending to a growing file costs about twice a synced overwrite of the
// log's start, which becomes possible after each checkpoint. Measured on ext4, 64 pages beat
// both the default 1000 (every session begins with a long run of appends) and shorter logs
// (checkpoints, three more syncs each, become frequent).
constexpr int kCheckpointPages = 64;
// Long enough to ride out another process checkpointing the same file.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict {
    Usable,
    Damaged,      // not a database, damaged, or not ours: move it aside and start again
    Unwritable,   // readable perhaps, but not by a writer: play on from a copy, leave the file
    Unavailable,  // a passing trouble (locked, out of memory, I/O): leave the file alone
};

struct Outcome {
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

// Only SQLite's own word that the bytes are not a (sound) database sends a file aside; a
// permission or open error says nothing about what the file holds.
Outcome Failed(sqlite3* db, int rc, std::string_view during) {
    std::string reason =
        std::string(during) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {Verdict::Damaged, std::move(reason)};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return {Verdict::Unwritable, std::move(reason)};
        default:
            return {Verdict::Unavailable, std::move(reason)};
    }
}

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TempStatement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Text longer than an int can count would be misread as NUL-terminated, so it binds as NULL
// instead and the NOT NULL column turns the write into a logged failure.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        sqlite3_bind_null(statement, index);
        return;
    }
    // An empty string_view may carry a null pointer, which would bind SQL NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Binds the key as parameter 1 and leaves the statement reset with no bindings, so no read
// transaction stays open between calls and no pointer into the caller's key is kept.
class StatementUse {
public:
    StatementUse(sqlite3_stmt* statement, std::string_view key) : statement_(statement) {
        BindText(statement_, 1, key);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    sqlite3_stmt* statement_;
};

// Runs a statement without results, or with results we only need to succeed.
Outcome Execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, sql);
    return {};
}

// quick_check reads every page, so a damaged tree is found now rather than at the first
// unlucky read in the middle of a race.
Outcome CheckPages(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    TempStatement statement(raw);
    if (rc != SQLITE_OK) return Failed(db, rc, "reading the file");
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return Failed(db, rc, "checking the file");
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const std::string result = first != nullptr ? first : "";
    if (result != "ok") return {Verdict::Damaged, "integrity check failed: " + result};
    return {};
}

struct SchemaState {
    Outcome outcome;
    bool empty = false;
};

// Ours means exactly one object, the prefs table, with exactly our two columns. Anything else
// (another program's database, a table of the wrong shape, extra triggers) is not touched.
SchemaState CheckSchema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &raw, nullptr);
    TempStatement objects(raw);
    if (rc != SQLITE_OK) return {Failed(db, rc, "reading the schema")};
    int count = 0;
    bool has_table = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        ++count;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
        has_table =
            has_table || (type != nullptr && name != nullptr && std::string_view(type) == "table" &&
                          std::string_view(name) == "prefs");
    }
    if (rc != SQLITE_DONE) return {Failed(db, rc, "reading the schema")};
    if (count == 0) return {{}, true};
    if (count != 1 || !has_table) return {{Verdict::Damaged, "not a preference store"}};

    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &raw,
                            nullptr);
    TempStatement columns(raw);
    if (rc != SQLITE_OK) return {Failed(db, rc, "reading the schema")};
    std::string shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        shape += std::string(name != nullptr ? name : "") + ":" + (type != nullptr ? type : "") +
                 ":" + std::to_string(sqlite3_column_int(columns.get(), 2)) + ";";
    }
    if (rc != SQLITE_DONE) return {Failed(db, rc, "reading the schema")};
    if (shape != "key:TEXT:1;value::0;") {
        return {{Verdict::Damaged, "the prefs table has an unexpected layout"}};
    }
    return {};
}

// Puts a freshly opened connection into the state the store relies on, checking on the way that
// the database is one of ours.
Outcome SetUp(sqlite3* db, bool on_disk) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A damaged or hostile file must not be able to switch on schema writes or run functions.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Verdict::Unwritable, "the file cannot be written"};
    }
    if (Outcome pages = CheckPages(db); pages.verdict != Verdict::Usable) return pages;
    SchemaState schema = CheckSchema(db);
    if (schema.outcome.verdict != Verdict::Usable) return schema.outcome;

    if (on_disk) {
        // WAL commits append to one file and sync it once; FULL makes that sync happen before
        // each commit returns, which is what makes an acknowledged write durable.
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
        TempStatement mode(raw);
        if (rc != SQLITE_OK) return Failed(db, rc, "choosing the journal");
        rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return Failed(db, rc, "choosing the journal");
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (name == nullptr || std::string_view(name) != "wal") {
            // Rollback journaling with FULL sync is slower but just as durable.
            log::Info("preferences: write-ahead log unavailable, using journal {}",
                      (name != nullptr ? name : "?"));
        }
    }
    const std::string sync =
        "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages);
    if (Outcome synced = Execute(db, sync.c_str()); synced.verdict != Verdict::Usable) {
        return synced;
    }
    if (schema.empty) {
        // One transaction, so a crash here leaves either no table or the finished one.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   "; COMMIT;";
        if (Outcome made = Execute(db, create.c_str()); made.verdict != Verdict::Usable) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return made;
        }
    }
    return {};
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

// A URI that names exactly `file` whatever its characters: everything but plain path
// characters is percent-encoded, so a '?' or '#' in a folder name can't add parameters.
std::string FileUri(const fs::path& file, std::string_view parameters) {
    std::string uri = "file:";
    const std::string path = fs::absolute(file).string();
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '-' || c == '_';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += parameters;
    return uri;
}

}  // namespace

void SqlitePreferences::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferences::SqlitePreferences(Db db, fs::path file)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        if (Exists(file)) {
            // A folder we may not write can still hold a file we may read.
            if (auto copy = OpenReadOnlyCopy(file, Problem::ReadOnly)) {
                log::Error(
                    "preferences: could not create the folder {}: {}; playing on from the values "
                    "of {}, progress will not be kept after this run",
                    file.parent_path().string(), error.message(), file.string());
                return copy;
            }
        }
        log::Error(
            "preferences: could not create the folder {}: {}; progress will not be kept after this "
            "run",
            file.parent_path().string(), error.message());
        return OpenInMemory(Problem::NoFile);
    }
    // Journals without their database hold pages of a store that is gone. SQLite would delete
    // them on creating the new file; they may be all that is left of the player's progress.
    if (!Exists(file) && HasStoreCompanions(file)) {
        const std::optional<fs::path> aside = MoveStoreAside(file);
        if (!aside) return OpenInMemory(Problem::NoFile);
        log::Error(
            "preferences: {} is missing but its journal files remain; moved them to {} and started "
            "a fresh store",
            file.string(), aside->string());
    }
    // Two rounds: the file as found, then a fresh one if the first had to be moved aside.
    for (int round = 0; round < 2; ++round) {
        Outcome outcome;
        Db db;
        if (Exists(file) && !fs::is_regular_file(file, error)) {
            outcome = {Verdict::Unavailable, "not a regular file"};
        } else {
            sqlite3* raw = nullptr;
            const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            db.reset(raw);
            outcome = rc == SQLITE_OK ? SetUp(db.get(), true) : Failed(db.get(), rc, "opening");
        }
        if (outcome.verdict == Verdict::Usable) {
            std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(std::move(db), file));
            if (store->PrepareStatements()) return store;
            return OpenInMemory(Problem::NoFile);
        }
        if (db != nullptr) {
            // Closing must not fold a write-ahead log into a file we are about to set aside or
            // leave alone: what is kept should be exactly what was found.
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            db.reset();
        }
        if (outcome.verdict != Verdict::Damaged && fs::is_regular_file(file, error)) {
            const Problem why =
                outcome.verdict == Verdict::Unwritable ? Problem::ReadOnly : Problem::WriteFailed;
            if (auto copy = OpenReadOnlyCopy(file, why)) {
                log::Error(
                    "preferences: {} can be read but not written ({}); playing on from its values, "
                    "progress will not be kept after this run",
                    file.string(), outcome.reason);
                return copy;
            }
        }
        if (outcome.verdict != Verdict::Damaged || round == 1 || !Exists(file)) {
            log::Error(
                "preferences: could not use {} ({}); progress will not be kept after this run",
                file.string(), outcome.reason);
            return OpenInMemory(Problem::NoFile);
        }
        const std::optional<fs::path> aside = MoveStoreAside(file);
        if (!aside) {
            log::Error(
                "preferences: {} is unusable ({}) and could not be moved aside; progress will not "
                "be kept after this run",
                file.string(), outcome.reason);
            return OpenInMemory(Problem::NoFile);
        }
        log::Error("preferences: {} is unusable ({}); moved it to {} and started a fresh store",
                   file.string(), outcome.reason, aside->string());
    }
    return OpenInMemory(Problem::NoFile);
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenInMemory(Problem why) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    Outcome outcome = rc == SQLITE_OK ? SetUp(db.get(), false) : Failed(db.get(), rc, "opening");
    if (outcome.verdict != Verdict::Usable) {
        // Without even a memory database every read gives its fallback; the game still runs.
        log::Error("preferences: no store at all ({})", outcome.reason);
        db.reset();
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(std::move(db), {}));
    if (store->db_ != nullptr) store->PrepareStatements();
    store->problem_ = why;
    return store;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenReadOnlyCopy(const fs::path& file,
                                                                       Problem why) {
    // Without a write-ahead log beside it the file alone holds every value, and "immutable"
    // reads it without creating any file. With one, a plain read-only open reads the log too;
    // "immutable" stays the last resort for a folder that can't take the reader's index file.
    const bool hasLog = Exists(fs::path(file.native() + "-wal"));
    for (const char* parameters : {"mode=ro", "mode=ro&immutable=1"}) {
        if (!hasLog && std::string_view(parameters) == "mode=ro") continue;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(FileUri(file, parameters).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Db source(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(source.get(), 1);
        sqlite3_db_config(source.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        if (CheckPages(source.get()).verdict != Verdict::Usable) continue;
        const SchemaState schema = CheckSchema(source.get());
        if (schema.outcome.verdict != Verdict::Usable) continue;
        std::unique_ptr<SqlitePreferences> copy = OpenInMemory(why);
        if (copy->select_ == nullptr) return nullptr;
        if (schema.empty || copy->CopyValuesFrom(source.get())) return copy;
    }
    return nullptr;
}

bool SqlitePreferences::CopyValuesFrom(sqlite3* source) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT key, value FROM prefs", -1, &raw, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    TempStatement rows(raw);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_bind_value(upsert_.get(), 1, sqlite3_column_value(rows.get(), 0));
        sqlite3_bind_value(upsert_.get(), 2, sqlite3_column_value(rows.get(), 1));
        const int written = sqlite3_step(upsert_.get());
        sqlite3_reset(upsert_.get());
        sqlite3_clear_bindings(upsert_.get());
        if (written != SQLITE_DONE) return false;
    }
    return rc == SQLITE_DONE;
}

std::string_view SqlitePreferences::SaveProblem() const {
    switch (problem_.load(std::memory_order_relaxed)) {
        case Problem::None:
            return {};
        case Problem::NoFile:
            return "Progress can't be saved: the save file can't be opened";
        case Problem::ReadOnly:
            return "Progress can't be saved: the save file is read-only";
        case Problem::DiskFull:
            return "Progress can't be saved: the disk is full";
        case Problem::WriteFailed:
            return "Progress can't be saved: writing the save file failed";
    }
    return {};
}

bool SqlitePreferences::PrepareStatements() {
    const auto prepare = [this](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        if (rc != SQLITE_OK) {
            log::Error("preferences: could not prepare a statement: {}", sqlite3_errmsg(db_.get()));
            into.reset();
            return false;
        }
        return true;
    };
    return prepare("SELECT value FROM prefs WHERE key = ?1", select_) &&
           prepare(
               "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               upsert_) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", exists_);
}

int SqlitePreferences::GetInt(std::string_view key, int fallback) const {
    const std::lock_guard lock(mutex_);
    if (select_ == nullptr) return fallback;
    const StatementUse use(select_.get(), key);
    const int rc = sqlite3_step(select_.get());
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(select_.get(), 0) != SQLITE_INTEGER) return fallback;
        // Only a hand-edited file can hold a wider value; it reads as absent.
        const sqlite3_int64 value = sqlite3_column_int64(select_.get(), 0);
        if (value < INT_MIN || value > INT_MAX) return fallback;
        return static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return fallback;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::lock_guard lock(mutex_);
    if (select_ == nullptr) return std::string(fallback);
    const StatementUse use(select_.get(), key);
    const int rc = sqlite3_step(select_.get());
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(select_.get(), 0) != SQLITE_TEXT) return std::string(fallback);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 0));
        const int length = sqlite3_column_bytes(select_.get(), 0);
        return text != nullptr ? std::string(text, static_cast<size_t>(length)) : std::string();
    }
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return std::string(fallback);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    if (exists_ == nullptr) return false;
    const StatementUse use(exists_.get(), key);
    const int rc = sqlite3_step(exists_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up", key);
    return rc == SQLITE_ROW;
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    const std::lock_guard lock(mutex_);
    if (upsert_ == nullptr) {
        LogFailure("save", key);
        return;
    }
    const StatementUse use(upsert_.get(), key);
    sqlite3_bind_int64(upsert_.get(), 2, value);
    Write(upsert_.get(), key);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    const std::lock_guard lock(mutex_);
    if (upsert_ == nullptr) {
        LogFailure("save", key);
        return;
    }
    const StatementUse use(upsert_.get(), key);
    BindText(upsert_.get(), 2, value);
    Write(upsert_.get(), key);
}

// Each write runs as its own transaction, so by the time step returns the commit is synced.
// A failed write rolls back and leaves the last committed value; the first failure of a run
// is logged and shown, the ones after it (every coin of a race on a full disk) are not.
void SqlitePreferences::Write(sqlite3_stmt* statement, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        if (writeFailureLogged_) {
            writeFailureLogged_ = false;
            if (IsPersistent()) problem_ = Problem::None;
            log::Info("preferences: saving works again");
        }
        return;
    }
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    if (problem_ == Problem::None) {
        problem_ = (rc & 0xff) == SQLITE_FULL ? Problem::DiskFull : Problem::WriteFailed;
    }
    LogFailure("save", key);
}

void SqlitePreferences::LogFailure(const char* action, std::string_view key) const {
    const std::string where = file_.empty() ? std::string("memory") : file_.string();
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_.get()) : "no store";
    log::Error("preferences: could not {} \"{}\" in {}: {}", action, key, where, why);
}

}  // namespace seabed
