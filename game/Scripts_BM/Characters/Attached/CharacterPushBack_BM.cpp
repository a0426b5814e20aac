/*
 * Both Go overloads only settle BaseSpeed and leave the rest to Start, which fixes the direction,
 * takes the unit's position and enables the script. Update then advances the stored position and
 * copies it to the transform, so other moves made meanwhile are overwritten. Duration and curve
 * are read from the shared config on each Update, not once at the start.
 */
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"

#include <algorithm>

#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"

void CharacterPushBack_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterPushBack_BM::Go(Striker_BM* striker, bool useDefaultKnockbackStrength, std::function<void()> callback) {
    Striker = striker;
    const Config_characters_BM* config = Globals_BM::Config_characters_BM;
    if (useDefaultKnockbackStrength || !striker)
        BaseSpeed = config ? config->KnockbackDefaultStrength : 6.0f;
    else
        BaseSpeed = striker->ActualKnockbackStrength();
    const Target_BM* target = Character_BM ? Character_BM->Target : nullptr;
    // The bonus is a percentage: strength 6 with a bonus of -50 gives 6 * 50 / 100 = 3. It also
    // applies to the default strength when a striker is given. Below -100 the result would turn
    // negative and pull the unit the other way, so it stops at 0.
    if (target && striker) {
        if (striker->DamageType == DAMAGE_TYPE::PHYSICAL)
            BaseSpeed = std::max(0.0f, BaseSpeed * (100.0f + target->KnockbackBonusPhysical()) / 100.0f);
        else if (striker->DamageType == DAMAGE_TYPE::PIERCING)
            BaseSpeed = std::max(0.0f, BaseSpeed * (100.0f + target->KnockbackBonusPiercing()) / 100.0f);
    }
    Start(std::move(callback));
}

void CharacterPushBack_BM::Go(float strength, std::function<void()> callback) {
    Striker = nullptr;
    BaseSpeed = strength;
    Start(std::move(callback));
}

void CharacterPushBack_BM::Start(std::function<void()> callback) {
    // Pushed away from the side the unit faces at rest.
    directionSign = Character_BM && Character_BM->DefaultFacingDirection == FACING_DIRECTION_BM::Left ? 1.0f : -1.0f;
    // Starting over a running knock-back replaces its callback, which is then not called, and
    // begins again from where the unit stands now.
    callback_ = std::move(callback);
    if (Character_BM) ActualPosition = Character_BM->transform().position();
    t = 0.0f;
    SetEnabled(true);
}

void CharacterPushBack_BM::Cancel() {
    SetEnabled(false);
    callback_ = nullptr;
}

void CharacterPushBack_BM::Update() {
    const Config_characters_BM* config = Globals_BM::Config_characters_BM;
    const float duration = config ? config->KnockbackDuration : 1.0f;
    // Without a config the unit stays in place for one second, yet the callback still comes.
    const float curve = config ? config->PushBackCurve.Evaluate(t) : 0.0f;
    const float dt = ActionClock().DeltaTime();
    ActualPosition.x += BaseSpeed * directionSign * dt * curve;
    t += dt / duration;
    if (t <= 1.0f) {
        if (Character_BM) Character_BM->transform().SetPosition(ActualPosition);
        return;
    }
    SetEnabled(false);
    CallOnce(callback_);
}
