/*
 * Looks for something a character can strike while the component is enabled. RefreshDefinition
 * supplies the target sets, the strategy and a randomly picked ability, and must come before
 * SetState, which reads the strategy, caches the weapon's range and enables the search. Update
 * tries the ability first and then a weapon target, which it reports through OnTargetFound. Either
 * success switches the seeker off, so it has to be activated again to search further.
 */
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"

#include <cmath>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

// How far a unit moves during one melee swing: its speed over the swing's length.
float SwingTravel(float speed, const CharacterAnimation_BM* animation) {
    // Speed 3 with animation speed 2 and length 0.75 gives 3 / 1.5 = 2. Without an animation, or
    // with a product of zero, the plain speed is returned and nothing is divided by zero.
    const float product = animation ? animation->actualAnimationSpeed * animation->AnimLengthAttackMelee : 0.0f;
    return product > 0.0f ? speed / product : speed;
}

float LocationAbilityChance() {
    const Location_BM* location = Globals_BM::ActualLocation();
    if (location && location->EnemyWavesDefinition && location->EnemyWavesDefinition->EnemiesDefinition)
        return location->EnemyWavesDefinition->EnemiesDefinition->AutomaticAbilityProbab;
    // With any link of the chain unset, the default of a freshly made EnemiesForLocation applies.
    return EnemiesForLocation{}.AutomaticAbilityProbab;
}

}  // namespace

void TargetSeeker_BM::Initialize(::Character_BM* character) {
    Character = character;
    Target = nullptr;
    SetEnabled(false);
}

void TargetSeeker_BM::RefreshDefinition(const std::vector<TargetsRuntimeSet_BM*>& targets, TARGET_SEEK_STRATEGY strategy) {
    Targets = targets;
    SeekStrategy = strategy;
    automaticAbility = nullptr;
    AbilityCooldown = 0.0f;
    AbilityFireDistance = 0.0f;
    const CharacterDefinition_BM* def = Character ? Character->ActualDefinition() : nullptr;
    if (def && !def->AutomaticAbilities.empty()) {
        const int pick = engine::Random::Global().Range(0, static_cast<int>(def->AutomaticAbilities.size()));
        // Points into the definition's own vector, so that list must stay alive and unchanged
        // until the next RefreshDefinition.
        automaticAbility = &def->AutomaticAbilities[static_cast<std::size_t>(pick)];
        AbilityCooldown = automaticAbility->AbilityCooldown;
        AbilityFireDistance = automaticAbility->AbilityFireDistance;
    }
    // The ability starts ready: the cooldown loaded above does not count down until a firing sets
    // this flag.
    AbilityFired = false;
}

void TargetSeeker_BM::SetState(TARGET_SEEKER_STATE_BM state) {
    if (state != TARGET_SEEKER_STATE_BM::ACTIVE) {
        StopSeeking();
        return;
    }
    Delay = 0.0f;
    // One roll per activation; a failed one is not repeated until the next SetState(ACTIVE).
    // AbilityFired is left alone here, so a running cooldown outlasts the activation.
    automaticAbilityAttempts = 1;
    const CharacterDefinition_BM* def = Character ? Character->ActualDefinition() : nullptr;
    // A fixed chance counts only above 0; a value of 0 means that the location's chance is used.
    automaticAbilityprobab =
        def && def->AutomaticAbilityProbabFixed > 0.0f ? def->AutomaticAbilityProbabFixed : LocationAbilityChance();
    const Weapon_BM* weapon = Character ? Character->EquippedWeapon() : nullptr;
    HasWeapon = weapon != nullptr;
    // Cached for this activation: a weapon changed later counts only after the next
    // SetState(ACTIVE).
    WeaponRange = HasWeapon ? weapon->Range() : 0.0f;
    // Update also handles the abilities, so a unit without a weapon, or with another strategy,
    // fires none from here either.
    SetEnabled(SeekStrategy == TARGET_SEEK_STRATEGY::NEAREST && HasWeapon);
}

void TargetSeeker_BM::StopSeeking() {
    Target = nullptr;
    SetEnabled(false);
}

