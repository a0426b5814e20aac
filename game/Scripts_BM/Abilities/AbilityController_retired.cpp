/*
 * Implements a set of small abilities on top of a few shared helpers, and builds one of them from
 * its kind name. BuildRetiredAbility adds the matching controller to an object and fills in its
 * pool, spell, buffs and numbers, which has to happen before the ability fires. On firing, the
 * controllers throw through ThrowAhead, cast through Cast, shoot through Volley or place buffs
 * directly. Volleys and stones are launched from callbacks handed to the unit's special attack or
 * throw, so part of their input is read only when the callback runs.
 */
#include "Scripts_BM/Abilities/AbilityController_retired.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrow.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

engine::Vec3 Position(const Character_BM& unit) { return unit.transform().position(); }

// A unit without a striker throws from its own position.
engine::Vec3 StrikerPosition(const Character_BM& unit) {
    return unit.Striker ? unit.Striker->transform().position() : Position(unit);
}

// The plain throw of these kinds: from the striker toward 1 further in x.
void ThrowAhead(Character_BM& unit, ProjectileControllersPool* pool, float percent, int level) {
    // The target only gives the direction and is not a searched enemy: from x 5 it is x 6 at the
    // same height.
    const engine::Vec3 from = StrikerPosition(unit);
    unit.ThrowProjectile(from, from + engine::Vec3{1.0f, 0.0f, 0.0f}, 0.0f, percent, level, pool);
}

// The level comes from the ability's own Level(), so the level handed to FireAbility does not
// affect the cast. An unset spell casts nothing. The one position serves as both start and target.
void Cast(Character_BM& unit, SpellController* spell, const AbilityController_BM& ability, engine::Vec3 at) {
    if (spell) unit.CastSpell(spell, AbilityController_BM::FiringLevel(ability.Level()), ability.Instant, at, at);
}

// A volley as the shoot-projectile kind shoots it: from 1 above the unit, aimed level at
// `distance`, `distance + spacing`, ... ahead.
void Volley(const Character_BM& unit, ProjectileControllersPool* pool, int shots, float distance, float spacing,
            float points, float percent, int level) {
    // The pool is checked here because the volley draws its projectiles from it directly and not
    // through the unit.
    if (!pool || shots <= 0) return;
    const engine::Vec3 p = Position(unit);
    // With the unit at x 10, distance 8, spacing 2 and 3 shots, the targets lie at x 18, 20 and
    // 22. Every shot starts 1 above the unit's y and has its target at that y.
    float targetX = p.x + distance;
    for (int shot = 0; shot < shots; ++shot) {
        bool created = false;
        auto* entry = pool->GetInstance(created);
        if (entry && entry->ObjectInPool)
            entry->ObjectInPool->Fire(nullptr, {p.x, p.y + 1.0f, p.z}, {targetX, p.y, p.z}, points, percent, level,
                                      pool, nullptr);
        // The target moves on even when the pool gave no projectile, so the others keep their
        // places: if the second of the three fails, the shots still aim at 18 and 22.
        targetX += spacing;
    }
}

// Height added to the unit's y for spells cast above it: a unit at y 2 casts at 2.75.
constexpr float AboveTheHead = 0.75f;

}  // namespace

// The base firing also runs without a unit; only the throw needs one.
void AbilityController_acid_haze::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                              int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (firedByCharacter) ThrowAhead(*firedByCharacter, ThrowFlaskPool, 0.0f, FiringLevel(level));
}

void AbilityController_poison_flask::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (firedByCharacter) ThrowAhead(*firedByCharacter, ThrowFlaskPool, 0.0f, FiringLevel(level));
}

// Differs from the two flasks above only in passing its DamagePercent with the throw.
void AbilityController_dry_acid_ice::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (firedByCharacter) ThrowAhead(*firedByCharacter, ThrowFlaskPool, DamagePercent, FiringLevel(level));
}

// The airship is left unnamed because only the base firing would have used it.
void AbilityController_freezer_boomerang::FireAbility(Character_BM* firedByCharacter, AirshipVessel*, int level) {
    if (firedByCharacter) ThrowAhead(*firedByCharacter, BoomerangsPool, DamagePercent, FiringLevel(level));
}

