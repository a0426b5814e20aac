#include "Scripts_BM/Characters/Attached/CharacterWait.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

namespace {
engine::Routine After(float length, std::function<void()> callback) {
    co_await engine::WaitSeconds(ActionClock(), length);
    if (callback) callback();
}
}  // namespace

void CharacterWait::Initialize(::Character_BM* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterWait::Go(std::function<void()> callback) {
    const CharacterDefinition_BM* def = Character ? Character->ActualDefinition() : nullptr;
    const float length = def && def->CharacterConfig ? def->CharacterConfig->WaitDuration : CharacterConfig_BM{}.WaitDuration;
    StopAllRoutines();
    SetEnabled(true);
    StartRoutine(After(length, std::move(callback)));
}
