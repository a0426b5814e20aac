#pragma once
// Prepares the scene's shared pools when the game manager initialises (each pool with the
// parent of its copies) and takes every handed-out copy back when the player returns to the
// menu, both in one fixed order: hit labels, dropped loot, caught units, items flying to a
// factory, claimed replenish rewards, spells, produced-item effects, icons flying across
// the screen, then the projectile pools and the particle pools in their array order.
// A pool left unset is skipped.

#include <vector>

#include "Scripts/Managers/PoolManager.h"

class CaughtCharactersPool;
class DroppedObjectsPool;
class HitInfoPool_BM;
class MoveToFactoryPool_BM;
class MoveUIAcrossScreenPool_BM;
class ProduceItemEffectPool_BM;
class ParticlesPool;
class ProjectileControllersPool;
class SpellsPool_BM;
namespace engine {
class Transform;
}

class PoolManager_BM : public PoolManager {
public:
    HitInfoPool_BM* HitInfoPool = nullptr;
    engine::Transform* HitInfoPoolRoot = nullptr;
    ::DroppedObjectsPool* DroppedObjectsPool = nullptr;
    engine::Transform* DroppedObjectsRoot = nullptr;
    ::CaughtCharactersPool* CaughtCharactersPool = nullptr;
    engine::Transform* CaughtCharactersRoot = nullptr;
    MoveToFactoryPool_BM* MoveToFactoryPool = nullptr;
    engine::Transform* MoveToFactoryRoot = nullptr;
    MoveToFactoryPool_BM* ClaimingReplenishRewardsPool = nullptr;
    engine::Transform* ClaimingReplenishRewardsRoot = nullptr;
    SpellsPool_BM* SpellssPool = nullptr;
    engine::Transform* SpellsRoot = nullptr;
    ProduceItemEffectPool_BM* ProduceItemEffectPool = nullptr;
    engine::Transform* ProduceItemEffectsRoot = nullptr;
    MoveUIAcrossScreenPool_BM* MoveUIAcrossScreenPool = nullptr;
    engine::Transform* MoveUIAcrossScreenRoot = nullptr;
    std::vector<ProjectileControllersPool*> ProjectilePools;
    engine::Transform* ProjectilesRoot = nullptr;
    std::vector<::ParticlesPool*> ParticlesPool;
    engine::Transform* ParticlesRoot = nullptr;

    void Initialize() override;
    // Bound in scene data to the return from a level to the main menu.
    void ReturnToMenu();
};
