#pragma once
// Makes its caster throw a projectile from its striker a little ahead; what lands is the
// projectile's own business (typically a spell released when it finishes).

#include "Scripts/Spells/SpellController.h"

class ProjectileControllersPool;

class SpellController_throw_projectile : public SpellController {
public:
    ProjectileControllersPool* ThrowFlaskPool = nullptr;
    float TargetDirection = 1.0f;

    // A cast without a unit as caster throws nothing.
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
};
