#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable = "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM preferences";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The error SQLite reported for the last call on `db`, or for `rc` when there is no connection.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// Errors that say the file's contents are the problem (moving it aside cures them), as opposed
// to errors of the moment (locked, out of memory, I/O, permissions) that leave the file alone.
bool IsContentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our SQL is fixed and valid: a plain error comes from the file's schema
            return true;
        default:
            return false;
    }
}

// The column affinity SQLite derives from a declared type (https://sqlite.org/datatype3.html 3.1).
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity AffinityOf(std::string declared) {
    for (auto& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return declared.find(part) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || declared.empty()) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty string_view may have no data pointer, which SQLite would bind as NULL.
    static const char kEmpty[] = "";
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : kEmpty, text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// A statement prepared for one use at open time.
class OneShot {
public:
    OneShot(sqlite3* db, const char* sql) { prepareResult_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~OneShot() { sqlite3_finalize(statement_); }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;
    int PrepareResult() const { return prepareResult_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_ = SQLITE_OK;
};

// Leaves a prepared-once statement ready for its next use, whatever happened.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

int StepOnce(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

constexpr const char* kSetAsideTable = "preferences_set_aside";

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path path) : path_(std::move(path)) {
    try {
        Open();
    } catch (const std::exception& e) {  // only std::bad_alloc can get here: never let it out
        Close();
        values_.clear();
        Log::Error("Preferences: could not open " + Quoted(path_) + ": " + e.what() +
                   "; keeping preferences in memory only, nothing will be saved");
    }
}

SqlitePreferences::~SqlitePreferences() {
    try {
        CommitPending();
        if (db_ && (transactionOpen_ || replay_))
            Log::Error("Preferences: some changes could not be saved to " + Quoted(path_) + " (see above)");
    } catch (...) {  // out of memory while logging: still close the file
    }
    Close();
}

void SqlitePreferences::Open() {
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Opened) return;
    Close();
    values_.clear();
    if (result == OpenResult::Failed) {
        Log::Error("Preferences: could not open " + Quoted(path_) + ": " + reason +
                   "; the file is left as it is and preferences are kept in memory only, nothing will be saved");
        return;
    }
    if (!MoveAside(reason)) return;
    reason.clear();
    if (TryOpen(reason) == OpenResult::Opened) return;
    Close();
    values_.clear();
    Log::Error("Preferences: could not create an empty store at " + Quoted(path_) + ": " + reason +
               "; keeping preferences in memory only, nothing will be saved");
}

// Opens the file and checks it. Until it is known to be a usable store, nothing is written to
// it (nor to its -wal), so a file that turns out unreadable is moved aside exactly as it was.
SqlitePreferences::OpenResult SqlitePreferences::TryOpen(std::string& reason) {
    std::error_code ec;
    auto status = fs::status(path_, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
        return OpenResult::Unreadable;
    }
    if (path_.has_parent_path()) {
        fs::create_directories(path_.parent_path(), ec);
        if (ec) {
            reason = "could not create its directory: " + ec.message();
            return OpenResult::Failed;
        }
    }
    // A -wal with no database before it: SQLite would delete it as stale. Keep it instead.
    {
        std::error_code sizeError;
        std::error_code walError;
        const auto size = fs::file_size(path_, sizeError);
        const auto walSize = fs::file_size(WithSuffix(path_, "-wal"), walError);
        const bool noDatabase = !Exists(path_) || (!sizeError && size == 0);
        if (noDatabase && !walError && walSize > 0) {
            reason = "its -wal is there without the database it belongs to";
            return OpenResult::Unreadable;
        }
    }
    // Not even SQLite's header: SQLite is never given it (it might tidy a -wal beside it away).
    if (std::ifstream in(path_, std::ios::binary); in) {
        char header[16] = {};
        in.read(header, sizeof header);
        if (in.gcount() > 0 && (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)) {
            reason = "it is not an SQLite database";
            return OpenResult::Unreadable;
        }
    }

    // SQLite is built to take "file:" names as URIs: keep a relative path a plain file name.
    std::string name = path_.string();
    if (name.rfind("file:", 0) == 0) name = "./" + name;
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing must not checkpoint (write the -wal into the file) before the file is known good.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Readability, checked now rather than on the first read: every page of the file.
    {
        OneShot check(db_, "PRAGMA quick_check");
        if (check.PrepareResult() != SQLITE_OK) return Fail(reason, "reading it", check.PrepareResult());
        std::string problem;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            std::string line = ColumnText(check.get(), 0);
            if (line != "ok" && problem.empty()) problem = line;
        }
        if (rc != SQLITE_DONE) return Fail(reason, "checking it", rc);
        if (!problem.empty()) {
            reason = "integrity check failed: " + problem;
            return OpenResult::Unreadable;
        }
    }

    // The schema: a file without the table gets it below; a table there must be usable.
    bool hasTable = false;
    {
        OneShot schema(db_,
                       "SELECT type FROM sqlite_master WHERE name = 'preferences' COLLATE NOCASE AND type <> 'trigger'");
        if (schema.PrepareResult() != SQLITE_OK) return Fail(reason, "reading its schema", schema.PrepareResult());
        rc = sqlite3_step(schema.get());
        if (rc == SQLITE_ROW) {
            std::string type = ColumnText(schema.get(), 0);
            if (type != "table") {
                reason = "its schema can't be used: 'preferences' is a " + type + ", not a table";
                return OpenResult::Unreadable;
            }
            hasTable = true;
        } else if (rc != SQLITE_DONE) {
            return Fail(reason, "reading its schema", rc);
        }
    }
    bool reshape = false;
    if (hasTable)
        if (auto result = CheckColumns(reason, reshape); result != OpenResult::Opened) return result;

    // A file that can be read but not written is played as it is, and said so once.
    if (std::string why; !ProbeWritable(why)) {
        if (hasTable)
            if (auto result = LoadValues(reason); result != OpenResult::Opened) return result;
        readOnly_ = true;
        Log::Error("Preferences: " + Quoted(path_) + " cannot be written (" + why +
                   "); the saved progress is read and played, but nothing will be saved");
        return OpenResult::Opened;
    }
    if (hasTable) {
        // A table of another shape (column types, keys not unique, columns of its own) is read
        // into one of ours rather than set aside whole.
        if (!reshape && PrepareStatements(reason) != OpenResult::Opened) reshape = true;
        if (reshape) {
            FinalizeStatements();
            if (auto result = Reshape(reason); result != OpenResult::Opened) return result;
            if (auto result = PrepareStatements(reason); result != OpenResult::Opened) return result;
        }
        if (auto result = LoadValues(reason); result != OpenResult::Opened) return result;
    }

    // The file is good: from here on it is written.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    {
        OneShot wal(db_, "PRAGMA journal_mode=WAL");
        std::string mode;
        if (wal.PrepareResult() == SQLITE_OK && sqlite3_step(wal.get()) == SQLITE_ROW) mode = ColumnText(wal.get(), 0);
        if (mode != "wal")
            Log::Warning("Preferences: could not use WAL journal mode for " + Quoted(path_) + " (" +
                         (mode.empty() ? ErrorText(db_, sqlite3_errcode(db_)) : "mode is " + mode) + ")");
    }
    if (int sync = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); sync != SQLITE_OK)
        Log::Warning("Preferences: could not set synchronous=FULL for " + Quoted(path_) + ": " + ErrorText(db_, sync));
    if (!hasTable) {
        if (int created = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); created != SQLITE_OK) {
            reason = "creating the preferences table: " + ErrorText(db_, created);
            return OpenResult::Failed;  // a table that can't be created: not the file's fault
        }
        if (auto result = PrepareStatements(reason); result != OpenResult::Opened) return result;
    }
    return OpenResult::Opened;
}

