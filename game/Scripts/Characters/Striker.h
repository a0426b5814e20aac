#pragma once
// The dealing end of contact damage: a melee weapon's or a projectile's hit box. It only
// knows how much it deals; the target it touches runs the damage itself.

#include <vector>

#include "Scripts/Characters/DAMAGE_TYPE.h"
#include "Scripts/Characters/STRIKER_STATE.h"
#include "engine/core/Component.h"

class Character_BM;
class Target;
class ParticlesPool;
class BuffController;
class StrikerTargetEvent;
namespace engine {
class Shape;
}

class Striker : public engine::Component {
public:
    DAMAGE_TYPE DamageType = DAMAGE_TYPE::PHYSICAL;
    // The contact shapes; either may be absent. The game's physics is 2D; the other slot
    // is any switchable hit box an object may carry besides.
    engine::Shape* StrikerCollider2D = nullptr;
    engine::Component* StrikerCollider3D = nullptr;
    ParticlesPool* OnHitParticlePool = nullptr;    // the hit effect, optional
    std::vector<BuffController*> Buffs;            // placed on the struck unit by the unit itself
    StrikerTargetEvent* OnHitEventTarget = nullptr;  // raised on every contact, optional

    bool Active() const { return active; }
    float DamagePoints() const { return damagePoints; }
    float DamagePercent() const { return damagePercent; }

    virtual void Initialize() {}
    // Stores the damage the owner deals now: points plus a percent of the target's health.
    virtual void Refresh(Character_BM* character, float damage, float _damagePercent);

    // OFF and INACTIVE switch the shapes off, ACTIVE on; any other value changes nothing.
    void SetState(STRIKER_STATE state);
    void SetCollider(bool state);

    // damagePoints plus damagePercent of the target's current (not full) health.
    float GetActualDamage(const Target& target) const;

    // A unit cloned from its template keeps its own shapes.
    void OnCloned(const engine::CloneMap& map) override;

protected:
    bool active = false;
    float damagePoints = 0.0f;
    float damagePercent = 0.0f;
};
