/*
 * Moves the progress record to or from the cloud slot in a chain of callbacks. ShowCloudSave or
 * ShowCloudLoad sets the direction in `saving`; BeforeShow signs the player in and GoSaveLoad then
 * offers the button. SaveLoadAction opens the slot, and OnCloudFileOpened either commits the
 * encoded record or reads the slot for LoadSaveString. The later steps read `saving` again when
 * they run, so it must not change during a request. The callbacks capture `this`, so the component
 * must outlive them.
 */
#include "Scripts/CloudServices/CloudSave.h"

#include <ctime>

#include "Scripts/CloudServices/CloudSlotLayout.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Date and time in the current C locale's format, used as the slot's description. localtime_r
// fills the caller's own struct, not a shared static one.
std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

}  // namespace

void CloudSave::ShowCloudSave() {
    saving = true;
    authenticated = false;
    if (SaveLoadWindow) SaveLoadWindow->Show(0);
}

void CloudSave::ShowCloudLoad() {
    saving = false;
    authenticated = false;
    if (SaveLoadWindow) SaveLoadWindow->Show(0);
}

void CloudSave::SetMessage(const std::string& key, engine::Color color) {
    // The key is stored before the null check, so StatusKey stays correct without a status label.
    statusKey_ = key;
    if (!StatusText) return;
    StatusText->text = LocalizationManager::Localize(key);
    StatusText->color = color;
}

void CloudSave::SetButtonState(engine::Button* button, bool _visible, bool _interactable, engine::Text* _buttonText,
                               const std::string& _text) {
    if (!button) return;
    if (!_visible) {
        // A hidden button is also made non-interactable, and its label keeps the old text.
        button->interactable = false;
        button->gameObject().SetActive(false);
        return;
    }
    button->gameObject().SetActive(true);
    button->interactable = _interactable;
    if (_buttonText) _buttonText->text = _text;
}

void CloudSave::BeforeShow() {
    SetMessage("Connecting", White);
    SetButtonState(CloseButton, true, true, nullptr, {});
    // A restore shows the button greyed out while the sign-in runs; a save hides it. GoSaveLoad
    // enables it in both cases.
    SetButtonState(SaveLoadButton, !saving, false, SaveLoadButtonText, {});
    SetButtonState(RestartGameButton, false, false, nullptr, {});
    engine::GameServices& services = engine::GameServices::Current();
    // A player who is already signed in goes straight to the confirmation, with no new request.
    if (services.LocalUserAuthenticated()) {
        authenticated = true;
        GoSaveLoad();
        return;
    }
    services.AuthenticateLocalUser([this](bool success) {
        authenticated = success;
        // After a failed sign-in GoSaveLoad is not called, so the action button stays unusable and
        // the close button remains the way out.
        if (!success) {
            SetMessage("Authentication_failed", Red);
            return;
        }
        SetMessage("Authenticated", White);
        GoSaveLoad();
    });
}

void CloudSave::GoSaveLoad() {
    SetButtonState(SaveLoadButton, true, true, SaveLoadButtonText,
                   LocalizationManager::Localize(saving ? "Cloud_save_short" : "Cloud_restore_short"));
    SetMessage(saving ? "Save_confirm" : "Restore_confirm", White);
}

void CloudSave::SaveLoadAction() {
    // Removing the button before the request starts keeps a second press from opening the slot
    // twice. It comes back only through GoSaveLoad, so a failed attempt can't be repeated until
    // BeforeShow has run again.
    if (SaveLoadButton) {
        SaveLoadButton->interactable = false;
        SaveLoadButton->gameObject().SetActive(false);
    }
    if (!authenticated) {
        SetMessage("Not_connected", Red);
        return;
    }
    SetMessage(saving ? "Saving_progress" : "Restoring progress", White);
    OpenCloudFile(saveFileName);
}

void CloudSave::OpenCloudFile(const std::string& _saveFileName) {
    engine::GameServices::Current().OpenWithAutomaticConflictResolution(
        _saveFileName,
        [this](engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata) {
            OnCloudFileOpened(status, metadata);
        });
}