// A failure while opening: errors that come from the file's contents make it unreadable.
SqlitePreferences::OpenResult SqlitePreferences::Fail(std::string& reason, const std::string& what, int rc) const {
    reason = what + ": " + ErrorText(db_, rc);
    return IsContentError(rc) ? OpenResult::Unreadable : OpenResult::Failed;
}

// Unreadable only without a key or a value column; any other difference from our table (column
// types, a required column of its own) asks for the table to be reshaped.
SqlitePreferences::OpenResult SqlitePreferences::CheckColumns(std::string& reason, bool& reshape) {
    OneShot columns(db_, "PRAGMA table_info(preferences)");
    if (columns.PrepareResult() != SQLITE_OK) return Fail(reason, "reading its columns", columns.PrepareResult());
    bool hasKey = false;
    bool hasValue = false;
    std::string problem;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        std::string column = ColumnText(columns.get(), 1);
        Affinity affinity = AffinityOf(ColumnText(columns.get(), 2));
        bool notNull = sqlite3_column_int(columns.get(), 3) != 0;
        bool hasDefault = sqlite3_column_type(columns.get(), 4) != SQLITE_NULL;
        for (auto& c : column) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (column == "key") {
            hasKey = true;
            // Any other affinity would turn a key like "007" into a number.
            if (affinity != Affinity::Text && affinity != Affinity::Blob) reshape = true;
        } else if (column == "value") {
            hasValue = true;
            // Any other affinity would turn a string like "42" into a number.
            if (affinity != Affinity::Blob) reshape = true;
        } else if (notNull && !hasDefault) {
            reshape = true;
        }
    }
    if (rc != SQLITE_DONE) return Fail(reason, "reading its columns", rc);
    if (!hasKey || !hasValue) problem = "its preferences table has no key or no value column";
    if (!problem.empty()) {
        reason = "its schema can't be used: " + problem;
        return OpenResult::Unreadable;
    }
    return OpenResult::Opened;
}

