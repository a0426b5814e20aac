#pragma once
// The preferences store: the only place the player's progress lives. A key-value store of
// integers and strings under text keys, with an explicit flush.
//
// Not thread-safe: use one store from one thread (the game's main thread).

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/DataDirectory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    virtual ~Preferences() = default;

    // Reading an absent key, or a key that holds the other kind of value, gives the default;
    // only a text that is exactly a decimal integer reads as that integer (a value that an
    // older or outside writer stored as text).
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // A set is visible at once to reads; it is made durable by the next Flush.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key (pending until the next Flush, like any write).
    virtual void DeleteAll() = 0;
    // Commits pending writes, then calls the flush observer when something was committed.
    // Inside a frame it only asks for the commit, which EndFrame makes.
    virtual void Flush() = 0;
    // Whether what is set reaches lasting storage (false for a read-only or failing store).
    virtual bool Saves() const { return true; }

    // A frame of the game: between BeginFrame and EndFrame, every Flush only asks for a commit,
    // and EndFrame makes the one commit (one transaction, one disk sync) for all of them and
    // calls the flush observer once; a frame that asked for none commits nothing. Outside a
    // frame a Flush commits at once. The game loop ends each frame before the next begins, so a
    // crash loses nothing that a finished frame flushed; a store destroyed mid-frame commits
    // what is pending, as at any shutdown.
    void BeginFrame() { inFrame_ = true; }
    void EndFrame();
    bool InFrame() const { return inFrame_; }

    // Called after every flush that committed something (the executable prints an event line
    // for each), or inside a frame once at its end; never for a flush that saved nothing (a
    // read-only or failing store, or nothing pending). Not called by the commit a store makes
    // when it is destroyed: that is shutdown, not a flush.
    void SetFlushObserver(std::function<void()> observer);

protected:
    // A text that is exactly a decimal int ('-' the only sign, no spaces).
    static bool ReadsAsInt(std::string_view text, int& number);
    void NotifyFlushed();
    // For Flush: inside a frame, notes that a commit was asked for and returns true (the commit
    // waits for EndFrame); outside one returns false.
    bool DeferToFrameEnd();
    // The commit EndFrame makes for a frame's flushes (without the observer's call); true when
    // something was committed.
    virtual bool CommitFlushes() { return true; }

private:
    std::function<void()> flushObserver_;
    bool inFrame_ = false;
    bool flushAsked_ = false;
};

// A store that lives in memory only, for tests; Flush only counts (every ask, inside a frame
// too) and notifies when something changed since the last notice.
class MemoryPreferences final : public Preferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

    int FlushCount() const { return flushCount_; }

private:
    bool CommitFlushes() override;

    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    int flushCount_ = 0;
    bool changed_ = false;
};

// The store on disk: one SQLite file (WAL journal) with one table
// `preferences(key TEXT PRIMARY KEY NOT NULL, value)`; ints are stored as INTEGER, strings as
// TEXT. Writes go into one transaction, begun by the first write after a flush and committed
// by Flush (by EndFrame for the flushes of a frame, or by the destructor). A process that dies
// loses only what it had not committed.
//
// Every value is also held in memory, so reads never touch the disk and a value that was set
// is read back even when SQLite failed to store it (the failure is logged, and the next Flush
// writes every change since the last good commit again).
class SqlitePreferences final : public Preferences {
public:
    // Opens (creating if needed, parent directories included) the store at `path`. Never
    // throws. A file that is not a usable preferences store (not a database, corrupt, a schema
    // that can't be used) is moved aside, never overwritten or deleted, to
    // `<name>.unreadable-YYYYMMDD-HHMMSS[-N]` (with its -wal/-shm companions), an error naming
    // both paths is logged, and the store starts empty.
    explicit SqlitePreferences(std::filesystem::path path);
    // Commits pending writes (orderly shutdown).
    ~SqlitePreferences() override;

    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // False when there is no usable file behind the store: even an empty store could not be
    // created, or the file could not be opened for a reason that moving it aside would not cure
    // (it is locked, say). Then the store behaves as an in-memory store; an error was logged.
    bool IsOpen() const { return db_ != nullptr; }
    // The file is read but cannot be written (its permissions, its folder, its format): the saved
    // progress is read and played, every change stays in memory, and nothing is reported as
    // flushed. Said once, when the store opens.
    bool IsReadOnly() const { return readOnly_; }
    // Whether what the game sets reaches the disk: open, writable and no write failing now.
    bool Saves() const override { return db_ != nullptr && !readOnly_ && !failing_; }
    const std::filesystem::path& Path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

private:
    bool CommitFlushes() override { return CommitPending(); }

    // A value found in the file that is neither an int-range INTEGER nor TEXT (a REAL, a BLOB,
    // NULL, a 64-bit integer): the key exists, both getters give the default, and the file's
    // value is left as it is until the key is written; then it is first copied to the side
    // table `preferences_set_aside(key, value, set_aside_at)`, as is a value from the file of
    // the other kind (a text that is not an integer written over with an int, an int with a
    // text).
    struct Foreign {};
    using Value = std::variant<int, std::string, Foreign>;

    enum class OpenResult { Opened, Unreadable, Failed };
    struct Statements {
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* eraseAll = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
    };

    void Open();
    OpenResult TryOpen(std::string& reason);
    OpenResult Fail(std::string& reason, const std::string& what, int rc) const;
    OpenResult CheckColumns(std::string& reason, bool& reshape);
    bool ProbeWritable(std::string& why);
    OpenResult Reshape(std::string& reason);
    OpenResult PrepareStatements(std::string& reason);
    OpenResult LoadValues(std::string& reason);
    bool MoveAside(const std::string& reason);
    void FinalizeStatements();
    void Close();

    void Store(std::string_view key, Value value);
    void Touch(std::string_view key);
    bool CanWrite() const;
    bool EnsureTransaction();
    bool WriteValue(std::string_view key, const Value& value);
    bool EraseKey(std::string_view key);
    bool EraseAll();
    bool Replay(std::set<std::string, std::less<>>& failed, bool& deleteAllFailed);
    // True when a transaction was committed.
    bool CommitPending();
    // Logs a failed SQLite call (the first of a run of failures only); returns true when SQLite
    // rolled the open transaction back.
    bool WriteFailed(const std::string& what);
    void ReportFailure(const std::string& message);
    bool NeedsSetAside(const Value& stored, const Value& written) const;
    bool SetAside(std::string_view key);
    // SQLite rolled the open transaction back: what it held is written again at the next flush.
    void TransactionLost();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Statements statements_;

    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last good commit, and whether a DeleteAll came since then: what
    // Flush writes again when the open transaction may miss some of it.
    std::set<std::string, std::less<>> touched_;
    bool deleteAllPending_ = false;
    bool transactionOpen_ = false;
    // A write failed (or the transaction was lost): Flush writes every change again first.
    bool replay_ = false;
    bool readOnly_ = false;
    // Writes are failing; the first failure was logged, the next ones are not until one works.
    bool failing_ = false;
    // Keys whose value is still the one read from the file, and keys whose file value was set
    // aside in a transaction not yet committed (set aside again if that transaction is lost).
    std::set<std::string, std::less<>> fromFile_;
    std::set<std::string, std::less<>> setAsidePending_;
    std::set<std::string, std::less<>> setAsideInTransaction_;
};

}  // namespace engine