void AbilityController_Aegis_of_Warding::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                     int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    // Stored before the cast and left in the member afterwards; with no unit the old value stays.
    startPos = Position(*firedByCharacter) + engine::Vec3{0.0f, AboveTheHead, 0.0f};
    Cast(*firedByCharacter, SpellShield, *this, startPos);
}

void AbilityController_Magic_Barrier::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                  int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    startPos = Position(*firedByCharacter) + engine::Vec3{0.0f, AboveTheHead, 0.0f};
    Cast(*firedByCharacter, SpellShield, *this, startPos);
}

void AbilityController_Arcane_Blessing::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                    int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    startPos = Position(*firedByCharacter) + engine::Vec3{0.0f, AboveTheHead, 0.0f};
    Cast(*firedByCharacter, Spell, *this, startPos);
}

// Casts at the unit's own position, without the height that the shields and the blessing add.
void AbilityController_heal::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    startPos = Position(*firedByCharacter);
    Cast(*firedByCharacter, SpellHeal, *this, startPos);
}

// Unlike the other casts it keeps no start position; the point is only passed along.
void AbilityController_heal_rune::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                              int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (firedByCharacter) Cast(*firedByCharacter, SpellHealInTime, *this, Position(*firedByCharacter));
}

void AbilityController_time_distortion::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                    int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    startPos = Position(*firedByCharacter);
    Cast(*firedByCharacter, TimeDistortionSpell, *this, startPos);
}

void AbilityController_skyfirestorm::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    // The offset is always added in the positive x direction, whichever way the unit faces: at the
    // default 6, a unit at x 4 casts at x 10.
    startPos = Position(*firedByCharacter) + engine::Vec3{StartOffsetX, 0.0f, 0.0f};
    // SpellController is the member here. It hides the class of the same name inside this
    // controller, which is why the header writes the type with a leading "::".
    Cast(*firedByCharacter, SpellController, *this, startPos);
}

// The level is fixed, so neither the ability's own level nor the one passed in changes the buff.
void AbilityController_alt_arrows_explosive::FireAbility(Character_BM* firedByCharacter, AirshipVessel*, int) {
    if (firedByCharacter && BuffAltProjectile) firedByCharacter->PlaceBuffOnCharacter(BuffAltProjectile, 1);
}

// Each buff is placed independently, so any combination of the three may be set.
void AbilityController_rage_of_Harrogast::FireAbility(Character_BM* firedByCharacter, AirshipVessel*, int level) {
    if (!firedByCharacter) return;
    for (BuffController* buff : {BuffSpeed, BuffStrength, BuffInvulnerability})
        if (buff) firedByCharacter->PlaceBuffOnCharacter(buff, FiringLevel(level));
}

void AbilityController_multi_arrows::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    // The arrows use the ability's own level; the level passed in reaches only the base firing. It
    // is worked out now, so a level change before the callback runs does not alter this volley.
    const int at = FiringLevel(Level());
    // The callback holds plain pointers to the ability and the unit, so both must still exist when
    // it runs. The unit's position, its equipment damage and the ability's volley settings are
    // read at that time, not at the firing.
    firedByCharacter->AttackSpecial(nullptr, [this, firedByCharacter, at] {
        // A unit without stats shoots with 0 points; the percentage is 0 for this kind in any
        // case.
        const float points = firedByCharacter->CharacterStats ? firedByCharacter->CharacterStats->EquipmentDamage() : 0.0f;
        Volley(*firedByCharacter, ArrowsPool, NumberOfShots, ShootDistance, ShotsSpacingX, points, 0.0f, at);
    });
}

void AbilityController_poison_arrows::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                  int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    const int at = FiringLevel(Level());
    // The reverse of the multi arrows: no points, and damage given as a percentage. The same rule
    // holds for the two captured pointers.
    firedByCharacter->AttackSpecial(nullptr, [this, firedByCharacter, at] {
        Volley(*firedByCharacter, ArrowsPool, NumberOfShots, ShootDistance, ShotsSpacingX, 0.0f, DamagePercent, at);
    });
}

void AbilityController_timed_bomb::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                               int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    // Both offsets add up: with the striker at x 2 the bomb starts at 2.25 and is aimed at 3.5.
    const engine::Vec3 from = StrikerPosition(*firedByCharacter) + engine::Vec3{0.25f, 0.0f, 0.0f};
    firedByCharacter->ThrowProjectile(from, from + engine::Vec3{1.25f, 0.0f, 0.0f}, 0.0f, DamagePercent,
                                      FiringLevel(level), RollingBomb);
}

