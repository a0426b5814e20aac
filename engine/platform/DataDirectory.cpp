/*
 * Finds and creates the folder for the player's files, and guards it with a lock file.
 * ResolveDataDirectory tries its sources in order and returns a path even when creation fails, so
 * callers learn of trouble when they open files there. DataDirectoryLock ties the lock to one open
 * descriptor, with -1 meaning that nothing is held.
 */
#include "engine/platform/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kApplicationDirectory = "brindlemoor";

std::filesystem::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (value == nullptr || *value == '\0') return {};
    return std::filesystem::path(value);
}

std::filesystem::path HomeDirectory() {
    if (auto home = EnvironmentPath("HOME"); !home.empty()) return home;
    // No $HOME (a stripped environment): ask the password database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so result must be checked. pw_dir
    // points into buffer and is copied into the path before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && *result->pw_dir != '\0')
        return std::filesystem::path(result->pw_dir);
    return {};
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::filesystem::path& override) {
    std::filesystem::path directory;
    if (!override.empty()) {
        directory = override;
    } else if (auto xdg = EnvironmentPath("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        directory = xdg / kApplicationDirectory;
    } else if (auto home = HomeDirectory(); !home.empty()) {
        directory = home / ".local" / "share" / kApplicationDirectory;
    } else {
        std::error_code ec;
        auto current = std::filesystem::current_path(ec);
        directory = (ec ? std::filesystem::path(".") : current) / kApplicationDirectory;
        Log::Error("Data directory: neither $XDG_DATA_HOME nor a home directory is known; using '" +
                   directory.string() + "'");
    }

    std::error_code ec;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Error("Data directory: could not create '" + directory.string() + "': " + ec.message());
    } else if (!std::filesystem::is_directory(directory, ec)) {
        Log::Error("Data directory: '" + directory.string() + "' exists but is not a directory");
    }
    return directory;
}

// The source is left with -1, so its destructor doesn't release the lock.
DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        // A lock already held is released before the other is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

DataDirectoryLock DataDirectoryLock::Acquire(const std::filesystem::path& directory, std::string& why,
                                             bool& heldElsewhere) {
    heldElsewhere = false;
    const std::filesystem::path file = directory / kDataLockFileName;
    // O_CLOEXEC keeps the descriptor out of programs the game starts; an inherited copy would hold
    // the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open the lock file '" + file.string() + "': " + std::strerror(errno);
        return {};
    }
    int result;
    do {
        // A signal can interrupt the call, which is then repeated.
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        // With LOCK_NB, EWOULDBLOCK means another descriptor holds the lock; other errors are real
        // failures.
        heldElsewhere = error == EWOULDBLOCK;
        why = heldElsewhere ? "another game is using the data folder '" + directory.string() + "'"
                            : "cannot lock '" + file.string() + "': " + std::strerror(error);
        return {};
    }
    return DataDirectoryLock(fd);
}

}  // namespace engine
