#pragma once
// Sits on a unit's rig and turns the events placed in its clips into the unit's operations:
// the hitting frame shoots, the casting frame starts the spell, the throwing frame releases
// the projectile. Unbound (no unit yet) it does nothing.

#include <string_view>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "engine/anim/Animator.h"

class Character_BM;

class AnimationEvent_BM : public AbstractCharacterScript, public engine::AnimationEventReceiver {
public:
    ::Character_BM* Character_BM = nullptr;

    // Binds the relay to its unit (the builder does it).
    void Initialize(CharacterControl* character) override;

    void OnHitting();
    void OnCastSpell();
    void OnThrowProjectile();

    // The clips name the three operations above.
    bool OnAnimationEvent(std::string_view function, const engine::AnimationEventArg& arg) override;
};
