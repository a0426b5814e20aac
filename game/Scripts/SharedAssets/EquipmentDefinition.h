#pragma once
// A weapon, armour, helmet, shield, arrow or pair of wings as a catalogue item: its class,
// the attribute its points count towards, its maximum level and what one upgrade costs. The
// saved state (level, shop flag, who wears it) belongs to the game's kinds; the framework
// answers "not found, not saved, never in the shop".

#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"

class BoostPropertyDefinition;
class CharacterControl;

class EquipmentDefinition : public IndexedItem {
public:
    int Class = 1;  // 1 to 6: picks the upgrade time and the stat growth
    STATS_TYPE PrimaryStat = STATS_TYPE::CONSTITUTION;
    BoostPropertyDefinition* BoostProperty = nullptr;  // optional; scales the points
    int MaxLevel = 10;
    std::vector<::ResourceRequirements> ResourceRequirements;  // one upgrade's cost, by the current level

    virtual int PointsToStat() const { return 0; }
    virtual int Level() const { return 0; }
    virtual void SetLevel(int /*level*/) {}
    bool Found() const { return Level() > 0; }
    virtual void SaveLevel() {}
    virtual bool Equipped(const CharacterControl* /*character*/) const { return false; }
    bool Unlocked() const { return Level() > 0; }
    virtual bool UnlockedForShop() const { return false; }
    virtual void SetStatusForShop(bool /*unlock*/) {}
    // Level 0 becomes 1 (a found item leaves the shop list); the found channel is raised
    // every time, so an item won again is announced again.
    void Unlock();
    virtual bool xCanBeUpgraded(std::string& messageKey, bool& hideUpgradeButton) {
        messageKey.clear();
        hideUpgradeButton = false;
        return false;
    }
    virtual void Upgrade(bool /*checkRequirements*/, bool /*consumeResources*/) {}
    virtual int Notification() { return 0; }
};
