#pragma once
// Connects the rope to the current airship, to the rope's aim button and to the one aiming
// pointer: the button shows while the airship's level has a rope, an aimed release throws
// the hook, the rope's return re-arms aiming, and the airship's fall resets it at once.
// Published as `instance` by Initialize.

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Character_BM;
class RopeDefinition;
class RopeScript;
class TargetAimButton;
namespace engine {
class Transform;
}

class RopeManager : public engine::Component {
public:
    static inline RopeManager* instance = nullptr;

    ::RopeScript* RopeScript = nullptr;
    ::TargetAimButton* TargetAimButton = nullptr;
    bool ropeAvailable = false;
    const RopeDefinition* actualRopeDefinition = nullptr;
    engine::Transform* actualRopeOrigin = nullptr;

    bool RopeAvailable() const { return ropeAvailable; }
    const RopeDefinition* ActualRopeDefinition() const { return actualRopeDefinition; }
    engine::Transform* ActualRopeOrigin() const { return actualRopeOrigin; }

    void Initialize();
    void MainMenuInit(GAME_STATE state);
    void NewGameInit(GAME_STATE state);
    // The in-level menu shows the airship's buttons: the current level's rope, if any.
    void ShowButton();
    void HideButton();
    void AimingFinished(engine::Vec3 targetPos);
    void ThrowHook(engine::Vec3 targetPos);
    void HookHit(Character_BM* enemy);
    void RopeResetFinished();
    void AirshipDestroyed();

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    static void ResetStatics() { instance = nullptr; }
};
