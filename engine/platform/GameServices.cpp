/*
 * Answers sign-in and saved-game requests through a queue that Pump empties, with one service in
 * memory and one on disk. Each request captures its arguments in a lambda, and the work itself,
 * file access included, happens when Pump runs it. Requests therefore take effect in the order
 * they were made. A slot is opened first, and the metadata handed to the open callback is then
 * passed to reads and commits; the folder service refuses metadata whose IsOpen is false. On disk,
 * WriteSlotFile and ReadSlotFile share one text-framed layout and must be changed together.
 */
#include "engine/platform/GameServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

GameServices*& CurrentServices() {
    static GameServices* current = nullptr;
    return current;
}

ScriptedGameServices& StandIn() {
    static ScriptedGameServices standIn;
    return standIn;
}

// The first line of a slot file. ReadSlotFile rejects a file that starts otherwise, so changing
// this text makes existing slots unreadable.
constexpr std::string_view kSlotMagic = "brindlemoor-slot 1\n";
constexpr std::size_t kMaxDescription = 4096;
constexpr std::size_t kMaxSlotData = 32u * 1024 * 1024;

}  // namespace

void GameServices::Pump() {
    // Answers queued while pumping wait for the next pump, as a platform's callbacks would.
    std::deque<std::function<void()>> due;
    // The swap leaves answers_ empty, so an answer can queue another request without disturbing
    // this loop.
    due.swap(answers_);
    for (auto& answer : due) answer();
}

GameServices& GameServices::Current() {
    GameServices* current = CurrentServices();
    return current ? *current : StandIn();
}

void GameServices::SetCurrent(GameServices* services) { CurrentServices() = services; }

void GameServices::ResetForTests() {
    CurrentServices() = nullptr;
    // The fresh object's empty queue is assigned too, so unanswered requests are dropped.
    StandIn() = ScriptedGameServices{};
}

// The scripted stand-in.

void ScriptedGameServices::Authenticate(SignInCallback callback) {
    // signInStatus is read when the answer is pumped, so a test can still change it after the
    // request.
    Answer([this, callback] { callback(signInStatus); });
}

void ScriptedGameServices::AuthenticateLocalUser(std::function<void(bool)> callback) {
    Answer([this, callback] {
        // A failed sign-in leaves localUserSignedIn as it was.
        if (localSignInSucceeds) localUserSignedIn = true;
        callback(localSignInSucceeds);
    });
}

void ScriptedGameServices::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) {
    Answer([this, name, callback] {
        if (openStatus != SavedGameRequestStatus::Success) return callback(openStatus, SavedGameMetadata{});
        // Opening an unknown name creates an empty slot.
        Slot& slot = slots[name];
        slot.metadata.Filename = name;
        slot.metadata.IsOpen = true;
        callback(openStatus, slot.metadata);
    });
}

void ScriptedGameServices::CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                                        Bytes data, OpenCallback callback) {
    Answer([this, slot, update, data = std::move(data), callback] {
        // A failed commit leaves the stored slot untouched and hands back the caller's metadata.
        if (commitStatus != SavedGameRequestStatus::Success) return callback(commitStatus, slot);
        Slot& stored = slots[slot.Filename];
        stored.metadata.Filename = slot.Filename;
        // A field without a value keeps what the slot already has.
        if (update.Description) stored.metadata.Description = *update.Description;
        if (update.TotalTimePlayedSeconds) stored.metadata.TotalTimePlayedSeconds = *update.TotalTimePlayedSeconds;
        stored.data = data;
        callback(commitStatus, stored.metadata);
    });
}

void ScriptedGameServices::ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) {
    Answer([this, slot, callback] {
        if (readStatus != SavedGameRequestStatus::Success) return callback(readStatus, Bytes{});
        // find is used so that reading an unknown slot doesn't create it; the answer is Success
        // with no bytes.
        auto it = slots.find(slot.Filename);
        callback(readStatus, it == slots.end() ? Bytes{} : it->second.data);
    });
}

// The folder provider.

