#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

namespace {
const char* ClipOf(CHARACTER_STATE_BM state) {
    switch (state) {
        case CHARACTER_STATE_BM::Moving: return "anim_walk";
        case CHARACTER_STATE_BM::Hit: return "anim_hit";
        case CHARACTER_STATE_BM::Die: return "anim_death1";
        case CHARACTER_STATE_BM::Attack: return "anim_attack_melee";
        case CHARACTER_STATE_BM::Casting: return "anim_cast";
        case CHARACTER_STATE_BM::Throwing: return "anim_throw";
        case CHARACTER_STATE_BM::Charge: return "anim_charge";
        default: return "anim_idle";
    }
}
}  // namespace

void CharacterAnimation_BM::Initialize(CharacterControl* character) {
    Character = character;
    const auto* unit = dynamic_cast<Character_BM*>(character);
    const CharacterDefinition_BM* def = unit ? unit->ActualDefinition() : nullptr;
    const float speed = def && def->CharacterConfig ? def->CharacterConfig->BaseAnimationSpeed : CharacterConfig_BM{}.BaseAnimationSpeed;
    if (paused_)
        speedBeforePause_ = speed;
    else
        actualAnimationSpeed = speed;
}

void CharacterAnimation_BM::PlayState(CHARACTER_STATE_BM state) {
    ActualClip = ClipOf(state);
    // A clip lasts its length over the player's speed; a frozen player keeps the last one.
    const float speed = paused_ ? speedBeforePause_ : actualAnimationSpeed;
    const float length = state == CHARACTER_STATE_BM::Attack ? AnimLengthAttackMelee : 1.0f;
    actualAnimLength = speed > 0.0f ? length / speed : length;
}

void CharacterAnimation_BM::SetSpeed(float speed) {
    if (paused_)
        speedBeforePause_ = speed;
    else
        actualAnimationSpeed = speed;
}

void CharacterAnimation_BM::Pause() {
    if (paused_) return;
    paused_ = true;
    speedBeforePause_ = actualAnimationSpeed;
    actualAnimationSpeed = 0.0f;
}

void CharacterAnimation_BM::Unpause() {
    if (!paused_) return;
    paused_ = false;
    actualAnimationSpeed = speedBeforePause_;
}