// Whether a write would reach the file: a write transaction that changes the header to what it
// holds, rolled back. It fails on a file or folder without write permission, a read-only medium,
// or a file format this SQLite may only read.
bool SqlitePreferences::ProbeWritable(std::string& why) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "it is open for reading only";
        return false;
    }
    int version = 0;
    {
        OneShot read(db_, "PRAGMA user_version");
        if (read.PrepareResult() == SQLITE_OK && sqlite3_step(read.get()) == SQLITE_ROW)
            version = sqlite3_column_int(read.get(), 0);
    }
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const std::string write = "PRAGMA user_version=" + std::to_string(version);
        rc = sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) why = ErrorText(db_, sqlite3_extended_errcode(db_));
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// The table as found is renamed and kept; its rows are copied, value types as they are, into a
// table of ours. Keys become text; of two rows under one key the later one is kept.
SqlitePreferences::OpenResult SqlitePreferences::Reshape(std::string& reason) {
    std::string aside = "preferences_as_found_" + TimeStamp();
    for (auto& c : aside)
        if (c == '-') c = '_';
    {
        OneShot taken(db_, "SELECT count(*) FROM sqlite_master WHERE name LIKE ?1 || '%'");
        if (taken.PrepareResult() == SQLITE_OK && BindText(taken.get(), 1, aside) == SQLITE_OK &&
            sqlite3_step(taken.get()) == SQLITE_ROW && sqlite3_column_int(taken.get(), 0) > 0)
            aside += "_" + std::to_string(sqlite3_column_int(taken.get(), 0) + 1);
    }
    const std::string sql = "BEGIN IMMEDIATE; ALTER TABLE preferences RENAME TO \"" + aside + "\"; " +
                            kCreateTable + "; INSERT OR REPLACE INTO preferences(key, value) SELECT CAST(key AS TEXT), " +
                            "value FROM \"" + aside + "\" WHERE key IS NOT NULL; COMMIT;";
    if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db_);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(reason, "reading its table into one of the usual shape", code);
    }
    Log::Warning("Preferences: the table in " + Quoted(path_) +
                 " has another shape (its column types or columns); its rows are read into a table of the usual "
                 "shape, and the table as found is kept as '" + aside + "'");
    return OpenResult::Opened;
}

