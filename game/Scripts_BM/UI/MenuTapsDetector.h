#pragma once
// Watches the back key while the main menu is up and then asks the menu for its quit dialog.

#include "engine/core/Component.h"

class MenuManager_BM;

class MenuTapsDetector : public engine::Component {
public:
    ::MenuManager_BM* MenuManager = nullptr;

    // Off until the main menu first shows.
    void Initialize() { Deactivate(); }
    void Activate();
    void Deactivate() { SetEnabled(false); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BackKeyPressed();
    int backKeyListener = -1;
    // The windows open when the last frame ended: a back key that closed a window (its own
    // listener runs first) must not open the quit dialog as well.
    int windowsAtLastFrame = 0;
};
