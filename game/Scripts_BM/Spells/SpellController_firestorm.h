#pragma once
// Meteorites falling ahead of the caster: a number of sky projectiles by level, each from a
// random point ahead and above the start, carrying the spell's value as damage.

#include "Scripts/Spells/SpellController.h"

class ProjectileControllersPool;

class SpellController_firestorm : public SpellController {
public:
    ProjectileControllersPool* SkyFirestormPool = nullptr;
    float MinimumShots = 3.0f;
    float NoOfShotsGainPerLevel = 0.5f;
    float MinDistanceFromPlayer = 1.0f;
    float MaxDistanceFromPlayer = 6.0f;
    float MaxDistancePerLevel = 6.0f;
    float MinStartHeight = 5.0f;
    float MaxStartHeight = 9.0f;
    engine::Vec3 pos{0.0f, 0.0f, 0.0f};

    // MinimumShots + (level - 1) x NoOfShotsGainPerLevel, the gain rounded half to even.
    int GetNumberOfShots(int _level) const;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
};