// Prepared once, for the life of the store. The upsert also proves that keys are unique.
SqlitePreferences::OpenResult SqlitePreferences::PrepareStatements(std::string& reason) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&statements_.upsert, kUpsert}, {&statements_.erase, kErase}, {&statements_.eraseAll, kEraseAll},
        {&statements_.begin, kBegin},   {&statements_.commit, kCommit},
    };
    for (const auto& [statement, sql] : statements) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return Fail(reason, std::string("its schema can't be used (") + sql + ")", rc);
    }
    return OpenResult::Opened;
}

// Everything into memory: reads never touch the disk, and a read error shows now.
SqlitePreferences::OpenResult SqlitePreferences::LoadValues(std::string& reason) {
    OneShot load(db_, "SELECT key, value FROM preferences");
    if (load.PrepareResult() != SQLITE_OK) return Fail(reason, "reading its values", load.PrepareResult());
    int rc;
    while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(load.get(), 0) == SQLITE_NULL) continue;  // no key can name it
        std::string key = ColumnText(load.get(), 0);
        Value value = Foreign{};
        switch (sqlite3_column_type(load.get(), 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 number = sqlite3_column_int64(load.get(), 1);
                if (number >= INT_MIN && number <= INT_MAX) value = static_cast<int>(number);
                break;
            }
            case SQLITE_TEXT: value = ColumnText(load.get(), 1); break;
            default: break;
        }
        fromFile_.insert(key);
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return Fail(reason, "reading its values", rc);
    return OpenResult::Opened;
}

bool SqlitePreferences::MoveAside(const std::string& reason) {
    const std::string base = path_.filename().string() + ".unreadable-" + TimeStamp();
    fs::path target;
    for (int counter = 1;; ++counter) {
        target = path_.parent_path() / (counter == 1 ? base : base + "-" + std::to_string(counter));
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm"))) break;
    }

    std::error_code ec;
    if (Exists(path_)) fs::rename(path_, target, ec);  // (only a -wal may be there, with no file)
    if (ec) {
        Log::Error("Preferences: " + Quoted(path_) + " could not be read (" + reason + ") and could not be moved to " +
                   Quoted(target) + ": " + ec.message() +
                   "; the file is left as it is and preferences are kept in memory only, nothing will be saved");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = WithSuffix(path_, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            // A stale companion beside a new file could be taken for its own: don't start one.
            Log::Error("Preferences: " + Quoted(path_) + " could not be read (" + reason + "); moved it to " +
                       Quoted(target) + " but could not move " + Quoted(companion) + ": " + ec.message() +
                       "; preferences are kept in memory only, nothing will be saved");
            return false;
        }
    }
    Log::Error("Preferences: " + Quoted(path_) + " could not be read (" + reason + "); moved it aside to " +
               Quoted(target) + " and started an empty store");
    return true;
}

