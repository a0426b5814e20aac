#pragma once
// A hero's stat potion. Its level (0 = locked) raises the subpoints a drink adds to the
// hero's stat; upgrading it costs what its recipe blueprint asks for.

#include <string>

#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

class Blueprint;
class Character_BM;

class PotionValuable_BM : public Valuable_BM {
public:
    // The stat and the description key the potion was authored with; nothing reads them (the
    // hero window takes the stat from the hero's page, the text from the item's own keys).
    STATS_TYPE StatType = STATS_TYPE::CONSTITUTION;
    std::string DescriptionKey;
    Blueprint* BlueprintProduced = nullptr;  // the recipe whose requirements an upgrade costs

    // PotionValuables element Index - 1.
    int Holding() const override;
    // PotionLevels element Index - 1; 0 means locked.
    int Level() const override;
    // Changes the level in the record without saving it.
    void SetLevel(int level) override;
    // Writes the level element with a flush.
    void SaveLevel() override;
    // Nothing for 0; a locked potion is first unlocked (level 1, saved); then adds to the
    // count, saves that element with a flush and raises the notice.
    void Receive(int quantity) override;

    bool Unlocked() const { return Level() > 0; }
    // Level 1, saved; only when the level is 0.
    void Unlock();
    // Level + 1, saved.
    void Upgrade();

    // (Level - 1) x the tuning value of percent per level.
    float ActualBonusPercent() const;
    // (ActualBonusPercent + 100) / 100 x the base subpoints, rounded half to even.
    int SubpointsAddedToStat() const;
    float SubpointsAddedToStatBase() const;
    float SubpointsAddedToStatPercentPerLevel() const;
    // ProductionTimeAddon + the base crafting time of potions.
    int TotalUpgradeTime() const override;
    // The badge grade: 3 when unlocked and at least one is held, else 0.
    int Notification() const;

    // Whether the next level can be started: a potion recipe is configured
    // ("No_resources_defined") and held ("Not_enough_potion_recipes"), then the recipe's
    // decoding factory can take the potion's own recipe at the potion's level.
    bool CanBeUpgraded(std::string& messageKey) const;

    // The hero whose stat potion this is; set when the party refreshes a hero.
    Character_BM* BelongsToHero() const { return belongsToHero; }
    void SetBelongsToHero(Character_BM* hero) { belongsToHero = hero; }

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    Character_BM* belongsToHero = nullptr;
};
