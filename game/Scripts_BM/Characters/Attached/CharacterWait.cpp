/*
 * Counts in-game time while enabled and, once the total passes the configured duration, switches
 * itself off and calls back.
 */
#include "Scripts_BM/Characters/Attached/CharacterWait.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

void CharacterWait::Initialize(::Character_BM* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterWait::Go(std::function<void()> callback) {
    t = 0.0f;
    duration = Character_BM::ConfigOf(Character).WaitDuration;
    callback_ = std::move(callback);
    SetEnabled(true);
}

void CharacterWait::Update() {
    t += ActionClock().DeltaTime();
    if (duration < t) {
        // Switched off before the callback, which may start a new wait that must stay on.
        SetEnabled(false);
        CallOnce(callback_);
    }
}