void SqlitePreferences::FinalizeStatements() {
    for (sqlite3_stmt** statement : {&statements_.upsert, &statements_.erase, &statements_.eraseAll,
                                     &statements_.begin, &statements_.commit}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void SqlitePreferences::Close() {
    FinalizeStatements();
    if (db_) {
        // Every statement is finalized, so this closes (an open transaction is rolled back).
        if (int rc = sqlite3_close(db_); rc != SQLITE_OK)
            Log::Error("Preferences: could not close " + Quoted(path_) + ": " + ErrorText(db_, rc));
        db_ = nullptr;
    }
    transactionOpen_ = false;
    replay_ = false;
    readOnly_ = false;
    fromFile_.clear();
    setAsidePending_.clear();
    setAsideInTransaction_.clear();
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    int number = 0;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text && ReadsAsInt(*text, number) ? number : defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool SqlitePreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SqlitePreferences::SetInt(std::string_view key, int value) { Store(key, Value(value)); }

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    Store(key, Value(std::string(value)));
}

void SqlitePreferences::Store(std::string_view key, Value value) {
    auto it = values_.find(key);
    bool setAside = false;
    if (it != values_.end()) {
        if (auto from = fromFile_.find(key); from != fromFile_.end()) {
            setAside = NeedsSetAside(it->second, value);
            fromFile_.erase(from);
        }
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    Touch(key);
    if (setAside) setAsidePending_.insert(it->first);
    if (!CanWrite() || !EnsureTransaction()) return;
    if (setAsidePending_.count(it->first) && !SetAside(it->first)) {
        WriteFailed("copy the stored value of '" + it->first + "' aside");
        return;  // the value is not written over before its old one is kept
    }
    if (!WriteValue(it->first, it->second)) WriteFailed("store the key '" + it->first + "'");
}

// A value from the file that the game would lose by writing the key: one of neither kind, or of
// the other kind (a text that reads as an integer is the integer the game keeps there).
bool SqlitePreferences::NeedsSetAside(const Value& stored, const Value& written) const {
    if (std::holds_alternative<Foreign>(stored)) return true;
    if (stored.index() == written.index()) return false;
    int number = 0;
    const std::string* text = std::get_if<std::string>(&stored);
    return !(text && std::holds_alternative<int>(written) && ReadsAsInt(*text, number));
}

// Copies the key's value, as the file holds it, to the side table (once per value).
bool SqlitePreferences::SetAside(std::string_view key) {
    const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kSetAsideTable +
                               "(key TEXT NOT NULL, value, set_aside_at TEXT NOT NULL)";
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    const std::string copy = std::string("INSERT INTO ") + kSetAsideTable +
                             "(key, value, set_aside_at) SELECT key, value, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') "
                             "FROM preferences WHERE key = ?1";
    OneShot insert(db_, copy.c_str());
    if (insert.PrepareResult() != SQLITE_OK || BindText(insert.get(), 1, key) != SQLITE_OK ||
        sqlite3_step(insert.get()) != SQLITE_DONE)
        return false;
    auto pending = setAsidePending_.find(key);
    if (pending != setAsidePending_.end()) {
        setAsideInTransaction_.insert(*pending);
        setAsidePending_.erase(pending);
    }
    Log::Warning("Preferences: the stored value of '" + std::string(key) + "' in " + Quoted(path_) +
                 " is not of the kind the game keeps there; it is copied to the table " + kSetAsideTable +
                 " before the key is written again");
    return true;
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;  // the file holds what memory holds: nothing to delete
    values_.erase(it);
    fromFile_.erase(std::string(key));
    setAsidePending_.erase(std::string(key));
    Touch(key);
    if (CanWrite() && EnsureTransaction() && !EraseKey(key)) WriteFailed("delete the key '" + std::string(key) + "'");
}

void SqlitePreferences::DeleteAll() {
    values_.clear();
    touched_.clear();
    fromFile_.clear();
    setAsidePending_.clear();
    deleteAllPending_ = true;
    if (CanWrite() && EnsureTransaction() && !EraseAll()) WriteFailed("delete all keys");
}

void SqlitePreferences::Flush() {
    if (DeferToFrameEnd()) return;
    if (CommitPending()) NotifyFlushed();
}

void SqlitePreferences::Touch(std::string_view key) {
    if (touched_.find(key) == touched_.end()) touched_.emplace(key);
}

// Whether a write goes to SQLite now. Not without a file, and not while the transaction is
// lost: then the next flush writes every change again, and one error is logged, not one a write.
bool SqlitePreferences::CanWrite() const {
    return db_ != nullptr && !readOnly_ && !(replay_ && !transactionOpen_);
}

bool SqlitePreferences::EnsureTransaction() {
    if (transactionOpen_) return true;
    if (sqlite3_get_autocommit(db_) == 0) {  // already in one (never expected): write into it
        transactionOpen_ = true;
        return true;
    }
    if (StepOnce(statements_.begin) != SQLITE_DONE) {
        WriteFailed("begin a transaction");
        return false;
    }
    transactionOpen_ = true;
    return true;
}

bool SqlitePreferences::WriteValue(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = statements_.upsert;
    ResetOnExit reset(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value))
            rc = sqlite3_bind_int(statement, 2, *number);
        else if (const std::string* text = std::get_if<std::string>(&value))
            rc = BindText(statement, 2, *text);
        else
            return true;  // a foreign value is only ever loaded, never written
    }
    return rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
}

bool SqlitePreferences::EraseKey(std::string_view key) {
    ResetOnExit reset(statements_.erase);
    return BindText(statements_.erase, 1, key) == SQLITE_OK && sqlite3_step(statements_.erase) == SQLITE_DONE;
}

bool SqlitePreferences::EraseAll() { return StepOnce(statements_.eraseAll) == SQLITE_DONE; }

bool SqlitePreferences::WriteFailed(const std::string& what) {
    ReportFailure("Preferences: could not " + what + " in " + Quoted(path_) + ": " +
                  ErrorText(db_, sqlite3_extended_errcode(db_)) +
                  "; the change is kept in memory and will be written again at the next flush");
    replay_ = true;
    if (sqlite3_get_autocommit(db_) == 0) return false;
    TransactionLost();  // SQLite rolled the transaction back
    return true;
}

void SqlitePreferences::TransactionLost() {
    transactionOpen_ = false;
    setAsidePending_.merge(setAsideInTransaction_);
    setAsideInTransaction_.clear();
}

// A store that fails keeps failing, often at every write: the first failure is said, with what
// it means for the player's progress, and the next ones are not, until saving works again.
void SqlitePreferences::ReportFailure(const std::string& message) {
    if (failing_) return;
    failing_ = true;
    Log::Error(message + "; nothing is reported as saved, and no more is said of it, until saving works again");
}

// Writes again every change since the last good commit, into the open transaction (begun if
// need be). Idempotent, so it is right over whatever part of them that transaction holds.
// Returns false when there is no transaction to commit; otherwise `failed` (and
// `deleteAllFailed`) say what could not be written, to be tried again at the next flush.
bool SqlitePreferences::Replay(std::set<std::string, std::less<>>& failed, bool& deleteAllFailed) {
    if (!EnsureTransaction()) return false;
    if (deleteAllPending_) {
        if (!EraseAll()) {
            if (WriteFailed("delete all keys")) return false;
            deleteAllFailed = true;
        }
        for (const auto& [key, value] : values_) {  // every key there is was set after the DeleteAll
            if (WriteValue(key, value)) continue;
            if (WriteFailed("store the key '" + key + "'")) return false;
            failed.insert(key);
        }
        return true;
    }
    for (const auto& key : touched_) {
        auto it = values_.find(key);
        bool stored = it != values_.end();
        if (stored && setAsidePending_.count(key) && !SetAside(key)) {
            if (WriteFailed("copy the stored value of '" + key + "' aside")) return false;
            failed.insert(key);
            continue;
        }
        if (stored ? WriteValue(key, it->second) : EraseKey(key)) continue;
        if (WriteFailed((stored ? "store the key '" : "delete the key '") + key + "'")) return false;
        failed.insert(key);
    }
    return true;
}

bool SqlitePreferences::CommitPending() {
    if (!db_ || readOnly_) {  // in memory only: nothing to commit to
        touched_.clear();
        deleteAllPending_ = false;
        return false;
    }
    std::set<std::string, std::less<>> failed;
    bool deleteAllFailed = false;
    if (replay_ && !Replay(failed, deleteAllFailed)) return false;  // logged; everything is kept for the next flush
    if (!transactionOpen_) return false;                              // nothing pending
    if (StepOnce(statements_.commit) != SQLITE_DONE) {
        bool rolledBack = sqlite3_get_autocommit(db_) != 0;
        ReportFailure("Preferences: could not commit to " + Quoted(path_) + ": " +
                      ErrorText(db_, sqlite3_extended_errcode(db_)) +
                      "; the changes are kept in memory and will be written again at the next flush");
        replay_ = true;
        if (rolledBack) TransactionLost();  // else it stays open, to be committed next time
        return false;
    }
    // Committed: all that is left to write is what failed (an error was logged for the first).
    transactionOpen_ = false;
    setAsideInTransaction_.clear();
    touched_ = std::move(failed);
    deleteAllPending_ = deleteAllFailed;
    replay_ = !touched_.empty() || deleteAllPending_;
    if (replay_) return false;  // not all of it is saved: not reported as saved
    if (failing_) {
        failing_ = false;
        Log::Info("Preferences: saving to " + Quoted(path_) + " works again; every change kept in memory is saved");
    }
    return true;
}

}  // namespace engine
