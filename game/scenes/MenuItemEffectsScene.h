#pragma once
// The menu's item effects: the pools of its flying items (into a factory, across the
// screen) and the copies they are made from, which join the pool manager (it prepares them
// at start and takes every copy back on the return to the menu), and the pop of an upgraded
// item on the equipment page's picture; the pages that fly them are given their pools.

namespace engine { class Scene; }
class PoolManager_BM;

void AddMenuItemEffects(engine::Scene& scene, PoolManager_BM* pools);
