#pragma once
// The level statistics: the valuables the party gathers in a level, held until the loot
// window closes, and the per-hero tallies of hits, damage and kills that the experience
// formula reads. One instance for the run; the statistics manager switches it on when a
// level starts and off when it ends.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts_BM/SharedAssets/LevelExperience.h"
#include "engine/core/Asset.h"

class CharacterDefsCollection;
class Character_BM;
class IndexedItem;

class InGameStatistics_BM : public engine::Asset {
public:
    CharacterDefsCollection* AllHerosDefs = nullptr;  // its size is the number of hero slots
    // Entries are never removed: a reset empties them and later valuables reuse them.
    std::vector<ProcessedIndexedItem> CollectedValuables;
    // Per hero, element hero number - 1.
    std::vector<float> TotalEnemiesHP;  // damage dealt to enemies
    std::vector<int> TotalHitEnemies;   // hits dealt to enemies
    std::vector<int> TotalHitPlayers;   // hits taken
    std::vector<int> EnemiesDefeated;   // kills
    bool isActive = false;              // a level is being recorded
    // What is held is also in the store, as the loot a won level still owes (PendingLoot).
    bool heldInStore = false;
    // The experience the level earned, once credited at its finish (LevelExperience::Credit).
    LevelExperience Experience;

    InGameStatistics_BM() { CollectedValuables.reserve(20); }

    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }

    // One tally slot per hero definition, each 0 (the catalogue's heroes when AllHerosDefs
    // is unset).
    void Initialize();
    // Empties every entry (the list keeps its length), zeroes the tallies and forgets the
    // level's experience award.
    void Reset();
    // Holds a valuable collected in the level: quantity x multiplier, negative when
    // consumed, added to the entry of the same item. Bags, cups and bottles are held under
    // the plastic of the same Index in the basic configuration's plastics list.
    void AddValuable(const ProcessedIndexedItem* processedItem, int multiplier, bool consumed);
    // The first empty entry takes the item and quantity; with none empty, one is appended.
    void AddItemToList(IndexedItem* item, int quantity);
    // No entry has an item with a quantity above 0.
    bool IsEmpty() const;

    // The tallies count only while active and only for hero numbers 1 to the slot count;
    // a hit or kill without an attacker is not counted.
    void EnemyHit(Character_BM* whoWasHit, Character_BM* attacker, float damage);
    void PlayerHit(Character_BM* whoWasHit, Character_BM* attacker, float damage);
    void EnemyDeath(Character_BM* whoDied, Character_BM* attacker);

    // The sum of the kills.
    virtual int GetTotalEnemiesDefeated() const;
    // For a hero number (1-based); 0 outside the slots.
    virtual float GetTotalDefeatedEnemiesHP(int playerIndex) const;
    virtual int GetTotalHitEnemy(int playerIndex) const;
    virtual int GetTotalHitPlayer(int playerIndex) const;
    int GetEnemiesDefeated(int playerIndex) const;

    // The loot window's close: sends every entry through the item-reward channel with
    // `multiplier`, not consumed, so that each is credited now. Refused (logged) while a
    // level is still recorded. Each entry is emptied as it is sent, so crediting twice
    // gives nothing twice. The credit and the end of the stored record are one commit.
    void CreditCollected(int multiplier);

private:
    // The tally slot of a hero number, or -1.
    int Slot(int playerIndex) const;
};