FolderGameServices::FolderGameServices(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Names become file names. Without '/' or '.', a valid name stays directly inside folder_.
bool FolderGameServices::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::filesystem::path FolderGameServices::SlotFile(const std::string& name) const { return folder_ / (name + ".slot"); }

void FolderGameServices::Authenticate(SignInCallback callback) {
    Answer([callback] { callback(SignInStatus::Success); });
}

void FolderGameServices::AuthenticateLocalUser(std::function<void(bool)> callback) {
    Answer([callback] { callback(true); });
}

// Parses by cutting pieces off the front of rest, in the order WriteSlotFile puts them down. The
// pieces are views into text, so they are copied into content before returning. Any mismatch gives
// nullopt, so a caller gets a whole slot or none.
std::optional<FolderGameServices::SlotFileContent> FolderGameServices::ReadSlotFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::string_view rest = text;

    // Takes one line and returns what follows the prefix: "played 12.500" gives "12.500". On a
    // mismatch rest is not advanced.
    auto line = [&rest](std::string_view prefix) -> std::optional<std::string_view> {
        if (!rest.starts_with(prefix)) return std::nullopt;
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = rest.substr(prefix.size(), end - prefix.size());
        rest.remove_prefix(end + 1);
        return value;
    };
    auto number = [](std::string_view text, auto& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The number must fill the whole field, so "12x" fails although from_chars reads 12 from
        // it.
        return ec == std::errc() && end == text.data() + text.size();
    };
    // Reads a length line, then that many bytes and a closing newline. For "description 5", the
    // next five bytes are the text and the sixth must be a newline. Counting bytes lets the
    // content hold newlines or binary data.
    auto block = [&](std::string_view prefix, std::size_t max, std::string_view& out) {
        auto length = line(prefix);
        std::size_t n = 0;
        // n is checked against max first, so n + 1 cannot overflow, and the size check comes
        // before rest[n] is read.
        if (!length || !number(*length, n) || n > max || rest.size() < n + 1 || rest[n] != '\n') return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n + 1);
        return true;
    };

    if (!rest.starts_with(kSlotMagic)) return std::nullopt;
    rest.remove_prefix(kSlotMagic.size());
    SlotFileContent content;
    auto played = line("played ");
    // Written as a negated comparison so that NaN, which from_chars accepts, is rejected along
    // with negative times.
    if (!played || !number(*played, content.metadata.TotalTimePlayedSeconds) ||
        !(content.metadata.TotalTimePlayedSeconds >= 0))
        return std::nullopt;
    std::string_view description, data;
    if (!block("description ", kMaxDescription, description) || !block("data ", kMaxSlotData, data)) return std::nullopt;
    // An exact match refuses both a file cut short and one with extra bytes after the end.
    if (rest != "end\n") return std::nullopt;
    content.metadata.Description = std::string(description);
    content.data.assign(data.begin(), data.end());
    return content;
}

