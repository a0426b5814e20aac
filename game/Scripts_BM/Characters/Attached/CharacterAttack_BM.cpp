#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"

#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Striker_BM.h"

namespace {
// The striker goes on a frame after it went off, so that a target already under it begins
// a new contact; the swing ends `length` seconds later.
engine::Routine Swing(Striker_BM* striker, float length, std::function<void()> callback) {
    if (striker) striker->SetState(STRIKER_STATE::INACTIVE);
    co_await engine::NextFrame();
    if (striker) striker->SetState(STRIKER_STATE::ACTIVE);
    co_await engine::WaitSeconds(ActionClock(), length);
    if (callback) callback();
}
}  // namespace

void CharacterAttack_BM::Initialize(CharacterControl* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterAttack_BM::Go(Striker_BM* striker, Target_BM* target, float length, std::function<void()> callback) {
    (void)target;
    StopAllRoutines();
    SetEnabled(true);
    ++swings_;
    StartRoutine(Swing(striker, length, std::move(callback)));
}
