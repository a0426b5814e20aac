#pragma once
// The save-and-restore window of the cloud slot: checks the player's sign-in, asks for
// confirmation, then copies the whole progress record to the slot "BrindlemoorSave" or
// restores it from there and offers a restart. A restore checks the whole slot before it
// writes one key, and writes it in one store transaction; on any failure the progress on the
// device stays as it was.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/GameServices.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class MenuWindow;
class AudioManager;

class CloudSave : public engine::Component {
public:
    ::MenuWindow* SaveLoadWindow = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Button* SaveLoadButton = nullptr;
    engine::Text* SaveLoadButtonText = nullptr;
    engine::Button* RestartGameButton = nullptr;
    engine::Text* StatusText = nullptr;
    ::AudioManager* AudioManager = nullptr;  // its music stops at the restart
    std::string saveFileName = "BrindlemoorSave";
    bool saving = false;
    bool authenticated = false;

    // The play time the slot is stamped with, so the longest-played version wins a conflict.
    std::function<double()> PlayedSeconds;
    // What the restart does after the music stops (the scene builder loads the first scene).
    std::function<void()> RestartAction;

    static constexpr engine::Color White{1, 1, 1, 1};
    static constexpr engine::Color Red{1, 0, 0, 1};

    void ShowCloudSave();
    void ShowCloudLoad();
    void BeforeShow();
    void SaveLoadAction();
    void RestartGame();
    void SetMessage(const std::string& key, engine::Color color);
    void SetButtonState(engine::Button* button, bool _visible, bool _interactable, engine::Text* _buttonText,
                        const std::string& _text);
    void GoSaveLoad();
    void OpenCloudFile(const std::string& _saveFileName);
    void OnCloudFileOpened(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata);
    // The progress record as slot text; empty when it cannot be written.
    std::string GetSaveString();
    void ReadLoadedCloudFile(engine::SavedGameRequestStatus status, const engine::GameServices::Bytes& bytes);
    void LoadSaveString(const std::string& _save);
    void OnSaveDataToCloudFile(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata);
    void Initialize() {}

    // The key of the status line now (tests and the autopilot read it).
    const std::string& StatusKey() const { return statusKey_; }

private:
    std::string statusKey_;
};
