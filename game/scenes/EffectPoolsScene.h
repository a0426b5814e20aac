#pragma once
// The pools of the menu's flying items (into a factory, across the screen) and the copies
// they are made from; they join the pool manager, which prepares them at start and takes
// every copy back on the return to the menu.

namespace engine { class Scene; }
class PoolManager_BM;

void AddEffectPools(engine::Scene& scene, PoolManager_BM* pools);