void CloudSave::OnCloudFileOpened(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata) {
    if (status != engine::SavedGameRequestStatus::Success) {
        SetMessage(saving ? "Saving_progress_failed" : "Restoring_progress_failed", Red);
        return;
    }
    engine::GameServices& services = engine::GameServices::Current();
    if (!saving) {
        // The metadata from the open call identifies the slot for the read here and for the commit
        // below, so neither can start before the open has succeeded.
        services.ReadBinaryData(metadata, [this](engine::SavedGameRequestStatus s, const engine::GameServices::Bytes& b) {
            ReadLoadedCloudFile(s, b);
        });
        return;
    }
    const std::string text = GetSaveString();
    // Stopping before the commit leaves the slot's previous contents in place when there is no
    // record to write.
    if (text.empty()) {
        SetMessage("Saving_progress_failed", Red);
        return;
    }
    engine::SavedGameMetadataUpdate update;
    update.Description = LocalDateTime();
    // Without PlayedSeconds the update carries no play time of its own.
    if (PlayedSeconds) update.TotalTimePlayedSeconds = PlayedSeconds();
    services.CommitUpdate(metadata, update, engine::GameServices::Bytes(text.begin(), text.end()),
                          [this](engine::SavedGameRequestStatus s, const engine::SavedGameMetadata& m) {
                              OnSaveDataToCloudFile(s, m);
                          });
}

std::string CloudSave::GetSaveString() {
    if (!Globals::GameStats) return {};
    const auto entries = CloudSlotLayout::Capture(*Globals::GameStats);
    // An unloaded record yields no entries. Encoding it anyway could replace a good slot with
    // meaningless progress.
    if (!entries) {
        engine::Log::Warning("Cloud save: the progress record was never loaded; nothing is saved");
        return {};
    }
    return CloudSlotLayout::ToBase64(CloudSlotLayout::Encode(*entries));
}

void CloudSave::OnSaveDataToCloudFile(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata&) {
    if (status == engine::SavedGameRequestStatus::Success)
        SetMessage("Saving_progress_OK", White);
    else
        SetMessage("Saving_progress_failed", Red);
}

void CloudSave::ReadLoadedCloudFile(engine::SavedGameRequestStatus status, const engine::GameServices::Bytes& bytes) {
    if (status != engine::SavedGameRequestStatus::Success) {
        SetMessage("Restoring_progress_failed", Red);
        return;
    }
    LoadSaveString(std::string(bytes.begin(), bytes.end()));
}

// Everything that can be checked is checked before WriteToStore: base64, decoding, the current
// record, validation against it, and the store. `reason` starts with the base64 failure and is
// replaced as later steps fail, so the log names the step that stopped the restore.
void CloudSave::LoadSaveString(const std::string& _save) {
    const auto bytes = CloudSlotLayout::FromBase64(_save);
    // Valid text with no bytes means the slot holds no save, which gets its own message. Text that
    // isn't base64 gives no value at all and falls through to the general failure below.
    if (bytes && bytes->empty()) {
        SetMessage("No_save_file", Red);
        return;
    }
    std::string reason = "the slot is not base64 text";
    std::optional<CloudSlotLayout::Entries> slot;
    if (bytes) slot = CloudSlotLayout::Decode(*bytes, reason);
    std::optional<CloudSlotLayout::Entries> current;
    if (slot) current = Globals::GameStats ? CloudSlotLayout::Capture(*Globals::GameStats) : std::nullopt;
    if (slot && !current) reason = "the progress record on this device was never loaded";
    // The order matters: `slot` and `current` are dereferenced for Validate only after both are
    // known to hold a value.
    if (!slot || !current || !CloudSlotLayout::Validate(*slot, *current, reason) || !LoadSaveTools::Store()) {
        // Validation may have passed with only the store absent, so the reason is set here for
        // that case.
        if (slot && current && !LoadSaveTools::Store()) reason = "there is no store on this device";
        engine::Log::Warning("Cloud restore: " + reason + "; the progress stays as it was");
        SetMessage("Restoring_progress_failed", Red);
        return;
    }
    // GameStats can't be null from here on, because `current` only has a value when it was
    // captured from it.
    CloudSlotLayout::WriteToStore(*slot, *current);
    // The running record now reads what the store holds.
    Globals::GameStats->LoadAll();
    SetMessage("Restoring_OK_restart", White);
    // Closing and repeating are both taken away, which leaves the restart as the only button of
    // this window.
    SetButtonState(CloseButton, false, false, nullptr, {});
    SetButtonState(SaveLoadButton, false, false, nullptr, {});
    SetButtonState(RestartGameButton, true, true, nullptr, {});
}

void CloudSave::RestartGame() {
    if (AudioManager) AudioManager->StopMusic();
    if (RestartAction) RestartAction();
}
