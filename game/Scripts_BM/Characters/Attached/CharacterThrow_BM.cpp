/*
 * Keeps one throw's data from Go until it is needed: Update runs Duration down to Finish, while
 * ThrowProjectile fires from the stored fields when it is called. The two do not depend on each
 * other: Finish throws nothing, and ThrowProjectile neither stops the timer nor clears the data,
 * so calling it twice fires twice.
 */
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"

#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Characters/Attached/ActionTimer.h"

void CharacterThrow_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterThrow_BM::Go(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints, float damagePercent,
                           int buffsLevel, ProjectileControllersPool* projectilesPool, float clipLength,
                           std::function<void()> callback) {
    StartPos = startPos;
    TargetPos = targetPos;
    DamagePoints = damagePoints;
    DamagePercent = damagePercent;
    BuffsLevel = buffsLevel;
    ProjectilesPool = projectilesPool;
    Duration = clipLength;
    callback_ = std::move(callback);
    SetEnabled(true);
}

void CharacterThrow_BM::Update() {
    Duration -= ActionTimerStep(Character_BM);
    if (Duration < 0.0f) Finish();
}

void CharacterThrow_BM::Finish() {
    // Disabled first, so that a callback which starts the next throw leaves the script enabled.
    SetEnabled(false);
    CallOnce(callback_);
}

void CharacterThrow_BM::ThrowProjectile() {
    if (!ProjectilesPool) return;
    bool created = false;
    // New and reused projectiles are fired alike, so created is not looked at.
    PooledObject<ProjectileController>* entry = ProjectilesPool->GetInstance(created);
    if (!entry || !entry->ObjectInPool) return;
    entry->ObjectInPool->Fire(Character_BM, StartPos, TargetPos, DamagePoints, DamagePercent, BuffsLevel,
                              ProjectilesPool, nullptr);
}
