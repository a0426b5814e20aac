#pragma once
// Watches the back key while the main menu is up and then asks the menu for its quit dialog.

#include "engine/core/Component.h"

class MenuManager_BM;

class MenuTapsDetector : public engine::Component {
public:
    ::MenuManager_BM* MenuManager = nullptr;

    // Off until the main menu first shows.
    void Initialize() { Deactivate(); }
    void Activate() { SetEnabled(true); }
    void Deactivate() { SetEnabled(false); }

    void Update() override;
    void LateUpdate() override;

private:
    // The windows open when the last frame ended: a back key that closed a window in this
    // frame must not open the quit dialog as well.
    int windowsAtLastFrame = 0;
};
