#pragma once
// The main-menu button that lets a hero leave the line to operate the airship's tool, and
// its hint. The choice is stored (AirshipOperatedByHero); who really operates it in a level
// is decided by RefreshAirshipOperatorStatus.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Airship_BM;
class HintButton;
class MainMenuItemButton;
namespace engine {
class Sprite;
}

class AirshipOperatorHandler : public engine::Component {
public:
    static inline AirshipOperatorHandler* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    MainMenuItemButton* OperatorMenuButton = nullptr;
    ::HintButton* HintButton = nullptr;
    engine::Vec2 PosOffset{-1.0f, -1.0f};  // not read
    const engine::Sprite* OperatorSpriteOn = nullptr;
    const engine::Sprite* OperatorSpriteOff = nullptr;
    bool unlocked = false;

    bool Unlocked() const { return unlocked; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize() {}
    // Globals_BM.heroOperatingAirship by the operator rule.
    static void RefreshAirshipOperatorStatus();
    void RefreshVisuals();
    // The airship has arrived in the menu: the button comes in, locked until the first
    // airship has a second level.
    void AirshipShownInMenu(Airship_BM* airship);
    void ShowFinished();
    void Hide();
    void NewGameInit();
    // The operator button.
    void ToggleAirshipOperator();
    // The hint button: the hint is read and shown.
    void ToolTipShow();
};
