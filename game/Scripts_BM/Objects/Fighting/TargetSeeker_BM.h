#pragma once
// Looks, while its unit walks, for an enemy within reach (and tells `OnTargetFound`) and for
// a chance to fire the unit's automatic ability. Runs on the in-game clock.

#include <functional>
#include <vector>

#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Variables/TARGET_SEEKER_STATE_BM.h"
#include "Scripts_BM/Variables/TARGET_SEEK_STRATEGY.h"
#include "engine/core/Component.h"

class Character_BM;
class Target_BM;
class TargetsRuntimeSet_BM;

// Listeners told of the target found; bound in scene data (the unit's `Attack`).
struct TargetResponseList {
    std::vector<std::function<void(Target_BM*)>> Listeners;
    void Invoke(Target_BM* target) const {
        for (const auto& listener : Listeners)
            if (listener) listener(target);
    }
};

class TargetSeeker_BM : public engine::Component {
public:
    TargetResponseList OnTargetFound;
    std::vector<TargetsRuntimeSet_BM*> Targets;  // searched in order
    TARGET_SEEK_STRATEGY SeekStrategy = TARGET_SEEK_STRATEGY::NEAREST;
    Target_BM* Target = nullptr;  // the last target found, cleared after use
    // The reach of the unit's weapon when seeking started; none: seeking never started or
    // the unit had no weapon.
    bool HasWeapon = false;
    float WeaponRange = 0.0f;
    float Delay = 0.0f;  // in-game seconds since seeking started, up to 0.1
    float AbilityCooldown = 0.0f;
    float AbilityFireDistance = 0.0f;
    ::Character_BM* Character = nullptr;
    bool AbilityFired = false;

    const AutomaticAbility* ChosenAutomaticAbility() const { return automaticAbility; }
    int AutomaticAbilityAttempts() const { return automaticAbilityAttempts; }
    float AutomaticAbilityProbab() const { return automaticAbilityprobab; }

    void Initialize(::Character_BM* character);
    void RefreshDefinition(const std::vector<TargetsRuntimeSet_BM*>& targets, TARGET_SEEK_STRATEGY strategy);
    void SetState(TARGET_SEEKER_STATE_BM state);
    void StopSeeking();

    // The first set's front-most target within the weapon's reach (grown by a melee swing's
    // travel of both sides); none when no set has one.
    Target_BM* GetAttackTarget() const;
    // The first set's front-most target closer than the ability's reach; a set without a
    // front-most target ends the search.
    Target_BM* GetAbilityTarget() const;

    void Update() override;

private:
    const AutomaticAbility* automaticAbility = nullptr;
    int automaticAbilityAttempts = 0;
    float automaticAbilityprobab = 0.0f;
};