void AbilityController_hot_stones::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                               int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    // Start and target go into members because ThrowStones takes no arguments and reads them at
    // the release. The stones therefore leave from where the unit stood at the firing, even if it
    // has moved since.
    StartPos = Position(*firedByCharacter) + engine::Vec3{0.0f, 1.0f, 0.0f};
    TargetPos = StartPos + engine::Vec3{1.0f, 0.0f, 0.0f};
    firedByCharacter->ThrowSpecial(StartPos, TargetPos, 0.0f, DamagePercent, FiringLevel(level), StonesPool,
                                   [this] { ThrowStones(); });
}

// Runs as the release callback of the special throw, and relies on FireAbility having set StartPos
// and TargetPos. A missing pool or a count of 0 or less releases nothing.
void AbilityController_hot_stones::ThrowStones() {
    if (!StonesPool || NumberOfShots <= 0) return;
    engine::Random& random = engine::Random::Global();
    // The stones take the ability's own level, while the special throw was given the level passed
    // to FireAbility.
    const int at = FiringLevel(Level());
    for (int stone = 0; stone < NumberOfShots; ++stone) {
        bool created = false;
        auto* entry = StonesPool->GetInstance(created);
        // A stone the pool cannot supply is skipped, but its index is used up: with the second of
        // three missing, the others still get the first and third descent values.
        if (!entry || !entry->ObjectInPool) continue;
        ProjectileController* projectile = entry->ObjectInPool;
        // Pooled projectiles are reused, so the values are set anew for each stone and before it
        // is fired. A projectile with another kind of motion still flies, with its own settings.
        if (auto* motion = dynamic_cast<ProjectileMotionThrow*>(projectile->MotionScript)) {
            motion->StartAngle = random.Range(AngleFrom, AngleTo);
            motion->BaseSpeed = random.Range(SpeedFrom, SpeedTo);
            // Three stones get 0.4, 0.6 and 0.8. The value keeps growing by 0.2 with each further
            // stone, without an upper limit.
            motion->DescendCoef = 0.4f + 0.2f * static_cast<float>(stone);
        }
        projectile->Fire(FiredByCharacter, StartPos, TargetPos, 0.0f, DamagePercent, at, StonesPool, nullptr);
    }
}

