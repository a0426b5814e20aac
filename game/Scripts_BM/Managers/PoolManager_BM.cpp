/*
 * Gives each pool that is set its root at start and clears the same pools on the return to the
 * menu. The two methods share only the pool members, so a pool added to one must be added to the
 * other, or its copies would stay out after a level.
 */
#include "Scripts_BM/Managers/PoolManager_BM.h"

#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"

void PoolManager_BM::Initialize() {
    if (HitInfoPool) HitInfoPool->Initialize(HitInfoPoolRoot);
    if (DroppedObjectsPool) DroppedObjectsPool->Initialize(DroppedObjectsRoot);
    if (CaughtCharactersPool) CaughtCharactersPool->Initialize(CaughtCharactersRoot);
    if (MoveToFactoryPool) MoveToFactoryPool->Initialize(MoveToFactoryRoot);
    // Same pool class as the one before, but a separate pool with its own root, so the two kinds
    // of flying items do not mix.
    if (ClaimingReplenishRewardsPool) ClaimingReplenishRewardsPool->Initialize(ClaimingReplenishRewardsRoot);
    if (SpellssPool) SpellssPool->Initialize(SpellsRoot);
    if (ProduceItemEffectPool) ProduceItemEffectPool->Initialize(ProduceItemEffectsRoot);
    if (MoveUIAcrossScreenPool) MoveUIAcrossScreenPool->Initialize(MoveUIAcrossScreenRoot);
    // The projectile pools share one root, and so do the particle pools below.
    for (ProjectileControllersPool* pool : ProjectilePools)
        if (pool) pool->Initialize(ProjectilesRoot);
    // The member ParticlesPool hides the class of that name, so the type needs the leading colons.
    for (::ParticlesPool* pool : ParticlesPool)
        if (pool) pool->Initialize(ParticlesRoot);
}

// The roots are not needed again here.
void PoolManager_BM::ReturnToMenu() {
    if (HitInfoPool) HitInfoPool->ClearPool();
    if (DroppedObjectsPool) DroppedObjectsPool->ClearPool();
    if (CaughtCharactersPool) CaughtCharactersPool->ClearPool();
    if (MoveToFactoryPool) MoveToFactoryPool->ClearPool();
    if (ClaimingReplenishRewardsPool) ClaimingReplenishRewardsPool->ClearPool();
    if (SpellssPool) SpellssPool->ClearPool();
    if (ProduceItemEffectPool) ProduceItemEffectPool->ClearPool();
    if (MoveUIAcrossScreenPool) MoveUIAcrossScreenPool->ClearPool();
    for (ProjectileControllersPool* pool : ProjectilePools)
        if (pool) pool->ClearPool();
    for (::ParticlesPool* pool : ParticlesPool)
        if (pool) pool->ClearPool();
}
