#pragma once
// The developer's cheat panel. Its opening button stays hidden unless the server tuning file
// allows cheats; then six quick taps on it (within two seconds of the first) open the panel.
// When the file does not allow cheats the panel's object is destroyed (ServerParameters).

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CHEATS : public engine::Component {
public:
    CHEATS() { SetEnabled(false); }
    engine::Button* CheatsButton = nullptr;
    engine::GameObject* TestModeIndicator = nullptr;
    engine::Text* LastFinishedLocationText = nullptr;
    engine::GameObject* Panel = nullptr;  // the panel's window, shown and hidden at once
    int tapCount = 0;
    float timeOut = 0;

    // From the creation-time list: the opening button hidden, not a tap target, not interactable.
    void InitializeOnAwake();
    // After the tuning file allowed cheats: the test-mode indicator follows Globals::TestMode and
    // the opening button shows when Globals::CheatsAllowedOnServer is set.
    void ServerParametersLoaded();
    void ShowSecretly();
    void Show();
    void Hide();
    bool IsShown() const;
    void RefreshlastFinishedLocation();
    void TestModeToggle(bool _value);
    void Update() override;

private:
    void SetButton(bool shown);
};
