/*
 * Tests the two preference stores, one in memory and one in an SQLite file, and the choice of the
 * data folder. The parameterized tests hold both stores to the same behaviour. The SQLite tests
 * then look behind the store, through a raw connection or copies of its files, to see what is
 * committed, moved aside or left alone. Many of them seed a file, open the store in an inner block
 * so that its destructor commits, and reopen the file to compare. Helper objects clean up in their
 * destructors, so a folder is declared before the stores and variables that depend on it.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    // The counter separates folders made within one process; the process id and the random number
    // separate those of processes running side by side.
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = fs::temp_directory_path() / ("brindlemoor-prefs-test-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter++) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code reports a failed removal instead of throwing, which
        // would end the process if it left a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The text is copied before the variable changes, since the pointer from getenv may not
        // stay valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // Empty means the variable did not exist before, so the destructor unsets it rather than
    // leaving it set to an empty string.
    std::optional<std::string> old_;
};

// A file that cannot be opened gives an empty string, not an error, so a comparison with non-empty
// bytes also proves that the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content; bytes are written as they are, including NULs.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run, and different seeds give contents that can be
// told apart. The opening sentence takes the place of SQLite's file header. It is not cut, so a
// size below its length still returns all of it.
std::string Garbage(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes = "This is not a database, only garbage bytes.\n";
    while (bytes.size() < size) bytes.push_back(static_cast<char>(random() & 0xff));
    return bytes;
}

// A plain SQLite connection of the test's own, to see and shape the file directly.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        // The create flag means that opening a missing file makes one, which the tests use to seed
        // a database before the store sees it.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        // Waits up to 5 seconds for another connection's lock instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        // Several statements separated by semicolons run in order, and the first failure stops the
        // rest.
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // The first column of the first row as text ("<null>" for NULL, "<none>" for no row).
    std::string Text(const std::string& sql, std::string_view bind = {}, bool bound = false) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // Binding with an explicit length keeps a key with a NUL inside whole, and a quote in the
        // key cannot change the statement.
        if (bound) sqlite3_bind_text64(statement, 1, bind.data(), bind.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        std::string result = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The byte count keeps text after an embedded NUL. The copy is made here because
            // finalizing the statement frees the column's memory.
            result = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }
    std::string TypeOf(std::string_view key) {
        return Text("SELECT typeof(value) FROM preferences WHERE key = ?1", key, true);
    }
    int Count() { return std::stoi(Text("SELECT count(*) FROM preferences")); }

private:
    sqlite3* db_ = nullptr;
};

// The -wal and -shm companions of a moved file carry the same prefix, so they are left out and the
// size of the result is the number of main files moved aside. The order is that of the directory
// iterator, which is unspecified.
std::vector<fs::path> UnreadableCopies(const fs::path& directory) {
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("preferences.sqlite3.unreadable-") && !companion) result.push_back(entry.path());
    }
    return result;
}

// Copies a store's file and its -wal/-shm companions as they are on disk right now.
void CopyStoreFiles(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path source = from.string() + suffix;
        // A missing companion is skipped. The -wal must travel with the main file, because it can
        // hold commits that have not yet been written back into it.
        if (fs::exists(source)) fs::copy_file(source, to.string() + suffix, fs::copy_options::overwrite_existing);
    }
}

// All fragments must stand in the same line, and that line must have level Error; fragments spread
// over two lines do not count.
bool LoggedError(const LogCapture& capture, const std::vector<std::string>& fragments) {
    for (const auto& line : capture.Lines()) {
        if (line.level != LogLevel::Error) continue;
        bool all = true;
        for (const auto& fragment : fragments) all = all && line.text.find(fragment) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Gives the captured lines as text for failure messages, so a failed check shows what was really
// logged.
std::string Dump(const LogCapture& capture) {
    std::string text;
    for (const auto& line : capture.Lines()) text += std::string(ToString(line.level)) + ": " + line.text + "\n";
    return text;
}

// ---------------------------------------------------------------------------------------------
// Behaviour both kinds share.

struct Kind {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and use only characters allowed there.
    std::string name;
    std::function<std::unique_ptr<Preferences>(const fs::path& directory)> make;
};

class PreferencesKindTest : public ::testing::TestWithParam<Kind> {
protected:
    TempDir dir_;
    // Declared after dir_, so the folder exists when the store is made and the store is closed
    // before the folder is removed.
    std::unique_ptr<Preferences> prefs_ = GetParam().make(dir_.path());
};

INSTANTIATE_TEST_SUITE_P(
    BothKinds, PreferencesKindTest,
    ::testing::Values(Kind{"Memory", [](const fs::path&) { return std::make_unique<MemoryPreferences>(); }},
                      Kind{"Sqlite",
                           [](const fs::path& directory) {
                               // Only this kind uses the folder; the memory store ignores it.
                               return std::make_unique<SqlitePreferences>(directory / kPreferencesFileName);
                           }}),
    [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

TEST_P(PreferencesKindTest, AbsentKeyGivesTheDefault) {
    EXPECT_FALSE(prefs_->HasKey("missing"));
    EXPECT_EQ(prefs_->GetInt("missing"), 0);
    EXPECT_EQ(prefs_->GetInt("missing", 7), 7);
    EXPECT_EQ(prefs_->GetString("missing"), "");
    EXPECT_EQ(prefs_->GetString("missing", "fallback"), "fallback");
}

TEST_P(PreferencesKindTest, ValuesRoundTripAndTheOtherKindGivesTheDefault) {
    using Stored = std::variant<int, std::string>;
    // The s suffix keeps the full length of a literal: "a\0b"s has three characters, while the
    // plain literal would be cut at the NUL to "a".
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"zero", 0},
        {"one", 1},
        {"minus one", -1},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"empty string", ""s},
        {"word", "hello"s},
        {"numeric-looking string", "42"s},
        {"string with NUL", "a\0b"s},
        {"unicode", "Brindlemoor \u2014 \u00fcn\u00efc\u00f6d\u00e9 \u2713"s},
        {"long string", std::string(100000, 'x')},
    };
    // Every value is written before any is read, so a write that disturbed another key would show
    // up.
    for (const auto& [key, value] : cases) {
        if (const int* number = std::get_if<int>(&value))
            prefs_->SetInt(key, *number);
        else
            prefs_->SetString(key, std::get<std::string>(value));
    }
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs_->HasKey(key));
        if (const int* number = std::get_if<int>(&value)) {
            // Neither 12345 nor "default" is a stored value, so getting one back proves that the
            // default was used.
            EXPECT_EQ(prefs_->GetInt(key, 12345), *number);
            EXPECT_EQ(prefs_->GetString(key, "default"), "default");
        } else {
            EXPECT_EQ(prefs_->GetString(key, "default"), std::get<std::string>(value));
            // A text that is exactly an integer reads as that integer; no other text does.
            EXPECT_EQ(prefs_->GetInt(key, 12345), key == "numeric-looking string" ? 42 : 12345);
        }
    }
}

TEST_P(PreferencesKindTest, SetIsVisibleBeforeFlush) {
    prefs_->SetInt("level", 3);
    prefs_->SetString("name", "Ada");
    EXPECT_EQ(prefs_->GetInt("level"), 3);
    EXPECT_EQ(prefs_->GetString("name"), "Ada");
    prefs_->SetInt("level", 4);
    EXPECT_EQ(prefs_->GetInt("level"), 4);
}

// Changes the kind in both directions. One key holds one value: after the text is set, the old
// integer 1 must not be found behind it, and -5 comes back.
TEST_P(PreferencesKindTest, OverwritingWithTheOtherKindChangesTheKind) {
    prefs_->SetInt("key", 1);
    prefs_->SetString("key", "text");
    EXPECT_EQ(prefs_->GetInt("key", -5), -5);
    EXPECT_EQ(prefs_->GetString("key"), "text");
    prefs_->SetInt("key", 2);
    EXPECT_EQ(prefs_->GetInt("key"), 2);
    EXPECT_EQ(prefs_->GetString("key", "d"), "d");
}

TEST_P(PreferencesKindTest, DeleteKeyRemovesOnlyThatKey) {
    prefs_->SetInt("a", 1);
    prefs_->SetString("b", "two");
    prefs_->DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    prefs_->DeleteKey("never set");
    EXPECT_FALSE(prefs_->HasKey("a"));
    EXPECT_EQ(prefs_->GetInt("a", 9), 9);
    EXPECT_EQ(prefs_->GetString("b"), "two");
}

TEST_P(PreferencesKindTest, DeleteAllRemovesEveryKey) {
    prefs_->SetInt("a", 1);
    prefs_->SetString("b", "two");
    // The flush makes a and b saved values while c is still pending, so DeleteAll has to cover
    // both states.
    prefs_->Flush();
    prefs_->SetInt("c", 3);
    prefs_->DeleteAll();
    EXPECT_FALSE(prefs_->HasKey("a"));
    EXPECT_FALSE(prefs_->HasKey("b"));
    EXPECT_FALSE(prefs_->HasKey("c"));
    // The store must still accept writes after it was emptied.
    prefs_->SetInt("d", 4);
    EXPECT_EQ(prefs_->GetInt("d"), 4);
}

TEST_P(PreferencesKindTest, FlushObserverIsCalledOncePerFlush) {
    int calls = 0;
    prefs_->SetFlushObserver([&] { ++calls; });
    prefs_->SetInt("a", 1);
    EXPECT_EQ(calls, 0);
    prefs_->Flush();
    EXPECT_EQ(calls, 1);
    prefs_->Flush();  // nothing pending: nothing was saved, so none is reported
    EXPECT_EQ(calls, 1);
    prefs_->SetString("b", "x");
    // A set and a delete wait together here, and the one flush that saves both is reported once,
    // taking the count from 1 to 2.
    prefs_->DeleteKey("a");
    prefs_->Flush();
    EXPECT_EQ(calls, 2);
}

// Between BeginFrame and EndFrame a Flush is only noted, and EndFrame carries it out. Eight
// requests in one frame therefore reach the observer as one call.
TEST_P(PreferencesKindTest, TheFlushesOfAFrameMakeOneFlushAtItsEnd) {
    int calls = 0;
    prefs_->SetFlushObserver([&] { ++calls; });
    prefs_->BeginFrame();
    EXPECT_TRUE(prefs_->InFrame());
    for (int i = 0; i < 8; ++i) {
        prefs_->SetInt("item" + std::to_string(i), i);
        prefs_->Flush();
    }
    EXPECT_EQ(calls, 0) << "inside the frame a flush is only asked for";
    EXPECT_EQ(prefs_->GetInt("item7"), 7) << "reads see the writes at once";
    prefs_->EndFrame();
    EXPECT_FALSE(prefs_->InFrame());
    EXPECT_EQ(calls, 1) << "one flush for the whole frame";

    prefs_->BeginFrame();
    // This write stays pending after the frame, as no flush was asked for. It is what gives the
    // later Flush something to save; with nothing pending that call would not be reported and the
    // count would stay at 1.
    prefs_->SetInt("unflushed", 1);
    prefs_->EndFrame();
    EXPECT_EQ(calls, 1) << "a frame that asked for no flush makes none";

    prefs_->Flush();
    EXPECT_EQ(calls, 2) << "between frames a flush happens at once";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(prefs_->GetInt("item" + std::to_string(i), -1), i);
}

TEST_P(PreferencesKindTest, SqlTextInKeysAndValuesIsPlainText) {
    // Quotes and semicolons would end a literal or a statement if keys were pasted into SQL, and %
    // and _ would match other keys if a lookup used LIKE.
    const std::vector<std::string> keys = {"'", "\"", ";", "'); DROP TABLE preferences;--", "key' OR '1'='1", "%", "_"};
    for (const auto& key : keys) prefs_->SetString(key, key);
    prefs_->Flush();
    for (const auto& key : keys) EXPECT_EQ(prefs_->GetString(key), key) << key;
    // This key was never set; it would appear if "key' OR '1'='1" were cut at its quote.
    EXPECT_FALSE(prefs_->HasKey("key"));
}

// Two numbers are kept apart: FlushCount rises with each call, the observer only when changes were
// pending. The first flush below has nothing to save, so the result is 2 against 1.
TEST(MemoryPreferencesTest, FlushCounts) {
    MemoryPreferences prefs;
    int calls = 0;
    prefs.SetFlushObserver([&] { ++calls; });
    EXPECT_EQ(prefs.FlushCount(), 0);
    prefs.Flush();
    prefs.SetInt("a", 1);
    prefs.Flush();
    EXPECT_EQ(prefs.FlushCount(), 2) << "every flush asked for counts";
    EXPECT_EQ(calls, 1) << "only the flush that had something to save is reported";
}

// ---------------------------------------------------------------------------------------------
// The store on disk.

class SqlitePreferencesTest : public ::testing::Test {
protected:
    // The folder exists but the file does not, so a test decides whether the store finds nothing,
    // a database or something else there.
    fs::path File() const { return dir_.path() / kPreferencesFileName; }
    TempDir dir_;
};

TEST_F(SqlitePreferencesTest, CreatesTheFileWithTheTableInWalMode) {
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.IsOpen());
        EXPECT_EQ(prefs.Path(), File());
        prefs.SetInt("int", 5);
        prefs.SetString("string", "42");
        prefs.SetString("empty", "");
        prefs.Flush();

        // Opened while the store is still open, so it sees the result of Flush and not of the
        // destructor.
        RawDb raw(File());
        EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.TypeOf("int"), "integer");
        EXPECT_EQ(raw.TypeOf("string"), "text");
        EXPECT_EQ(raw.TypeOf("empty"), "text");
        // Joins name, declared type, not-null flag and primary key position for each column. The
        // value column has no declared type on purpose of the check: SQLite then converts nothing,
        // so the text "42" stays text and the integer 5 stays an integer.
        EXPECT_EQ(raw.Text("SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') "
                           "FROM pragma_table_info('preferences')"),
                  "key:TEXT:1:1,value::0:0");
        // The side tables used in later tests are made only when needed; a fresh store has just
        // the one.
        EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
    }
    EXPECT_TRUE(UnreadableCopies(dir_.path()).empty());
}

TEST_F(SqlitePreferencesTest, CreatesMissingParentDirectories) {
    fs::path path = dir_.path() / "a" / "b" / kPreferencesFileName;
    {
        SqlitePreferences prefs(path);
        EXPECT_TRUE(prefs.IsOpen());
        // No flush follows, so the value read below was committed by the destructor.
        prefs.SetInt("a", 1);
    }
    EXPECT_EQ(SqlitePreferences(path).GetInt("a"), 1);
}

TEST_F(SqlitePreferencesTest, FlushedValuesAreSeenOnReopen) {
    {
        SqlitePreferences prefs(File());
        prefs.SetInt("level", 12);
        prefs.SetString("name", "Ada");
        prefs.SetInt("gone", 1);
        prefs.Flush();
        prefs.DeleteKey("gone");
        prefs.Flush();

        // Reads what the first store committed without waiting for it to close. The second
        // reopening below repeats the checks once both connections are gone.
        SqlitePreferences reopened(File());  // while the first is still open
        EXPECT_EQ(reopened.GetInt("level"), 12);
        EXPECT_EQ(reopened.GetString("name"), "Ada");
        EXPECT_FALSE(reopened.HasKey("gone"));
    }
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("level"), 12);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(SqlitePreferencesTest, DestructorCommitsWhatWasNeverFlushed) {
    {
        SqlitePreferences prefs(File());
        prefs.SetInt("level", 3);
        prefs.SetString("name", "Ada");
    }
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
}

TEST_F(SqlitePreferencesTest, DestructorDoesNotCallTheFlushObserver) {
    int calls = 0;
    {
        SqlitePreferences prefs(File());
        // The observer stands for a reported save. The destructor still commits the pending write,
        // but does so without a report.
        prefs.SetFlushObserver([&] { ++calls; });
        prefs.SetInt("a", 1);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(SqlitePreferencesTest, WritesReachTheFileOnlyAtFlush) {
    SqlitePreferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    // The table was already committed when the store opened, so counting gives 0 rows rather than
    // an error while the two writes are pending.
    RawDb raw(File());
    EXPECT_EQ(raw.Count(), 0);
    prefs.Flush();
    EXPECT_EQ(raw.Count(), 2);
    prefs.DeleteAll();
    // The deletion is pending like any other change: other connections go on seeing both rows
    // until the next flush.
    EXPECT_EQ(raw.Count(), 2);
    prefs.Flush();
    EXPECT_EQ(raw.Count(), 0);
}

// What a set of writes adds to the write-ahead log, in bytes: each commit appends the pages it
// changed, so more commits of the same writes make it grow more.
enum class FlushMode { OnceAtTheEnd, EachInOneFrame, EachOnItsOwn };
// Makes the same eight writes in a new file and returns how far its -wal grew. The store must stay
// open until the size is read, because closing the last connection normally writes the log back
// and deletes it.
std::uintmax_t WalGrowth(const fs::path& file, FlushMode mode) {
    SqlitePreferences prefs(file);
    EXPECT_TRUE(prefs.IsOpen());
    const fs::path wal = file.string() + "-wal";
    // A log that does not exist yet counts as 0 bytes; file_size would throw for it.
    auto size = [&] { return fs::exists(wal) ? fs::file_size(wal) : 0; };
    // Taken after opening, so the pages logged for creating the table are not counted.
    const std::uintmax_t before = size();
    if (mode == FlushMode::EachInOneFrame) prefs.BeginFrame();
    for (int i = 0; i < 8; ++i) {
        prefs.SetInt("item" + std::to_string(i), i);
        if (mode != FlushMode::OnceAtTheEnd) prefs.Flush();
    }
    if (mode == FlushMode::OnceAtTheEnd) prefs.Flush();
    if (mode == FlushMode::EachInOneFrame) prefs.EndFrame();
    RawDb raw(file);
    EXPECT_EQ(raw.Count(), 8) << "every write is committed";
    return size() - before;
}

// Each mode gets its own folder and file, so all three start from the same state and their growth
// can be compared. Equality for the framed run is the strict part: one extra commit in the frame
// would append further pages.
TEST_F(SqlitePreferencesTest, TheFlushesOfAFrameAreOneCommit) {
    const std::uintmax_t once = WalGrowth(dir_.path() / "once" / kPreferencesFileName, FlushMode::OnceAtTheEnd);
    const std::uintmax_t framed = WalGrowth(dir_.path() / "framed" / kPreferencesFileName, FlushMode::EachInOneFrame);
    const std::uintmax_t each = WalGrowth(dir_.path() / "each" / kPreferencesFileName, FlushMode::EachOnItsOwn);
    EXPECT_GT(once, 0u);
    EXPECT_GT(each, once) << "eight commits log more than one";
    EXPECT_EQ(framed, once) << "eight flushes in a frame log what one commit does";
}

TEST_F(SqlitePreferencesTest, AFramesFlushIsOnDiskBeforeTheNextFrameBegins) {
    auto prefs = std::make_unique<SqlitePreferences>(File());
    // A connection of its own sees only committed rows, so it can tell a deferred flush from one
    // that was carried out.
    RawDb raw(File());
    prefs->BeginFrame();
    prefs->SetInt("gold", 5);
    prefs->Flush();
    prefs->SetString("name", "Ada");
    prefs->Flush();
    EXPECT_EQ(raw.Count(), 0) << "nothing is committed before the frame ends";
    prefs->EndFrame();
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'gold'"), "5");
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'name'"), "Ada");

    // The next frame asks for a flush but the process dies before it ends: the files hold
    // what the finished frame committed, and nothing of the unfinished one.
    prefs->BeginFrame();
    prefs->SetInt("gold", 6);
    prefs->SetInt("bought", 1);
    prefs->Flush();
    // The files are copied while the store is alive, because destroying it would commit the
    // unfinished frame. The copy lives in another folder, so opening it does not touch the live
    // store.
    TempDir crashed;
    CopyStoreFiles(File(), crashed.path() / kPreferencesFileName);
    SqlitePreferences afterCrash(crashed.path() / kPreferencesFileName);
    // Gold is 5 from the finished frame; the 6 was pending when the files were copied.
    EXPECT_EQ(afterCrash.GetInt("gold"), 5);
    EXPECT_EQ(afterCrash.GetString("name"), "Ada");
    EXPECT_FALSE(afterCrash.HasKey("bought"));
}

TEST_F(SqlitePreferencesTest, ShutdownInsideAFrameCommitsWhatItAskedFor) {
    int calls = 0;
    {
        SqlitePreferences prefs(File());
        prefs.SetFlushObserver([&] { ++calls; });
        prefs.BeginFrame();
        prefs.SetInt("level", 4);
        // The open frame defers this flush and EndFrame is not called, so the destructor has to
        // commit the value. The observer stays silent even though a flush had been asked for.
        prefs.Flush();
    }
    EXPECT_EQ(calls, 0) << "a shutdown is not a flush";
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'level'"), "4");
}

// A process that dies after its last flush: what is on disk right then is only what was flushed.
TEST_F(SqlitePreferencesTest, WritesAfterTheLastFlushAreAbsentIfTheProcessDies) {
    // Held by pointer so that the test can end the store's life midway and compare the files
    // before and after.
    auto prefs = std::make_unique<SqlitePreferences>(File());
    prefs->SetInt("saved", 1);
    prefs->SetString("name", "Ada");
    prefs->Flush();
    prefs->SetInt("saved", 2);
    prefs->SetInt("unsaved", 3);
    prefs->DeleteKey("name");

    // Covers the three kinds of pending change: the overwritten key still reads 1 and not 2, the
    // deleted key is still there, and the new key is absent.
    auto expectOnlyFlushed = [](const SqlitePreferences& other) {
        EXPECT_TRUE(other.IsOpen());
        EXPECT_EQ(other.GetInt("saved"), 1);
        EXPECT_EQ(other.GetString("name"), "Ada");
        EXPECT_FALSE(other.HasKey("unsaved"));
    };
    {
        SCOPED_TRACE("a second connection while the first holds its pending transaction");
        // In WAL mode a reader sees the last commit and is not held up by the open write
        // transaction.
        expectOnlyFlushed(SqlitePreferences(File()));
    }
    {
        SCOPED_TRACE("a copy of the files as they are now, as a crash would leave them");
        TempDir crashed;
        CopyStoreFiles(File(), crashed.path() / kPreferencesFileName);
        expectOnlyFlushed(SqlitePreferences(crashed.path() / kPreferencesFileName));
    }
    EXPECT_EQ(prefs->GetInt("saved"), 2);  // the live store still has its own writes

    prefs.reset();  // an orderly shutdown commits them
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("saved"), 2);
    EXPECT_EQ(reopened.GetInt("unsaved"), 3);
    EXPECT_FALSE(reopened.HasKey("name"));
}

TEST_F(SqlitePreferencesTest, SqlTextKeysRoundTripThroughTheFile) {
    const std::vector<std::string> keys = {
        "'", "''", "\"", ";", "'); DROP TABLE preferences;--", "key' OR '1'='1", "%", "_", "\\", "a\0b"s, "",
        "SELECT * FROM preferences", "\n", "k\u00e9y",
    };
    {
        SqlitePreferences prefs(File());
        for (const auto& key : keys) {
            prefs.SetString(key, "value of " + key);
            // The suffix gives each key a second, separate row, also the empty key, whose partner
            // is "#int".
            prefs.SetInt(key + "#int", static_cast<int>(key.size()));
        }
        prefs.Flush();
    }
    {
        SqlitePreferences prefs(File());
        for (const auto& key : keys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(prefs.GetString(key), "value of " + key);
            // The default -1 cannot be a length. The empty key stores 0, which the usual default
            // of 0 could not be told apart from.
            EXPECT_EQ(prefs.GetInt(key + "#int", -1), static_cast<int>(key.size()));
        }
        // A key cut at its NUL would have been stored under this name.
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.DeleteKey("'); DROP TABLE preferences;--");
        prefs.Flush();
    }
    RawDb raw(File());
    // Fourteen keys with two rows each, less the one deleted above: 14 * 2 - 1 = 27.
    EXPECT_EQ(raw.Count(), static_cast<int>(keys.size() * 2 - 1));
    EXPECT_EQ(raw.TypeOf("'); DROP TABLE preferences;--"), "<none>");
    // Deleting a key leaves its longer neighbour alone, so the match is on the whole key.
    EXPECT_EQ(raw.TypeOf("'); DROP TABLE preferences;--#int"), "integer");
}

TEST_F(SqlitePreferencesTest, ValuesOutsideIntAndOtherTypesReadAsTheDefaultAndAreKept) {
    {
        RawDb raw(File());
        // Seeds values just outside and exactly on the limits of int: 2147483648 is INT_MAX + 1
        // and -2147483649 is INT_MIN - 1. The other rows are kinds of value that the store's own
        // setters do not write.
        raw.Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value);"
                 "INSERT INTO preferences VALUES ('big', 2147483648), ('small', -2147483649), "
                 "('huge', 9223372036854775807), ('max', 2147483647), ('min', -2147483648), ('real', 1.5), "
                 "('blob', x'00ff'), ('null', NULL), ('text', 'words');");
    }
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.IsOpen());
        for (const char* key : {"big", "small", "huge", "real", "blob", "null"}) {
            SCOPED_TRACE(key);
            // The key exists although neither getter can give its value, so HasKey is the way to
            // tell such a value from an absent one.
            EXPECT_TRUE(prefs.HasKey(key));
            EXPECT_EQ(prefs.GetInt(key, 77), 77);
            EXPECT_EQ(prefs.GetString(key, "d"), "d");
        }
        EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
        EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
        EXPECT_EQ(prefs.GetString("text"), "words");
        prefs.SetInt("new", 1);
        prefs.SetInt("real", 2);  // a foreign value can be overwritten like any other
        prefs.Flush();
    }
    RawDb raw(File());
    // Reading a value as its default must not rewrite it: the rows that were not set again keep
    // their number and their kind.
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'big'"), "2147483648");
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'huge'"), "9223372036854775807");
    EXPECT_EQ(raw.TypeOf("blob"), "blob");
    EXPECT_EQ(raw.TypeOf("null"), "null");
    EXPECT_EQ(raw.TypeOf("real"), "integer");
    // Nine seeded rows plus "new"; overwriting "real" adds none.
    EXPECT_EQ(raw.Count(), 10);
}

TEST_F(SqlitePreferencesTest, CorruptFileIsMovedAsideByteForByteAndTheStoreStartsEmpty) {
    const std::string garbage = Garbage(1, 8192);
    const std::string walGarbage = Garbage(2, 1000);
    WriteBytes(File(), garbage);
    // The companion gets bytes of its own, so the checks below can tell whether each file went to
    // its proper new name.
    WriteBytes(File().string() + "-wal", walGarbage);
    {
        LogCapture capture;
        SqlitePreferences prefs(File());
        EXPECT_TRUE(prefs.IsOpen());
        EXPECT_FALSE(prefs.HasKey("This is not a database"));

        auto moved = UnreadableCopies(dir_.path());
        ASSERT_EQ(moved.size(), 1u);
        // Eight digits of date and six of time, with no counter after them because no earlier copy
        // had taken the name.
        EXPECT_TRUE(std::regex_match(moved[0].filename().string(),
                                     std::regex(R"(preferences\.sqlite3\.unreadable-\d{8}-\d{6})")))
            << moved[0];
        EXPECT_TRUE(ReadBytes(moved[0]) == garbage);
        // The companion takes the new base name with its suffix kept, so the moved files still
        // belong together.
        EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == walGarbage);
        EXPECT_TRUE(LoggedError(capture, {File().string(), moved[0].string()})) << Dump(capture);

        prefs.SetInt("after", 1);
        prefs.Flush();
    }
    // Opening again must find a valid store: the value is there and the number of copies is still
    // one.
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("after"), 1);
    auto moved = UnreadableCopies(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0]) == garbage);
}

TEST_F(SqlitePreferencesTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Copies already under the names of the next few seconds force the counter.
    std::vector<fs::path> decoys;
    std::time_t now = std::time(nullptr);
    // Takes the plain names for five seconds from now, so a move within that time finds its first
    // choice occupied.
    for (int second = 0; second < 5; ++second) {
        std::time_t when = now + second;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        // Must give the same stamp as the store uses in its names, or the decoys would not stand
        // in the way.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        decoys.push_back(dir_.path() / (std::string(kPreferencesFileName) + ".unreadable-" + stamp));
        WriteBytes(decoys.back(), "earlier copy " + std::to_string(second));
    }
    const std::string first = Garbage(3, 5000);
    WriteBytes(File(), first);
    { SqlitePreferences prefs(File()); }
    const std::string second = Garbage(4, 5000);
    WriteBytes(File(), second);
    { SqlitePreferences prefs(File()); }

    for (std::size_t i = 0; i < decoys.size(); ++i)
        EXPECT_EQ(ReadBytes(decoys[i]), "earlier copy " + std::to_string(i)) << decoys[i];
    std::vector<std::string> contents;
    for (const auto& path : UnreadableCopies(dir_.path())) {
        if (std::find(decoys.begin(), decoys.end(), path) != decoys.end()) continue;
        // A taken name gets -2, then -3. If both moves fall in one second the copies end in -2 and
        // -3; if they fall in different seconds both end in -2.
        EXPECT_TRUE(path.filename().string().ends_with("-2") || path.filename().string().ends_with("-3")) << path;
        contents.push_back(ReadBytes(path));
    }
    ASSERT_EQ(contents.size(), 2u);
    // The directory listing has no fixed order, so the two contents are accepted either way round.
    EXPECT_TRUE((contents[0] == first && contents[1] == second) || (contents[0] == second && contents[1] == first));
}

TEST_F(SqlitePreferencesTest, DamagedPagesAreFoundAtOpenAndTheFileIsMovedAsideUntouched) {
    // A store with many pages in its file and a committed change still only in its -wal.
    TempDir source;
    fs::path sourceFile = source.path() / kPreferencesFileName;
    {
        SqlitePreferences prefs(sourceFile);
        // 2000 values of 100 bytes make at least 200000 bytes, well above the eight blocks of 4096
        // required below. Leaving the block commits them and closes the file.
        for (int i = 0; i < 2000; ++i) prefs.SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    // Stays open through the copy, so that its last commit is still in the -wal and not yet
    // written back into the main file.
    SqlitePreferences live(sourceFile);
    live.SetInt("in the wal", 1);
    live.Flush();
    CopyStoreFiles(sourceFile, File());
    ASSERT_TRUE(fs::exists(File().string() + "-wal"));

    std::string bytes = ReadBytes(File());
    ASSERT_GT(bytes.size(), 4096u * 8);
    // Overwrites the fourth block of 4096 bytes, offsets 12288 to 16383. The header at the start
    // stays valid, so the file still looks like a database and the damage shows only when its
    // pages are checked.
    for (std::size_t i = 4096 * 3; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(File(), bytes);
    // Read before the store opens the file, as the reference for the moved log.
    const std::string wal = ReadBytes(File().string() + "-wal");

    LogCapture capture;
    {
        SqlitePreferences prefs(File());
        EXPECT_TRUE(prefs.IsOpen());
        EXPECT_FALSE(prefs.HasKey("key 0"));
        // The old log must not be applied to the new, empty store.
        EXPECT_FALSE(prefs.HasKey("in the wal"));
    }
    auto moved = UnreadableCopies(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    // Equal bytes also show that the log was not written back into the damaged file before the
    // move.
    EXPECT_TRUE(ReadBytes(moved[0]) == bytes);
    EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == wal);
    EXPECT_TRUE(LoggedError(capture, {File().string(), moved[0].string()})) << Dump(capture);
}

TEST_F(SqlitePreferencesTest, AShortFileIsMovedAside) {
    // These six bytes begin like a real SQLite header but are far shorter than its 100 bytes, so a
    // matching start is not enough to be accepted.
    WriteBytes(File(), "SQLite");
    LogCapture capture;
    SqlitePreferences prefs(File());
    EXPECT_TRUE(prefs.IsOpen());
    auto moved = UnreadableCopies(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), "SQLite");
}

TEST_F(SqlitePreferencesTest, AWalWithoutItsDatabaseIsMovedAsideNotDeleted) {
    const std::string wal = Garbage(5, 3000);
    // There is no main file beside it. The log might be all that is left of a store, so it is kept
    // under a new name instead of being dropped when a new database is created.
    WriteBytes(File().string() + "-wal", wal);
    LogCapture capture;
    {
        SqlitePreferences prefs(File());
        EXPECT_TRUE(prefs.IsOpen());
        prefs.SetInt("a", 1);
    }
    std::vector<fs::path> moved;
    // Lists the folder directly because UnreadableCopies leaves out names ending in -wal, and here
    // that is the one file expected.
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        if (entry.path().filename().string().starts_with("preferences.sqlite3.unreadable-")) moved.push_back(entry.path());
    ASSERT_EQ(moved.size(), 1u) << Dump(capture);
    EXPECT_TRUE(moved[0].string().ends_with("-wal")) << moved[0];
    EXPECT_TRUE(ReadBytes(moved[0]) == wal);
    EXPECT_TRUE(LoggedError(capture, {File().string()})) << Dump(capture);
    EXPECT_EQ(SqlitePreferences(File()).GetInt("a"), 1);
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes as an empty database, so unlike the six-byte file this one
    // is used where it is.
    WriteBytes(File(), "");
    SqlitePreferences prefs(File());
    EXPECT_TRUE(prefs.IsOpen());
    EXPECT_TRUE(UnreadableCopies(dir_.path()).empty());
    prefs.SetInt("a", 1);
    prefs.Flush();
    EXPECT_EQ(SqlitePreferences(File()).GetInt("a"), 1);
}

TEST_F(SqlitePreferencesTest, UnusableSchemasAreMovedAsideIntact) {
    // None of these can serve as the store: two lack a key column, and the third has both names
    // but is a view, not a table.
    const std::vector<std::string> schemas = {
        "CREATE TABLE preferences(a, b)",
        "CREATE TABLE preferences(value)",
        "CREATE TABLE t(x); CREATE VIEW preferences AS SELECT x AS key, x AS value FROM t",
    };
    for (const auto& schema : schemas) {
        SCOPED_TRACE(schema);
        TempDir dir;
        fs::path file = dir.path() / kPreferencesFileName;
        {
            RawDb raw(file);
            // The marker row stands for unrelated data, which must survive inside the moved file.
            raw.Exec(schema + "; CREATE TABLE marker(x); INSERT INTO marker VALUES ('kept');");
        }
        // Read after the raw connection has closed, so the bytes on disk are final.
        const std::string original = ReadBytes(file);
        LogCapture capture;
        {
            SqlitePreferences prefs(file);
            EXPECT_TRUE(prefs.IsOpen());
            prefs.SetString("fresh", "yes");
        }
        auto moved = UnreadableCopies(dir.path());
        ASSERT_EQ(moved.size(), 1u) << Dump(capture);
        EXPECT_TRUE(ReadBytes(moved[0]) == original);
        EXPECT_TRUE(LoggedError(capture, {file.string(), moved[0].string()})) << Dump(capture);
        // Opens the moved file as a database, after its bytes were compared, to show that it can
        // still be queried.
        EXPECT_EQ(RawDb(moved[0]).Text("SELECT x FROM marker"), "kept");
        EXPECT_EQ(SqlitePreferences(file).GetString("fresh"), "yes");
    }
}

// A table with a key and a value column is read whatever else it declares: its rows become the
// store's, nothing is moved aside, the table as found is kept beside it, and the store writes.
TEST_F(SqlitePreferencesTest, ATableOfAnotherShapeIsReadNotSetAside) {
    struct Case {
        std::string schema;
        std::string rows;  // inserted into it
    };
    // The rows give the same two answers, 7 and "Ada", from different declarations. A declared
    // type can change what is stored: the TEXT column turns the number 7 into '7', and the NUMERIC
    // column turns '7' into the number 7.
    const std::vector<Case> cases = {
        {"CREATE TABLE preferences(key TEXT, value)",  // keys not unique: the later row counts
         "INSERT INTO preferences VALUES ('FinishedLocations_001', 3), ('Name', 'Ada'), ('FinishedLocations_001', 7)"},
        {"CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT)",  // 7 is stored as '7'
         "INSERT INTO preferences VALUES ('FinishedLocations_001', 7), ('Name', 'Ada')"},
        {"CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER)",
         "INSERT INTO preferences VALUES ('FinishedLocations_001', 7), ('Name', 'Ada')"},
        {"CREATE TABLE preferences(key VARCHAR(20) UNIQUE, value NUMERIC, owner TEXT NOT NULL)",
         "INSERT INTO preferences VALUES ('FinishedLocations_001', '7', 'me'), ('Name', 'Ada', 'me')"},
        {"CREATE TABLE preferences(key INT PRIMARY KEY, value)",  // keys as numbers: read as text
         "INSERT INTO preferences VALUES ('FinishedLocations_001', 7), ('Name', 'Ada'), (12, 'twelve')"},
    };
    for (const auto& [schema, rows] : cases) {
        SCOPED_TRACE(schema);
        TempDir dir;
        fs::path file = dir.path() / kPreferencesFileName;
        {
            RawDb raw(file);
            raw.Exec(schema + "; " + rows + ";");
        }
        LogCapture capture;
        {
            SqlitePreferences prefs(file);
            ASSERT_TRUE(prefs.IsOpen());
            EXPECT_EQ(prefs.GetInt("FinishedLocations_001"), 7) << Dump(capture);
            EXPECT_EQ(prefs.GetString("Name"), "Ada");
            // Only the last case has a numeric key, 12, which must be found under the text "12".
            if (schema.find("INT PRIMARY") != std::string::npos) {
                EXPECT_EQ(prefs.GetString("12"), "twelve");
            }
            prefs.SetInt("FinishedLocations_001", 8);
            // A key that is not in the old table. In the case with the owner column, an insert of
            // just key and value there would break NOT NULL, so this also checks that the store
            // writes to a table of its own shape.
            prefs.SetString("Fresh", "yes");
            prefs.Flush();
        }
        EXPECT_TRUE(UnreadableCopies(dir.path()).empty()) << Dump(capture);
        // Taking over such a table is not an error, so no Error line may name the file.
        EXPECT_FALSE(LoggedError(capture, {file.string()})) << Dump(capture);
        SqlitePreferences again(file);
        EXPECT_EQ(again.GetInt("FinishedLocations_001"), 8);
        EXPECT_EQ(again.GetString("Name"), "Ada");
        EXPECT_EQ(again.GetString("Fresh"), "yes");
        RawDb raw(file);
        // The file has been opened twice by now, so a count of 1 also shows that the second
        // opening did not make another copy.
        EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_master WHERE name LIKE 'preferences_as_found_%'"), "1")
            << "the table as found is kept";
    }
}

// A value the game cannot read as the kind it keeps there is not lost when the game writes the
// key: the file's value is copied to a side table first, in the same commit.
TEST_F(SqlitePreferencesTest, AValueOfTheOtherKindIsSetAsideBeforeItIsWrittenOver) {
    {
        // Each row is one case for the writes below: text, integer text, a fraction, a blob, an
        // integer where text will be written, a plain integer, and one too large for int.
        RawDb raw(File());
        raw.Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value);"
                 "INSERT INTO preferences VALUES ('Gold', 'lots'), ('Level', '12'), ('Ratio', 2.5), "
                 "('Blob', x'00ff'), ('Name', 42), ('Plain', 3), ('Huge', 9000000000);");
    }
    {
        LogCapture capture;
        SqlitePreferences prefs(File());
        EXPECT_EQ(prefs.GetInt("Level"), 12) << "integer text reads as the integer";
        EXPECT_EQ(prefs.GetInt("Gold", -1), -1);
        EXPECT_EQ(prefs.GetInt("Ratio", -1), -1);
        EXPECT_EQ(prefs.GetInt("Huge", -1), -1);
        for (const char* key : {"Gold", "Level", "Ratio", "Blob", "Plain", "Huge"}) prefs.SetInt(key, 1);
        // The reverse direction: the file holds the integer 42 and a text is written over it.
        prefs.SetString("Name", "Ada");
        prefs.Flush();
        EXPECT_TRUE(capture.Contains("Gold")) << Dump(capture);
        // '12' could be read as the integer it spells, so replacing it loses nothing and is not
        // logged.
        EXPECT_FALSE(capture.Contains("'Level'")) << Dump(capture);
    }
    RawDb raw(File());
    // quote() writes each value as an SQL literal, which shows its kind: 'lots' is text, 42 a
    // number and X'00FF' a blob. The inner query sorts the keys so that the joined text can be
    // compared.
    EXPECT_EQ(raw.Text("SELECT group_concat(key || '=' || quote(value), ' ') FROM "
                       "(SELECT key, value FROM preferences_set_aside ORDER BY key)"),
              "Blob=X'00FF' Gold='lots' Huge=9000000000 Name=42 Ratio=2.5")
        << "what could not be read is kept; an integer text and an int written as an int are not";
    for (const char* key : {"Gold", "Level", "Ratio", "Blob", "Plain", "Huge"}) EXPECT_EQ(raw.TypeOf(key), "integer");
    {
        SqlitePreferences prefs(File());
        prefs.SetInt("Gold", 2);  // read from the file as an int now: nothing more to keep
        prefs.Flush();
    }
    // Still the five values from the first run: Blob, Gold, Huge, Name and Ratio.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM preferences_set_aside"), "5");
}

// A store that can be read but not written: the progress is read, changes stay in memory, one
// error says so, and no flush is reported.
TEST_F(SqlitePreferencesTest, AReadOnlyFileIsPlayedAndSaidOnceNothingIsReportedAsSaved) {
    {
        SqlitePreferences prefs(File());
        prefs.SetInt("FinishedLocations_001", 3);
        prefs.SetString("Name", "Ada");
    }
    // A write version this SQLite does not know: it may read the file, never write it (which
    // holds even for a user that file permissions do not stop).
    {
        RawDb raw(File());
        // Leaving WAL mode writes the log back and makes the main file complete by itself, so its
        // bytes can be edited and compared without any companion.
        raw.Exec("PRAGMA journal_mode=DELETE");
    }
    std::string bytes = ReadBytes(File());
    ASSERT_GT(bytes.size(), 100u);
    // Byte 18 of an SQLite header is the write version and byte 19 the read version. Only the
    // first is raised, so reading stays allowed.
    bytes[18] = 3;
    WriteBytes(File(), bytes);

    LogCapture capture;
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.IsOpen());
        EXPECT_TRUE(prefs.IsReadOnly());
        // The store is open and yet does not save, so IsOpen alone does not tell whether progress
        // will last.
        EXPECT_FALSE(prefs.Saves());
        EXPECT_EQ(prefs.GetInt("FinishedLocations_001"), 3);
        EXPECT_EQ(prefs.GetString("Name"), "Ada");
        int calls = 0;
        prefs.SetFlushObserver([&] { ++calls; });
        // Each round tries a plain flush and one inside a frame. Fifty rounds make a hundred
        // refused saves, which must still add up to one error and no report.
        for (int i = 0; i < 50; ++i) {
            prefs.SetInt("FinishedLocations_001", 4 + i);
            prefs.SetInt("key " + std::to_string(i), i);
            prefs.Flush();
            prefs.BeginFrame();
            prefs.SetInt("framed", i);
            prefs.Flush();
            prefs.EndFrame();
        }
        // The last round writes 4 + 49 = 53.
        EXPECT_EQ(prefs.GetInt("FinishedLocations_001"), 53) << "changes are kept in memory";
        EXPECT_EQ(calls, 0);
    }
    int errors = 0;
    // The comparison adds 1 for an Error line and 0 for any other.
    for (const auto& line : capture.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << Dump(capture);
    EXPECT_TRUE(LoggedError(capture, {File().string(), "nothing will be saved"})) << Dump(capture);
    EXPECT_TRUE(UnreadableCopies(dir_.path()).empty());
    EXPECT_TRUE(ReadBytes(File()) == bytes) << "the file is untouched";
}

TEST_F(SqlitePreferencesTest, ADatabaseWithoutThePreferencesTableGetsOneAndKeepsTheRest) {
    {
        RawDb raw(File());
        // A valid database that merely lacks the table is not unreadable: the table is added in
        // place and the other content stays.
        raw.Exec("CREATE TABLE other(x); INSERT INTO other VALUES ('kept');");
    }
    {
        SqlitePreferences prefs(File());
        EXPECT_TRUE(prefs.IsOpen());
        prefs.SetInt("a", 1);
    }
    EXPECT_TRUE(UnreadableCopies(dir_.path()).empty());
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT x FROM other"), "kept");
    EXPECT_EQ(raw.TypeOf("a"), "integer");
}

TEST_F(SqlitePreferencesTest, ADirectoryInTheWayIsMovedAside) {
    // A directory under the store's file name cannot be opened as a database. It is moved whole,
    // so the file inside is found under the new name.
    fs::create_directories(File());
    WriteBytes(File() / "inside", "inside");
    SqlitePreferences prefs(File());
    EXPECT_TRUE(prefs.IsOpen());
    auto moved = UnreadableCopies(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0] / "inside"), "inside");
}

TEST_F(SqlitePreferencesTest, ALockedFileIsLeftAloneAndTheStoreKeepsToMemory) {
    {
        SqlitePreferences prefs(File());
        prefs.SetInt("progress", 9);
    }
    {
        RawDb raw(File());
        // The order matters. In WAL mode other connections could still read, so the file first
        // goes back to a rollback journal; the exclusive transaction then shuts out readers too,
        // until this connection closes.
        raw.Exec("PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
        LogCapture capture;
        SqlitePreferences prefs(File());
        // Being locked is not being damaged: the store gives up the file instead of moving it
        // aside, since another process may be using it.
        EXPECT_FALSE(prefs.IsOpen());
        EXPECT_TRUE(LoggedError(capture, {File().string()})) << Dump(capture);
        EXPECT_FALSE(prefs.HasKey("progress"));
        prefs.SetInt("progress", 1);  // still behaves as a store, in memory
        EXPECT_EQ(prefs.GetInt("progress"), 1);
        int calls = 0;
        prefs.SetFlushObserver([&] { ++calls; });
        prefs.Flush();
        // Flush is accepted but cannot save, so the observer is not told of a save.
        EXPECT_EQ(calls, 0) << "nothing was saved";
    }
    EXPECT_TRUE(UnreadableCopies(dir_.path()).empty());
    // The file still holds 9. The 1 lived in memory only, and the store was destroyed before the
    // raw connection released its lock.
    EXPECT_EQ(SqlitePreferences(File()).GetInt("progress"), 9);
}

TEST_F(SqlitePreferencesTest, WhenNoStoreCanBeCreatedItBehavesAsAnInMemoryStore) {
    // A regular file stands where the parent folder should be, so neither the folder nor the
    // database can be created.
    WriteBytes(dir_.path() / "blocker", "a file where a directory should be");
    fs::path path = dir_.path() / "blocker" / kPreferencesFileName;
    LogCapture capture;
    SqlitePreferences prefs(path);
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.Path(), path);
    EXPECT_TRUE(LoggedError(capture, {path.string()})) << Dump(capture);
    int calls = 0;
    prefs.SetFlushObserver([&] { ++calls; });
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    // A flush in this state is not an error for the caller, and the values must remain readable
    // and deletable after it.
    prefs.Flush();
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("b"), "two");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(calls, 0) << "nothing was saved";
    EXPECT_EQ(ReadBytes(dir_.path() / "blocker"), "a file where a directory should be");
}

// A later SQLite failure (here: another connection holds the write lock) is logged, the value is
// still read back, and the next flush that can write stores everything.
TEST_F(SqlitePreferencesTest, AFailedWriteIsLoggedKeptAndWrittenAtTheNextFlush) {
    auto prefs = std::make_unique<SqlitePreferences>(File());
    prefs->SetInt("kept", 1);
    prefs->SetInt("deleted", 1);
    prefs->Flush();
    int calls = 0;
    prefs->SetFlushObserver([&] { ++calls; });
    {
        RawDb blocker(File());
        // Takes the write lock but lets readers go on, so the store can still read its file while
        // its writes fail.
        blocker.Exec("BEGIN IMMEDIATE");
        LogCapture capture;
        prefs->SetInt("x", 5);
        // The error is already there before any Flush, so the file is tried at the first write and
        // not only when saving.
        EXPECT_TRUE(LoggedError(capture, {File().string()})) << Dump(capture);
        EXPECT_EQ(prefs->GetInt("x"), 5);
        prefs->SetString("y", "later");
        // A set of each kind and a delete are now waiting, and all of them have to be repeated at
        // the next flush.
        prefs->DeleteKey("deleted");
        prefs->Flush();  // still locked: fails, kept, not reported as saved
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(prefs->GetInt("x"), 5);
        EXPECT_EQ(prefs->GetString("y"), "later");
        // Frees the write lock. The store is not told; its next Flush simply tries again.
        blocker.Exec("ROLLBACK");
    }
    prefs->Flush();
    // The failed flush was not reported and this one is, so the count is 1 and not 2.
    EXPECT_EQ(calls, 1);
    {
        SqlitePreferences other(File());  // committed by that flush, not by a destructor
        EXPECT_EQ(other.GetInt("x"), 5);
        EXPECT_EQ(other.GetString("y"), "later");
        EXPECT_EQ(other.GetInt("kept"), 1);
        EXPECT_FALSE(other.HasKey("deleted"));
    }
    prefs.reset();
}

TEST_F(SqlitePreferencesTest, AFailedDeleteAllIsWrittenAtTheNextFlush) {
    SqlitePreferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.Flush();
    {
        RawDb blocker(File());
        blocker.Exec("BEGIN IMMEDIATE");
        LogCapture capture;
        prefs.DeleteAll();
        // The order must survive the delay: the deletion comes first and c after it. Repeated the
        // other way round, the deletion would remove c as well.
        prefs.SetInt("c", 3);
        EXPECT_TRUE(LoggedError(capture, {File().string()})) << Dump(capture);
        blocker.Exec("ROLLBACK");
    }
    prefs.Flush();
    SqlitePreferences other(File());
    EXPECT_FALSE(other.HasKey("a"));
    EXPECT_FALSE(other.HasKey("b"));
    EXPECT_EQ(other.GetInt("c"), 3);
}

// A write that fails on its own (here a trigger in the file refuses one key) does not hold the
// others back: they are committed at the flush, and the refused one is tried again at each flush.
TEST_F(SqlitePreferencesTest, OneRefusedWriteDoesNotHoldBackTheOthers) {
    {
        RawDb raw(File());
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
        // open, so the writes before and after it can still be committed together.
        raw.Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value);"
                 "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'refused' "
                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    }
    SqlitePreferences prefs(File());
    ASSERT_TRUE(prefs.IsOpen());
    {
        LogCapture capture;
        prefs.SetInt("before", 1);
        prefs.SetInt("refused", 2);
        prefs.SetInt("after", 3);
        EXPECT_TRUE(LoggedError(capture, {File().string(), "refused"})) << Dump(capture);
        // The refused value is still what the running program reads, although the file does not
        // have it.
        EXPECT_EQ(prefs.GetInt("refused"), 2);
        // Drops the error checked above, so the next check sees only what Flush itself logs.
        capture.Clear();
        int calls = 0;
        prefs.SetFlushObserver([&] { ++calls; });
        prefs.Flush();
        EXPECT_TRUE(capture.Lines().empty()) << "a failure that goes on is said once\n" << Dump(capture);
        EXPECT_EQ(calls, 0) << "a flush that left a change unsaved is not reported as saved";
        // The observer refers to a local counter that ends with this block, and the store is
        // flushed again later, so it must be removed here.
        prefs.SetFlushObserver(nullptr);
    }
    {
        // Opened while the first store is alive, so the two accepted values were committed by the
        // flush and not by a destructor.
        SqlitePreferences other(File());
        EXPECT_EQ(other.GetInt("before"), 1);
        EXPECT_EQ(other.GetInt("after"), 3);
        EXPECT_FALSE(other.HasKey("refused"));
    }
    // Removes the cause through a short connection, which closes at the end of this statement.
    RawDb(File()).Exec("DROP TRIGGER refuse");
    {
        LogCapture capture;
        // No value is set again before this call: the store itself remembers the refused write and
        // repeats it.
        prefs.Flush();
        ASSERT_EQ(capture.Lines().size(), 1u) << Dump(capture);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info) << "saving works again, and is said so";
    }
    SqlitePreferences other(File());
    EXPECT_EQ(other.GetInt("refused"), 2);
    EXPECT_EQ(other.GetInt("after"), 3);
}

// ---------------------------------------------------------------------------------------------
// The data directory.

TEST(DataDirectoryTest, TheOverrideIsUsedAndCreated) {
    TempDir dir;
    // Set to a folder that does not exist, so the last check can tell that it was neither used nor
    // created when an override is given.
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").string());
    fs::path override = dir.path() / "custom" / "place";
    EXPECT_EQ(ResolveDataDirectory(override), override);
    EXPECT_TRUE(fs::is_directory(override));
    EXPECT_FALSE(fs::exists(dir.path() / "xdg"));
}

TEST(DataDirectoryTest, XdgDataHomeIsUsedWithoutAnOverride) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").string());
    ScopedEnv home("HOME", (dir.path() / "home").string());
    // An empty path means that there is no override. The program's own folder name is added to the
    // variable's value, while an override is used exactly as given.
    EXPECT_EQ(ResolveDataDirectory({}), dir.path() / "xdg" / "brindlemoor");
    EXPECT_TRUE(fs::is_directory(dir.path() / "xdg" / "brindlemoor"));
    EXPECT_FALSE(fs::exists(dir.path() / "home"));
}

TEST(DataDirectoryTest, HomeIsUsedWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    // An unset, an empty and a relative value are treated alike. A relative path would depend on
    // the directory the program was started from.
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                             std::optional<std::string>("relative/dir")}) {
        SCOPED_TRACE(value.value_or("<unset>"));
        TempDir dir;
        ScopedEnv xdg("XDG_DATA_HOME", value);
        // HOME points into the test's folder, so the fallback does not touch the real home
        // directory.
        ScopedEnv home("HOME", (dir.path() / "home").string());
        fs::path expected = dir.path() / "home" / ".local" / "share" / "brindlemoor";
        EXPECT_EQ(ResolveDataDirectory({}), expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST(DataDirectoryTest, TheStoreOpensInTheResolvedDirectory) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
    fs::path directory = ResolveDataDirectory({});
    {
        SqlitePreferences prefs(directory / kPreferencesFileName);
        EXPECT_TRUE(prefs.IsOpen());
        prefs.SetInt("a", 1);
    }
    // The names are spelled out instead of taken from the constant, so a change to either one
    // fails here; a changed name would leave existing saves unfound.
    EXPECT_TRUE(fs::exists(dir.path() / "brindlemoor" / "preferences.sqlite3"));
}

}  // namespace
}  // namespace engine
