#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"

#include "Scripts_BM/Characters/Attached/ActionClock.h"

namespace {
engine::Routine After(float length, std::function<void()> callback) {
    co_await engine::WaitSeconds(ActionClock(), length);
    if (callback) callback();
}
}  // namespace

void CharacterCast_BM::Initialize(CharacterControl* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterCast_BM::Go(float length, std::function<void()> callback) {
    StopAllRoutines();
    SetEnabled(true);
    StartRoutine(After(length, std::move(callback)));
}
