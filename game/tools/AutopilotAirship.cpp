// The autopilot's use of the airship's rope or net: a player waits for a monster worth
// catching to walk into the view, presses the aim button, drags the pointer over it and lets
// go.

#include <algorithm>

#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

// How far ahead of the airship a player reckons the rope reaches.
constexpr float ReachFrom = 2.0f, ReachTo = 6.5f;

// A monster the rope may take, standing in the view within the rope's reach ahead of the
// airship, or none.
const Character_BM* CatchableInView(const CharactersRuntimeSet_BM* enemies, bool plasticsOnly, float originX) {
    if (!enemies) return nullptr;
    const float left = originX + ReachFrom;
    const float right = std::min(originX + ReachTo, Globals_BM::ScreenEdgeRightX() - 0.5f);
    for (const Character_BM* unit : enemies->Collection) {
        const CharacterDefinition_BM* d = unit ? unit->ActualDefinition() : nullptr;
        if (!d || d->Boss || !unit->IsAlive() || (plasticsOnly && !d->IsPlastic())) continue;
        const float x = unit->transform().position().x;
        if (x > left && x < right) return unit;
    }
    return nullptr;
}

}  // namespace

void Autopilot::UseAirship() {
    RopeManager* ropes = RopeManager::instance;
    AirshipsManager_BM* airships = AirshipsManager_BM::instance;
    TargetAimButton* ropeButton = ropes && ropes->RopeScript ? ropes->TargetAimButton : nullptr;
    TargetAimButton* shotButton = airships ? airships->ProjectileAimButton : nullptr;
    // The one of the two aim buttons the level shows (the rope wins when both could).
    TargetAimButton* button = ropeButton && ropeButton->Shown() ? ropeButton
                              : shotButton && shotButton->Shown() ? shotButton
                                                                   : ropeButton;
    const bool playing = useAirship && Globals::ActualGameState == GAME_STATE::GAME_ON;
    if (!playing || !button || !button->ButtonEventTrigger) {
        if (aimStep_ != 0) game_.Release();  // never leave the finger down
        aimStep_ = 0;
        return;
    }
    switch (aimStep_) {
        case 0: {
            if (!button->Shown() || !button->Interactable() || !Globals_BM::IsAirshipAvailableAndAlive()) return;
            const AirshipVessel* level = Globals_BM::actualAirship->ActualInstance();
            const bool rope = button == ropeButton;
            if (rope && (!ropes->RopeAvailable() || !ropes->RopeScript->Ready())) return;
            const bool plasticsOnly = rope ? ropes->RopeScript->CatchplasticOnly() : level->CatchedPlasticsOnly;
            const float originX = rope ? ropes->RopeScript->transform().position().x : level->AbilityOrigin().x;
            const Character_BM* target = CatchableInView(game_.assets().activeEnemies, plasticsOnly, originX);
            if (!target) return;
            aimAtX_ = target->transform().position().x;
            if (game_.Press(*button->ButtonEventTrigger)) aimStep_ = 1;
            return;
        }
        case 1: {
            const engine::Camera* camera = Globals::GameCamera;
            const TargetAiming* pointer = AimingController::instance ? AimingController::instance->AimingScript : nullptr;
            if (camera && pointer) {
                const float ppu = camera->PixelsPerUnit(engine::Backend::Current().screenSize().y);
                game_.MoveHeldPointer({(aimAtX_ - pointer->PointerPosition().x) * ppu, 0.0f});
            }
            aimStep_ = 2;
            return;
        }
        default:
            game_.Release();
            ++ropeThrows_;
            aimStep_ = 0;
            return;
    }
}
