/*
 * Matches the event name a clip carries against three known ones and calls the unit's operation
 * for it. `Initialize` has to bind the unit first; until then a known event is accepted but has no
 * effect.
 */
#include "Scripts_BM/Characters/Attached/AnimationEvent_BM.h"

#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

void AnimationEvent_BM::Initialize(CharacterControl* character) {
    Character = character;
    // A character of another class gives null here, which leaves the three operations without
    // effect.
    Character_BM = dynamic_cast<::Character_BM*>(character);
}

void AnimationEvent_BM::OnHitting() {
    if (Character_BM) Character_BM->OnFireProjectile();
}

void AnimationEvent_BM::OnCastSpell() {
    if (Character_BM) Character_BM->OnCastSpell();
}

void AnimationEvent_BM::OnThrowProjectile() {
    if (Character_BM) Character_BM->OnThrowProjectile();
}

bool AnimationEvent_BM::OnAnimationEvent(std::string_view function, const engine::AnimationEventArg& arg) {
    (void)arg;
    if (function == "OnHitting") {
        OnHitting();
    } else if (function == "OnCastSpell") {
        OnCastSpell();
    } else if (function == "OnThrowProjectile") {
        OnThrowProjectile();
    } else {
        return false;
    }
    return true;
}
