/*
 * Times a unit's strike and launches its shots. Go stores the striker, target, clip length and
 * callback and switches the script on; Update runs the time down, and Finish switches the script
 * off and hands the callback on. FireProjectile stands outside that countdown: it works from the
 * striker and target left by the last Go, and may replace the stored target with an airship, a
 * backline unit or the seeker's choice. Initialize has to come first, since the shot reads its
 * weapon, stats and definition through Character_BM.
 */
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"

#include "Scripts_BM/Characters/Attached/ActionTimer.h"
#include "Scripts_BM/Characters/Striker_BM.h"

#include <cmath>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/WeaponProjectilesPool_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

// The current airship's hit box when its level object is there, alive and further than the
// least distance from the shooter in x.
Target_BM* AirshipTargetInReach(float ownX) {
    const Airship_BM* airship = Globals_BM::actualAirship;
    AirshipVessel* vessel = airship ? airship->ActualInstance() : nullptr;
    if (!vessel || !vessel->IsAlive() || !vessel->Target) return nullptr;
    // A ship exactly at the least distance is refused: with a minimum of 3 and the shooter at x
    // 10, a ship at 7 gives no target and one at 6.5 does. Height plays no part.
    if (std::fabs(ownX - vessel->transform().position().x) <= GlobalParameters::ShootAirshipMinDistance) return nullptr;
    return vessel->Target;
}

}  // namespace

void CharacterAttack_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    // The script stays off until Go, so no countdown runs on a Duration that no strike has set.
    SetEnabled(false);
}

void CharacterAttack_BM::Go(Striker_BM* striker, Target_BM* target, float clipLength, std::function<void()> callback) {
    Striker_me = striker;
    Target_enemy = target;
    Duration = clipLength;
    // A Go during a running swing overwrites the earlier callback, which is then not called.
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
    // The test is strict, so a Duration of exactly zero lasts one more update: 0.5 run down in
    // steps of 0.25 gives 0.25, 0, then -0.25, and ends on the third.
    if (Duration < 0.0f) Finish();
}

void CharacterAttack_BM::Finish() {
    // Switching off comes before the callback, because the callback may start the next swing
    // through Go; the other order would switch that new swing off.
    SetEnabled(false);
    CallOnce(callback_);
}

void CharacterAttack_BM::FireProjectile() {
    Weapon_BM* weapon = Character_BM ? Character_BM->EquippedWeapon() : nullptr;
    if (!weapon || !Target_enemy) return;
    ProjectileControllersPool* pool = nullptr;
    BuffController* buff = nullptr;
    if (Character_BM->CharacterBuff) pool = Character_BM->CharacterBuff->GetAlternativeProjectile(buff);
    if (!pool) pool = weapon->ProjectilesPool;
    const CharacterStats* stats = Character_BM->CharacterStats;
    // The last choice wins: the stats' alternative projectile, if the weapon has a pool for it,
    // replaces a buff's pool, which itself goes before the weapon's ordinary one.
    if (stats && stats->AlternativeProjectile.AddOn > 0.0f && weapon->AlternativeProjectiles)
        pool = weapon->AlternativeProjectiles;
    if (!pool) return;

    const CharacterDefinition_BM* def = Character_BM->ActualDefinition();
    const CharacterConfig_BM* config = def ? def->CharacterConfig : nullptr;
    auto& random = engine::Random::Global();
    const float ownX = Character_BM->transform().position().x;
    Target_BM* airshipTarget = nullptr;
    if (config && config->CanTargetAirship && random.Value() < GlobalParameters::ShootAirshipProbability)
        airshipTarget = AirshipTargetInReach(ownX);
    if (airshipTarget) Target_enemy = airshipTarget;
    const bool airshipChosen = airshipTarget != nullptr;
    float aimShift = 0.0f;
    if (!airshipChosen && config && config->CanTargetBackline &&
        random.Value() < GlobalParameters::ShootRangedOrCasterProbability && def) {
        const float reach = GlobalParameters::ShootRangedOrCasterMaxDistance * weapon->BasicRange;
        Target_BM* found = nullptr;
        // The first ranged or magic unit within reach is taken, in the order of the sets, not the
        // nearest one. Reach is measured in x only and is strict: a factor of 2 and a range of 3
        // refuse a candidate 6 away.
        for (const TargetsRuntimeSet_BM* set : def->TargetsToAttack) {
            if (!set) continue;
            for (Target_BM* candidate : set->Collection) {
                const ::Character_BM* owner = candidate ? candidate->attachedtoCharacter : nullptr;
                if (!owner) continue;
                const ATTACK_TYPE kind = owner->AttackType();
                if (kind != ATTACK_TYPE::RANGED && kind != ATTACK_TYPE::MAGICAL) continue;
                if (std::fabs(ownX - candidate->transform().position().x) < reach) {
                    found = candidate;
                    break;
                }
            }
            if (found) break;
        }
        if (found) {
            Target_enemy = found;
            // The aim moves towards the shooter: for a target at x 4, a shooter at 10 aims at 5.5
            // and one at 0 aims at 2.5.
            aimShift = ownX >= found->transform().position().x ? 1.5f : -1.5f;
        }
    }
    // Target_enemy is not null here, as the picks above replace it only with a found target. A
    // dead one is exchanged for the seeker's, and without a living target the shot ends before its
    // sound.
    if (Target_enemy->ActualHealth() <= 0.0f) {
        Target_enemy = Character_BM->TargetSeeker ? Character_BM->TargetSeeker->GetAttackTarget() : nullptr;
        if (!Target_enemy || !Target_enemy->IsAlive()) return;
    }
    Globals::PlaySound(weapon->HitSound);

    if (auto* shared = dynamic_cast<WeaponProjectilesPool_BM*>(pool)) shared->EnsureReady(Character_BM->gameObject().scene());
    bool created = false;
    PooledObject<ProjectileController>* entry = pool->GetInstance(created);
    if (!entry || !entry->ObjectInPool) return;
    const engine::Vec3 start = Striker_me ? Striker_me->transform().position() : Character_BM->transform().position();
    engine::Vec3 aim = Target_enemy->transform().position();
    aim.x += aimShift;
    const float damage = stats ? stats->TotalDamage() : 0.0f;
    entry->ObjectInPool->Fire(Character_BM, start, aim, damage, 0.0f, 1, pool, nullptr);
}