Target_BM* TargetSeeker_BM::GetAbilityTarget() const {
    if (!Character) return nullptr;
    const float ownX = Character->transform().position().x;
    for (const TargetsRuntimeSet_BM* set : Targets) {
        Target_BM* front = set ? set->FrontMostTarget() : nullptr;
        if (!front) return nullptr;
        // Distance is measured along x only, and a target exactly at AbilityFireDistance is still
        // too far.
        if (std::fabs(ownX - front->transform().position().x) < AbilityFireDistance) return front;
    }
    return nullptr;
}

Target_BM* TargetSeeker_BM::GetAttackTarget() const {
    // Without a weapon seen at the start of a walk the unit has no reach at all.
    if (!Character || !HasWeapon || SeekStrategy != TARGET_SEEK_STRATEGY::NEAREST) return nullptr;
    const float ownX = Character->transform().position().x;
    // The order of the sets is the priority: the first set whose front-most target is in reach
    // wins, even if a later set has a closer one.
    for (const TargetsRuntimeSet_BM* set : Targets) {
        Target_BM* front = set ? set->FrontMostTarget() : nullptr;
        if (!front) continue;
        float reach = WeaponRange;
        if (Character->AttackType() == ATTACK_TYPE::MELEE) {
            const float ownSpeed = Character->CharacterStats ? Character->CharacterStats->MovingSpeed() : 0.0f;
            const float own = SwingTravel(ownSpeed, Character->CharacterAnimation);
            // A target that belongs to no character keeps its plain speed in the sum.
            float other = front->MovingSpeed();
            if (const ::Character_BM* owner = front->AttachedtoCharacter()) {
                const CharacterAnimation_BM* animation = owner->CharacterAnimation;
                const float product = animation ? animation->actualAnimationSpeed * animation->AnimLengthAttackMelee : 0.0f;
                // Without usable swing timing the owner's movement adds nothing, whereas
                // SwingTravel falls back to the plain speed for the seeker itself.
                other = product > 0.0f ? other / product : 0.0f;
            }
            // Melee reach allows for both sides moving during the swing. With own 2, other 2 and
            // range 1 it is 0.8 * 4 + 1 = 4.2, so a target of radius 0.5 is accepted up to 4.7
            // away.
            reach = 0.8f * (own + other) + WeaponRange;
        }
        if (reach >= std::fabs(ownX - front->transform().position().x) - front->TargetRadius()) return front;
    }
    return nullptr;
}

void TargetSeeker_BM::Update() {
    const float dt = ActionClock().DeltaTime();
    // Holds the search back after an activation: with 0.04 s steps Delay reaches 0.12 on the third
    // update, and the fourth is the first to search. The ability's cooldown does not run during
    // this wait.
    if (Delay < 0.1f) {
        Delay += dt;
        return;
    }
    if (automaticAbility) {
        // The cooldown advances only in updates that get this far, so it stands still while the
        // seeker is off.
        if (AbilityFired && AbilityCooldown > 0.0f) {
            AbilityCooldown -= dt;
            if (AbilityCooldown <= 0.0f) AbilityFired = false;
        }
        if (!AbilityFired && automaticAbilityAttempts > 0) {
            // The target only proves that something is in range; it is not handed to FireAbility.
            // With nothing in range the attempt is kept for a later update.
            if (GetAbilityTarget()) {
                const float r = engine::Random::Global().Value();
                const bool silenced = Character && Character->CharacterStats && Character->CharacterStats->Silence;
                // A silenced unit still spends its attempt. After a refusal the weapon search
                // below runs in the same update.
                if (!silenced && r < automaticAbilityprobab) {
                    // Switched off before firing, so a state that FireAbility may set on the
                    // seeker is not undone afterwards.
                    StopSeeking();
                    if (Character) Character->FireAbility(automaticAbility->Ability, 1);
                    AbilityFired = true;
                    AbilityCooldown = automaticAbility->AbilityCooldown;
                    return;
                }
                --automaticAbilityAttempts;
            }
        }
    }
    if (Target_BM* found = GetAttackTarget()) {
        // Target is set only for the length of the call, so listeners can read it from the seeker
        // as well as from the argument.
        Target = found;
        OnTargetFound.Invoke(found);
        // The listener may have started an attack, which switched the seeker off already.
        Target = nullptr;
        SetEnabled(false);
    }
}
