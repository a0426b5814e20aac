#pragma once
// A unit's strike: lasts the attack clip, run down on the unit's animation speed, then calls
// back. A melee hit comes from the unit's striker touching its target (the striker is
// re-armed for every swing); a ranged or magic shot comes from the clip's hitting event.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class Character_BM;
class Striker_BM;
class Target_BM;

class CharacterAttack_BM : public AbstractCharacterScript {
public:
    ::Character_BM* Character_BM = nullptr;
    float Duration = 0.0f;
    Striker_BM* Striker_me = nullptr;
    Target_BM* Target_enemy = nullptr;

    void Initialize(CharacterControl* character) override;
    // Switching the script off (a change of state) drops the swing without a callback.
    void Go(Striker_BM* striker, Target_BM* target, float clipLength, std::function<void()> callback);
    // The ordinary projectile shot of the hitting event: a projectile from the weapon's pool
    // (or a buff's) flies from the striker to the target with the unit's full damage. A melee
    // weapon has no pool and shoots nothing.
    void FireProjectile();
    void Finish();
    int Swings() const { return swings_; }

    void Update() override;

private:
    std::function<void()> callback_;
    int swings_ = 0;
    bool rearm_ = false;
};
