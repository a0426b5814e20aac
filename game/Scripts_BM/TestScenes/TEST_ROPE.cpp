/*
 * Puts the scene's clock and camera into the globals before the rope, button and pointer
 * initialise, so they can already use them; a part that is not set is skipped.
 */
#include "Scripts_BM/TestScenes/TEST_ROPE.h"

#include "Scripts/Characters/TARGET_STATE.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Rope/Rope.h"

void TEST_ROPE::Start() {
    Globals::InGameTime = gameTime;
    Globals::UICamera = MainCamera;
    Globals::GameCamera = MainCamera;
    if (Rope) Rope->Initialize();
    if (AimButton) AimButton->Initialize();
    if (AimingPointer) AimingPointer->Initialize();
    if (TestTarget) {
        TestTarget->Initialize(nullptr, nullptr);
        // Health and state follow Initialize, so nothing it sets can override them.
        TestTarget->RefreshBasicStats(10, 10);
        TestTarget->SetState(TARGET_STATE::ACTIVE);
    }
}

void TEST_ROPE::TargetHit(Striker*, Target*, float) {
    if (Rope) Rope->Finish(0);
}
