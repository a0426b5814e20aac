#pragma once
// Older ability kinds that no hero of the story carries any more. Each is small: it casts,
// throws, buffs or shoots a volley with what it is bound to; an ability template may still
// name one of them (abilities.json "Kind").
//
// To throw means the unit throws from its striker's position toward 1 further in x; to cast
// means the unit casts at the ability's own level, at once when Instant. All call the base
// firing first unless their comment says otherwise.

#include <functional>
#include <string_view>

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/core/Math.h"

class BuffController;
class ProjectileControllersPool;
class SpellController;
namespace engine {
class GameObject;
}

// What a template of an older kind is bound to: its buffs by slot, its own numbers, the one
// spell and the one projectile pool its content names.
struct RetiredAbilityBindings {
    std::function<BuffController*(std::string_view)> Buff;
    std::function<float(std::string_view, float)> Value;
    SpellController* Spell = nullptr;
    ProjectileControllersPool* Pool = nullptr;
};
// The controller of an older kind on `object`, bound; none when `kind` is not one of them.
AbilityController_BM* BuildRetiredAbility(std::string_view kind, engine::GameObject& object,
                                          const RetiredAbilityBindings& bindings);

// Throws from ThrowFlaskPool with no damage.
class AbilityController_acid_haze : public AbilityController_BM {
public:
    ProjectileControllersPool* ThrowFlaskPool = nullptr;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Casts SpellShield just above the unit.
class AbilityController_Aegis_of_Warding : public AbilityController_BM {
public:
    SpellController* SpellShield = nullptr;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Without the base firing: gives the unit its explosive arrows at level 1.
class AbilityController_alt_arrows_explosive : public AbilityController_BM {
public:
    BuffController* BuffAltProjectile = nullptr;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Casts Spell just above the unit.
class AbilityController_Arcane_Blessing : public AbilityController_BM {
public:
    SpellController* Spell = nullptr;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Throws from ThrowFlaskPool with DamagePercent.
class AbilityController_dry_acid_ice : public AbilityController_BM {
public:
    ProjectileControllersPool* ThrowFlaskPool = nullptr;
    float DamagePercent = 30.0f;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Without the base firing: throws from BoomerangsPool with DamagePercent.
class AbilityController_freezer_boomerang : public AbilityController_BM {
public:
    ProjectileControllersPool* BoomerangsPool = nullptr;
    float DamagePercent = 20.0f;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Casts SpellHeal at the unit.
class AbilityController_heal : public AbilityController_BM {
public:
    SpellController* SpellHeal = nullptr;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Casts its heal-in-time spell at the unit.
class AbilityController_heal_rune : public AbilityController_BM {
public:
    SpellController* SpellHealInTime = nullptr;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// A special throw from 1 above the unit; at the release NumberOfShots stones leave along the
// same line, each at a random angle and speed, the later ones falling ever steeper.
class AbilityController_hot_stones : public AbilityController_BM {
public:
    ProjectileControllersPool* StonesPool = nullptr;
    int NumberOfShots = 3;
    float DamagePercent = 30.0f;
    float AngleFrom = 27.0f, AngleTo = 40.0f;
    float SpeedFrom = 10.0f, SpeedTo = 16.0f;
    engine::Vec3 StartPos{}, TargetPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    // The release: the stones leave.
    void ThrowStones();
};

// Casts SpellShield just above the unit.
class AbilityController_Magic_Barrier : public AbilityController_BM {
public:
    SpellController* SpellShield = nullptr;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// A volley from ArrowsPool as the shoot-projectile kind's, with the unit's equipment damage.
class AbilityController_multi_arrows : public AbilityController_BM {
public:
    ProjectileControllersPool* ArrowsPool = nullptr;
    float ShootDistance = 8.0f;
    int NumberOfShots = 3;
    float ShotsSpacingX = 2.0f;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// The same volley with DamagePercent and no points.
class AbilityController_poison_arrows : public AbilityController_BM {
public:
    ProjectileControllersPool* ArrowsPool = nullptr;
    float DamagePercent = 30.0f;
    float ShootDistance = 8.0f;
    int NumberOfShots = 3;
    float ShotsSpacingX = 2.0f;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// As the acid haze.
class AbilityController_poison_flask : public AbilityController_BM {
public:
    ProjectileControllersPool* ThrowFlaskPool = nullptr;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Without the base firing: places each buff that is set.
class AbilityController_rage_of_Harrogast : public AbilityController_BM {
public:
    BuffController* BuffSpeed = nullptr;
    BuffController* BuffStrength = nullptr;
    BuffController* BuffInvulnerability = nullptr;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Only the base firing (the resurrection itself is the base's Resurrection flag).
class AbilityController_resurrection : public AbilityController_BM {};

// Casts its spell StartOffsetX ahead of the unit.
class AbilityController_skyfirestorm : public AbilityController_BM {
public:
    ::SpellController* SpellController = nullptr;
    float StartOffsetX = 6.0f;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Rolls a bomb from RollingBomb, from just ahead of the striker toward 1.25 further.
class AbilityController_timed_bomb : public AbilityController_BM {
public:
    ProjectileControllersPool* RollingBomb = nullptr;
    float DamagePercent = 30.0f;
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};

// Casts TimeDistortionSpell at the unit.
class AbilityController_time_distortion : public AbilityController_BM {
public:
    SpellController* TimeDistortionSpell = nullptr;
    engine::Vec3 startPos{};
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};
