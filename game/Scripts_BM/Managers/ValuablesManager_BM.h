#pragma once
// The one handler of the item-reward channel: every credit and debit of a valuable passes
// here. Outside a level it credits at once; inside one it hands the valuable to the level
// statistics, which hold it until the loot window closes (blueprints are never held). It
// also makes the loot that defeated enemies drop.

#include "Scripts/Managers/ValuablesManager.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Math.h"

namespace engine { class Sprite; }
class Character_BM;
class DroppedObjectsPool;
class InGameStatistics_BM;

class ValuablesManager_BM : public ValuablesManager {
public:
    ::DroppedObjectsPool* DroppedObjectsPool = nullptr;
    InGameStatistics_BM* InGameStatistics = nullptr;
    ProcessedIndexedItem DroppedItem{nullptr, 0};  // reused for each resource drawn from a chest

    void Initialize() override {}
    void MainMenuInit(GAME_STATE) {}

    // The item-reward channel's listener. For a valuable or a blueprint, quantity x
    // multiplier is credited, or debited when `consumed`; a debit larger than the holding
    // is dropped whole. While the statistics are active a valuable is held by them instead.
    // An item without its place in the progress record is refused with a log line; any
    // other item is ignored.
    void ValuableCollected(ProcessedIndexedItem* processedItem, int multiplier, bool consumed);

    // The enemies' death channel's listener: the unit's loot (always on a first play, half
    // the time on a replay), then its bones.
    void EnemyDeath(Character_BM* whoDied, Character_BM* attacker, float damage);

    // The level's finish, before the statistics stop recording: every loot object still out
    // (falling, lying or flying to a collector) is credited now through the item-reward
    // channel, so the loot window lists it and its close credits it; loot that timed out
    // untaken stays lost. Every drop goes back to the pool.
    void GatherLyingLoot();

private:
    void Drop(const engine::Sprite* sprite, const ProcessedIndexedItem* item, engine::Vec3 origin, float size);
    void DropResourceFromChest(engine::Vec3 origin, float size);
};
