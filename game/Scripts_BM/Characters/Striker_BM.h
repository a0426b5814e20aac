#pragma once
// The game's striker: knock-back, the hit sound and the link to the owning unit. On a
// contact it plays its effects and reports it; the target deals the damage to itself.

#include "Scripts/Characters/Striker.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class Striker_BM : public Striker, public engine::ContactListener {
public:
    bool CanPushback = true;
    float KnockbackStrengthCoef = 1.0f;
    engine::AudioClip* HitSound = nullptr;
    float knockbackBonus = 0.0f;  // percent, written by the owner's stats
    ::Character_BM* Character_BM = nullptr;  // the owning unit

    float KnockbackBonus() const { return knockbackBonus; }

    using Striker::Initialize;
    // Binds the striker to its unit and leaves it INACTIVE.
    void Initialize(::Character_BM* character);
    void Refresh(::Character_BM* character, float damage, float _damagePercent) override;
    // Sizes a circle hit box from the owning unit's body set (its striker size); nothing
    // without one.
    void RefreshDefinition();

    bool CanKnockBack() const { return ActualKnockbackStrength() > 0.0f; }
    // The configured default strength x KnockbackStrengthCoef, raised by knockbackBonus
    // percent, never below 0; 0 when the striker cannot push.
    float ActualKnockbackStrength() const;

    // A trigger contact began between this striker's shape and `other`'s: with a target
    // there, the hit sound, the contact channel and the hit effect. Health is untouched.
    void OnTriggerEnter2D(engine::GameObject& other);
    // The physics' notice: contacts on this striker's own 2D shape (any shape of the object
    // when none is set) go to OnTriggerEnter2D.
    void OnTriggerEnter(engine::Shape& mine, engine::Shape& other) override;

    // Waits for the end of the frame, then goes INACTIVE. Nothing starts it.
    engine::Routine WaitAndDisableCollider();

    void OnCloned(const engine::CloneMap& map) override;
};
