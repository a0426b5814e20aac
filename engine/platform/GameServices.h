#pragma once
// The game services as the game sees them: signing the player in, and saved-game slots that
// are opened by name, read and written. Every answer arrives later, from `Pump` on the frame
// loop, never inside the call that asked for it.
//
// Two services stand behind this: `ScriptedGameServices`, whose answers a test sets, and
// `FolderGameServices`, which keeps each slot as a file in a folder the player chooses (a
// folder a sync tool copies between devices works as a cloud).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SignInStatus { Success, Canceled, InternalError };
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

struct SavedGameMetadata {
    std::string Filename;
    std::string Description;
    double TotalTimePlayedSeconds = 0;
    bool IsOpen = false;
};

// What a commit changes in a slot's metadata beside its bytes.
struct SavedGameMetadataUpdate {
    std::optional<std::string> Description;
    std::optional<double> TotalTimePlayedSeconds;
};

class GameServices {
public:
    using Bytes = std::vector<std::uint8_t>;
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const Bytes&)>;

    virtual ~GameServices() = default;

    virtual void Activate() {}
    virtual void Authenticate(SignInCallback callback) = 0;
    // The platform's own sign-in of the local user.
    virtual bool LocalUserAuthenticated() const = 0;
    virtual void AuthenticateLocalUser(std::function<void(bool)> callback) = 0;
    // Opens slot `name`; when two versions of it meet, the one with the longest play time is
    // kept.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update, Bytes data,
                              OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) = 0;

    // Hands the answers that are due to their callbacks.
    void Pump();
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }

    // The process-wide services; SetCurrent(nullptr) restores a scripted stand-in.
    static GameServices& Current();
    static void SetCurrent(GameServices* services);
    static void ResetForTests();

protected:
    void Answer(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

private:
    std::deque<std::function<void()>> answers_;
};

// Answers as a test scripts it; slots live in memory.
class ScriptedGameServices : public GameServices {
public:
    SignInStatus signInStatus = SignInStatus::Success;
    bool localUserSignedIn = true;
    bool localSignInSucceeds = true;
    SavedGameRequestStatus openStatus = SavedGameRequestStatus::Success;
    SavedGameRequestStatus commitStatus = SavedGameRequestStatus::Success;
    SavedGameRequestStatus readStatus = SavedGameRequestStatus::Success;
    struct Slot {
        SavedGameMetadata metadata;
        Bytes data;
    };
    std::map<std::string, Slot> slots;
    int activations = 0;

    void Activate() override { ++activations; }
    void Authenticate(SignInCallback callback) override;
    bool LocalUserAuthenticated() const override { return localUserSignedIn; }
    void AuthenticateLocalUser(std::function<void(bool)> callback) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update, Bytes data,
                      OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) override;
};

// Slots as files in a folder: "<name>.slot", holding the description, the play time and the
// bytes. A commit writes a temporary file, flushes it and renames it into place, so a slot
// is always whole. Copies of a slot that a sync tool left beside it ("<name>*.slot", e.g. a
// conflicted copy) are resolved on open: the one with the longest play time becomes the
// slot, the others are moved aside to "<file>.older".
class FolderGameServices : public GameServices {
public:
    explicit FolderGameServices(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SlotFile(const std::string& name) const;

    void Authenticate(SignInCallback callback) override;
    bool LocalUserAuthenticated() const override { return true; }
    void AuthenticateLocalUser(std::function<void(bool)> callback) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update, Bytes data,
                      OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) override;

    // The slot file's layout. Read gives none for a file that is not whole.
    struct SlotFileContent {
        SavedGameMetadata metadata;
        Bytes data;
    };
    static std::optional<SlotFileContent> ReadSlotFile(const std::filesystem::path& file);
    static bool WriteSlotFile(const std::filesystem::path& file, const SavedGameMetadata& metadata, const Bytes& data);

private:
    static bool ValidName(const std::string& name);
    std::filesystem::path folder_;
};

}  // namespace engine
