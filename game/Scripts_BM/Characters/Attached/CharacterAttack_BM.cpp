#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"

#include "Scripts_BM/Characters/Attached/ActionTimer.h"
#include "Scripts_BM/Characters/Striker_BM.h"

void CharacterAttack_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterAttack_BM::Go(Striker_BM* striker, Target_BM* target, float clipLength, std::function<void()> callback) {
    Striker_me = striker;
    Target_enemy = target;
    Duration = clipLength;
    callback_ = std::move(callback);
    ++swings_;
    // The striker goes on a frame after it went off, so that a target already under it
    // begins a new contact.
    if (Striker_me) Striker_me->SetState(STRIKER_STATE::INACTIVE);
    rearm_ = true;
    SetEnabled(true);
}

void CharacterAttack_BM::Update() {
    if (rearm_) {
        rearm_ = false;
        if (Striker_me) Striker_me->SetState(STRIKER_STATE::ACTIVE);
    }
    Duration -= ActionTimerStep(Character_BM);
    if (Duration < 0.0f) Finish();
}

void CharacterAttack_BM::Finish() {
    SetEnabled(false);
    if (auto callback = std::move(callback_)) {
        callback_ = nullptr;
        callback();
    }
}