bool FolderGameServices::WriteSlotFile(const std::filesystem::path& file, const SavedGameMetadata& metadata,
                                       const Bytes& data) {
    // The reader has the same limits, so a larger slot would be written but never read back.
    if (metadata.Description.size() > kMaxDescription || data.size() > kMaxSlotData) return false;
    char played[64];
    // Play time is kept to three decimals: 12.3456 becomes "12.346".
    std::snprintf(played, sizeof played, "%.3f", metadata.TotalTimePlayedSeconds);
    std::string text(kSlotMagic);
    text += "played " + std::string(played) + "\n";
    text += "description " + std::to_string(metadata.Description.size()) + "\n" + metadata.Description + "\n";
    text += "data " + std::to_string(data.size()) + "\n";
    text.append(data.begin(), data.end());
    text += "\nend\n";

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // replaces the slot in one step. The process id keeps two games from sharing a file, and the
    // name doesn't end in ".slot", so the scan on open passes over it.
    const std::filesystem::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop continues from where it stopped. An error
    // ends it with written too small, which makes ok false.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the slot's name on
    // incomplete data.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // On failure the old slot file is still in place; only the temporary one is removed.
    if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The slot is already in place here, so a folder that can't be opened for syncing doesn't turn
    // the result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void FolderGameServices::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) {
    Answer([this, name, callback] {
        if (!ValidName(name)) return callback(SavedGameRequestStatus::BadInputError, SavedGameMetadata{});
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        // This check decides, whatever create_directories reported.
        if (!std::filesystem::is_directory(folder_, ec)) {
            Log::Warning("Cloud slot: the folder " + folder_.string() + " cannot be used");
            return callback(SavedGameRequestStatus::InternalError, SavedGameMetadata{});
        }
        // The slot and every copy of it a sync tool left beside it: the longest play time wins.
        const std::filesystem::path slotFile = SlotFile(name);
        std::filesystem::path best;
        // Below any play time ReadSlotFile accepts, so the first readable version is taken even at
        // 0 seconds.
        double bestPlayed = -1;
        std::vector<std::filesystem::path> versions;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
            const std::string file = entry.path().filename().string();
            // Files moved aside end in ".older", so later opens pass over them.
            if (!entry.is_regular_file() || !file.starts_with(name) || !file.ends_with(".slot")) continue;
            // Listed before it is read, so an unreadable copy is moved aside as well.
            versions.push_back(entry.path());
            const auto content = ReadSlotFile(entry.path());
            if (!content) continue;
            const double played = content->metadata.TotalTimePlayedSeconds;
            // On a tie the slot's own file wins, which avoids needless renames.
            if (played > bestPlayed || (played == bestPlayed && entry.path() == slotFile)) {
                bestPlayed = played;
                best = entry.path();
            }
        }
        // If save.slot has 100 seconds and a copy has 250, save.slot becomes save.slot.older and
        // the copy becomes save.slot. The old slot must move first, because the second rename
        // would overwrite it.
        if (!best.empty() && best != slotFile) {
            Log::Info("Cloud slot: " + best.filename().string() + " has the longest play time and becomes the slot");
            if (std::filesystem::exists(slotFile, ec))
                std::filesystem::rename(slotFile, slotFile.string() + ".older", ec);
            std::filesystem::rename(best, slotFile, ec);
            if (ec) return callback(SavedGameRequestStatus::InternalError, SavedGameMetadata{});
        }
        // By now slotFile is the winner and the path in best has either been renamed or is
        // slotFile itself, so both are skipped.
        for (const auto& version : versions)
            if (version != slotFile && version != best) std::filesystem::rename(version, version.string() + ".older", ec);

        SavedGameMetadata metadata;
        metadata.Filename = name;
        metadata.IsOpen = true;
        // Read again because the file may have just been replaced. With no file yet, the slot
        // opens with an empty description and zero play time.
        if (const auto content = ReadSlotFile(slotFile)) {
            metadata.Description = content->metadata.Description;
            metadata.TotalTimePlayedSeconds = content->metadata.TotalTimePlayedSeconds;
        }
        callback(SavedGameRequestStatus::Success, metadata);
    });
}

void FolderGameServices::CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                                      Bytes data, OpenCallback callback) {
    Answer([this, slot, update, data = std::move(data), callback] {
        if (!slot.IsOpen || !ValidName(slot.Filename)) return callback(SavedGameRequestStatus::BadInputError, slot);
        // Fields the update leaves out come from the caller's metadata, not from the file on disk.
        SavedGameMetadata written = slot;
        if (update.Description) written.Description = *update.Description;
        if (update.TotalTimePlayedSeconds) written.TotalTimePlayedSeconds = *update.TotalTimePlayedSeconds;
        if (!WriteSlotFile(SlotFile(slot.Filename), written, data)) {
            Log::Warning("Cloud slot: " + SlotFile(slot.Filename).string() + " could not be written");
            return callback(SavedGameRequestStatus::InternalError, slot);
        }
        callback(SavedGameRequestStatus::Success, written);
    });
}

void FolderGameServices::ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) {
    Answer([this, slot, callback] {
        if (!slot.IsOpen || !ValidName(slot.Filename)) return callback(SavedGameRequestStatus::BadInputError, Bytes{});
        const std::filesystem::path file = SlotFile(slot.Filename);
        std::error_code ec;
        // A slot that was opened but not yet committed has no file; that is a success with no
        // bytes, unlike a damaged file, which gives InternalError below.
        if (!std::filesystem::exists(file, ec)) return callback(SavedGameRequestStatus::Success, Bytes{});
        auto content = ReadSlotFile(file);
        if (!content) {
            Log::Warning("Cloud slot: " + file.string() + " is not a whole slot file");
            return callback(SavedGameRequestStatus::InternalError, Bytes{});
        }
        callback(SavedGameRequestStatus::Success, content->data);
    });
}

}  // namespace engine
