#pragma once
// A unit's throw: lasts the throwing clip, run down on the unit's animation speed, then calls
// back; the projectile leaves at the clip's throwing event.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "engine/core/Math.h"

class Character_BM;
class ProjectileControllersPool;

class CharacterThrow_BM : public AbstractCharacterScript {
public:
    ::Character_BM* Character_BM = nullptr;
    ProjectileControllersPool* ProjectilesPool = nullptr;
    float DamagePoints = 0.0f;
    float DamagePercent = 0.0f;
    float Duration = 0.0f;
    engine::Vec3 StartPos{};
    engine::Vec3 TargetPos{};
    int BuffsLevel = 0;

    void Initialize(CharacterControl* character) override;
    void Go(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints, float damagePercent, int buffsLevel,
            ProjectileControllersPool* projectilesPool, float clipLength, std::function<void()> callback);
    // A throw with nothing to throw: only the timer.
    void Go(float clipLength, std::function<void()> callback) {
        Go({}, {}, 0.0f, 0.0f, 0, nullptr, clipLength, std::move(callback));
    }
    // Takes a projectile from the stored pool and fires it from the start to the target with
    // the stored damage and buff level; without a pool nothing is thrown.
    void ThrowProjectile();
    void Finish();

    void Update() override;

private:
    std::function<void()> callback_;
};
