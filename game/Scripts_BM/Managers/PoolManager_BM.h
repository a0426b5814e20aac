#pragma once
// Prepares the scene's shared pools when the game manager initialises (each pool with the
// parent of its copies) and takes every handed-out copy back when the player returns to the
// menu, both in one fixed order: hit labels, dropped loot, caught units, items flying to a
// factory, claimed replenish rewards, spells, produced-item effects, icons flying across
// the screen, then the projectile pools and the particle pools in their array order.
//
// Each pool joins with its element class; the spell pool stands so far.

#include "Scripts/Managers/PoolManager.h"

class SpellsPool_BM;
namespace engine {
class Transform;
}

class PoolManager_BM : public PoolManager {
public:
    SpellsPool_BM* SpellssPool = nullptr;
    engine::Transform* SpellsRoot = nullptr;

    void Initialize() override;
    // Bound in scene data to the return from a level to the main menu.
    void ReturnToMenu();
};
