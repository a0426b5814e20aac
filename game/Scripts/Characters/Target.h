#pragma once
// The receiving end of contact damage, on a unit, the airship or a scene object: health,
// armour, the owner's defensive bonuses, the one resurrection, the health bar and the
// hit, heal and destroy effects. The damage pipeline itself is the game's (Target_BM).

#include "Scripts/Characters/Stats/CharacterStatValues.h"
#include "Scripts/Characters/TARGET_STATE.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HealthBar;
class ParticlesPool;
class ArmorType;
class StrikerTargetEvent;
namespace engine {
class ParticleEffect;
class Shape;
class AudioClip;
}  // namespace engine

class Target : public engine::Component {
public:
    // The contact shapes; either may be absent. The game's physics is 2D; the other slot
    // is any switchable hit box an object may carry besides.
    engine::Component* TargetCollider3D = nullptr;
    engine::Shape* TargetCollider2D = nullptr;
    ::HealthBar* HealthBar = nullptr;
    engine::ParticleEffect* HitEffectPS = nullptr;
    engine::ParticleEffect* HealEffectPS = nullptr;
    engine::ParticleEffect* ResurrectionEffect = nullptr;
    ParticlesPool* DestroyEffectPool = nullptr;
    engine::Color HitInfoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // the floating numbers
    engine::AudioClip* HealSound = nullptr;
    StrikerTargetEvent* OnTargetHit = nullptr;      // (striker or none, this, final damage)
    StrikerTargetEvent* OnTargetDestroy = nullptr;  // (striker or none, this, final damage)

    bool active = false;
    float fullHealth = 0.0f;
    float actualHealth = 0.0f;
    float targetRadius = 0.0f;
    ::ArmorType* armorType = nullptr;  // none: the configured default is taken at the first hit

    // The owner's defensive bonuses, copied in after each stats refresh.
    bool Invulnerable = false;
    bool SpiritLink = false;
    CharacterStatValues ShieldMeleeBonus;
    CharacterStatValues ShieldPiercingBonus;
    CharacterStatValues ShieldMagicBonus;
    CharacterStatValues IncreasedDamage;

    bool resurrectable = false;
    int ResurrectionCount = 0;  // resurrections since the last NewGameInit: 0 or 1

    bool Active() const { return active; }
    bool IsAlive() const { return active && actualHealth > 0.0f; }
    float FullHealth() const { return fullHealth; }
    float ActualHealth() const { return actualHealth; }
    float TargetRadius() const { return targetRadius; }
    const ::ArmorType* ArmorType() const { return armorType; }
    bool Resurrectable() const { return resurrectable; }

    // Clears the four bonus pairs.
    virtual void Initialize();
    // Stores both values and hands them to the health bar, without redrawing it.
    void RefreshBasicStats(float fullHP, float actualHP);
    // The start of a level: health, the one resurrection and all bonuses reset.
    virtual void NewGameInit(float fullHP, float actualHP, bool _resurrectable);
    void RefreshBonuses(bool invulnerable, float shieldMeleeBonusAddOn, float shieldMeleeBonusPercent,
                        float shieldPiercingBonusAddOn, float shieldPiercingBonusPercent, float shieldMagicBonusAddOn,
                        float shieldMagicBonusPercent, bool spiritLink, float increasedDamageAddOn,
                        float increasedDamagePercent);

    // OFF and INACTIVE switch the shapes off and hide the bar; ACTIVE switches the shapes on
    // (the bar shows itself at the first hit). Any other value changes nothing.
    void SetState(TARGET_STATE state);
    void SetCollider(bool state);
    void SetHealthBar(bool state);

    // Up to full health; nothing for points <= 0 or a target already at full health.
    void Heal(float points, bool playPS, bool playSound);
    void LevelFinishedInit();

    // A unit cloned from its template keeps its own shapes, bar and effects.
    void OnCloned(const engine::CloneMap& map) override;
};
