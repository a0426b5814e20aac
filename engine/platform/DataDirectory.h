#pragma once
// Where the game keeps the player's files (the preferences store and anything else that
// must outlive a run).

#include <filesystem>
#include <string>

namespace engine {

// The name of the preferences store inside the data directory.
inline constexpr const char* kPreferencesFileName = "preferences.sqlite3";

// The data directory: `override` when not empty, else $XDG_DATA_HOME/brindlemoor (when that
// variable is set to an absolute path, as the XDG base-directory rules ask), else $HOME/.local/share/brindlemoor
// (the home directory comes from the password database when $HOME is unset). Creates the
// directory, and its parents, if missing. Never throws: a directory that cannot be created is
// logged and its path still returned (opening a store there then fails, and is logged too).
std::filesystem::path ResolveDataDirectory(const std::filesystem::path& override);

// The name of the lock file inside the data directory.
inline constexpr const char* kDataLockFileName = "preferences.lock";

// Holds the data directory for one game at a time: an exclusive advisory lock (flock) on its
// lock file, taken without waiting and released when the holder is destroyed or the process
// ends, however it ends (a killed game leaves no stale lock behind).
class DataDirectoryLock {
public:
    DataDirectoryLock() = default;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    ~DataDirectoryLock();

    // Takes the lock of `directory`. On failure the result does not hold it and `why` says
    // whether another game holds it (`heldElsewhere`) or the file could not be opened.
    static DataDirectoryLock Acquire(const std::filesystem::path& directory, std::string& why, bool& heldElsewhere);

    bool held() const { return fd_ >= 0; }

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