// The kind must match exactly, upper and lower case included. The controller is created first and
// bound afterwards, so its own field values can serve as defaults. An unknown kind adds nothing to
// the object and returns null.
AbilityController_BM* BuildRetiredAbility(std::string_view kind, engine::GameObject& object,
                                          const RetiredAbilityBindings& b) {
    // Calling an empty std::function throws, so an unset lookup is checked for and gives the
    // fallback.
    auto value = [&b](std::string_view key, float fallback) { return b.Value ? b.Value(key, fallback) : fallback; };
    auto count = [&value](std::string_view key, int fallback) {
        // The number travels as a float and is cut toward zero: 3.9 gives 3 shots.
        return static_cast<int>(value(key, static_cast<float>(fallback)));
    };
    // Without a lookup every buff stays null, which the firing code skips.
    auto buff = [&b](std::string_view slot) { return b.Buff ? b.Buff(slot) : nullptr; };
    if (kind == "acid_haze") {
        auto* a = object.AddComponent<AbilityController_acid_haze>();
        a->ThrowFlaskPool = b.Pool;
        return a;
    }
    if (kind == "poison_flask") {
        auto* a = object.AddComponent<AbilityController_poison_flask>();
        a->ThrowFlaskPool = b.Pool;
        return a;
    }
    if (kind == "dry_acid_ice") {
        auto* a = object.AddComponent<AbilityController_dry_acid_ice>();
        a->ThrowFlaskPool = b.Pool;
        // The fallback is the value the new controller already holds, here 30, so the defaults are
        // kept in one place, the class itself.
        a->DamagePercent = value("DamagePercent", a->DamagePercent);
        return a;
    }
    if (kind == "freezer_boomerang") {
        auto* a = object.AddComponent<AbilityController_freezer_boomerang>();
        a->BoomerangsPool = b.Pool;
        a->DamagePercent = value("DamagePercent", a->DamagePercent);
        return a;
    }
    if (kind == "timed_bomb") {
        auto* a = object.AddComponent<AbilityController_timed_bomb>();
        a->RollingBomb = b.Pool;
        a->DamagePercent = value("DamagePercent", a->DamagePercent);
        return a;
    }
    if (kind == "Aegis_of_Warding") {
        auto* a = object.AddComponent<AbilityController_Aegis_of_Warding>();
        // The spell may be null: the controller is still built, and its firing then casts nothing.
        a->SpellShield = b.Spell;
        return a;
    }
    if (kind == "Magic_Barrier") {
        auto* a = object.AddComponent<AbilityController_Magic_Barrier>();
        a->SpellShield = b.Spell;
        return a;
    }
    if (kind == "Arcane_Blessing") {
        auto* a = object.AddComponent<AbilityController_Arcane_Blessing>();
        a->Spell = b.Spell;
        return a;
    }
    if (kind == "heal") {
        auto* a = object.AddComponent<AbilityController_heal>();
        a->SpellHeal = b.Spell;
        return a;
    }
    if (kind == "heal_rune") {
        auto* a = object.AddComponent<AbilityController_heal_rune>();
        a->SpellHealInTime = b.Spell;
        return a;
    }
    if (kind == "time_distortion") {
        auto* a = object.AddComponent<AbilityController_time_distortion>();
        a->TimeDistortionSpell = b.Spell;
        return a;
    }
    if (kind == "skyfirestorm") {
        auto* a = object.AddComponent<AbilityController_skyfirestorm>();
        a->SpellController = b.Spell;
        // The only casting kind with a number of its own; a template without this key keeps 6.
        a->StartOffsetX = value("StartOffsetX", a->StartOffsetX);
        return a;
    }
    if (kind == "alt_arrows_explosive") {
        auto* a = object.AddComponent<AbilityController_alt_arrows_explosive>();
        a->BuffAltProjectile = buff("BuffAltProjectile");
        return a;
    }
    // Each slot name is looked up separately, so one missing buff does not affect the other two.
    if (kind == "rage_of_Harrogast") {
        auto* a = object.AddComponent<AbilityController_rage_of_Harrogast>();
        a->BuffSpeed = buff("BuffSpeed");
        a->BuffStrength = buff("BuffStrength");
        a->BuffInvulnerability = buff("BuffInvulnerability");
        return a;
    }
    // No DamagePercent is read for this kind, as its damage comes from the unit's equipment.
    if (kind == "multi_arrows") {
        auto* a = object.AddComponent<AbilityController_multi_arrows>();
        a->ArrowsPool = b.Pool;
        a->ShootDistance = value("ShootDistance", a->ShootDistance);
        a->NumberOfShots = count("NumberOfShots", a->NumberOfShots);
        a->ShotsSpacingX = value("ShotsSpacingX", a->ShotsSpacingX);
        return a;
    }
    if (kind == "poison_arrows") {
        auto* a = object.AddComponent<AbilityController_poison_arrows>();
        a->ArrowsPool = b.Pool;
        a->DamagePercent = value("DamagePercent", a->DamagePercent);
        a->ShootDistance = value("ShootDistance", a->ShootDistance);
        a->NumberOfShots = count("NumberOfShots", a->NumberOfShots);
        a->ShotsSpacingX = value("ShotsSpacingX", a->ShotsSpacingX);
        return a;
    }
    // The angle and speed pairs are the bounds of the random ranges drawn for each stone at the
    // release.
    if (kind == "hot_stones") {
        auto* a = object.AddComponent<AbilityController_hot_stones>();
        a->StonesPool = b.Pool;
        a->NumberOfShots = count("NumberOfShots", a->NumberOfShots);
        a->DamagePercent = value("DamagePercent", a->DamagePercent);
        a->AngleFrom = value("AngleFrom", a->AngleFrom);
        a->AngleTo = value("AngleTo", a->AngleTo);
        a->SpeedFrom = value("SpeedFrom", a->SpeedFrom);
        a->SpeedTo = value("SpeedTo", a->SpeedTo);
        return a;
    }
    // Needs nothing from the bindings, as it has no fields of its own.
    if (kind == "resurrection") return object.AddComponent<AbilityController_resurrection>();
    return nullptr;
}
