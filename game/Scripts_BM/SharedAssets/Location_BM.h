#pragma once
// The game's location. Its number (`Index`) shapes the level: how many waves and
// sublocations it has, how many enemies come in a wave and how strong they are. Three
// ranges of numbers have formulas of their own: 0, a side-quest location whose four quest
// values the accepted quest sets; 1 to 24, the tutorial stretch of the story; 25 and above,
// the rest of the story. Every read recomputes from the current tuning values, so a later
// server override changes the next level.

#include <vector>

#include "Scripts/SharedAssets/Location.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts_BM/SharedAssets/LocationChestContents.h"

class Encounter_BM;
class EnemyWavesDefinition;
class CharacterDefinition_BM;
class Artefact;

class Location_BM : public Location {
public:
    // The last location number of the tutorial stretch.
    static constexpr int LastTutorialIndex = 24;

    Encounter_BM* EncounterStartGame = nullptr;  // before the first wave, or none
    Encounter_BM* EncounterMidGame = nullptr;
    Encounter_BM* EncounterEndGame = nullptr;  // after the last wave, or none
    int Difficulty = 1;
    float EnemyStatFixed = -1.0f;  // above -1: the enemy stat value instead of the formula
    ::EnemyWavesDefinition* EnemyWavesDefinition = nullptr;  // every location played needs one
    CharacterDefinition_BM* Boss = nullptr;  // joins the last wave, or none
    int TutorialSequenceIndex = 0;
    Artefact* UnlockArtefact = nullptr;  // unlocked on the first finish, or none
    LocationChestContents ChestsFirstPlay;    // also in quest mode
    LocationChestContents ChestsSublocation;
    LocationChestContents ChestsReplay;
    std::vector<ProcessedIndexedItem> ItemsInChest;  // fixed items of the first finish's chest
    std::vector<ProcessedIndexedItem> ItemsInChestSublocation;
    std::vector<IndexedItem*> ReleasedItems;         // their holding is taken away on the first finish
    std::vector<ProcessedIndexedItem> ItemsForShop;  // made available in the shop on the first finish

    // The quest values (read only when Index is 0); the side quests set them.
    float enemyStatsQuest = 1.0f;
    float sublocationsQuest = 1.0f;  // before rounding
    float wavesQuest = 1.0f;         // before rounding
    float enemiesInWaveQuest = 1.0f;  // the average
    float EnemyStatsQuest() const { return enemyStatsQuest; }
    void SetEnemyStatsQuest(float value) { enemyStatsQuest = value; }
    float SublocationsQuest() const { return sublocationsQuest; }
    void SetSublocationsQuest(float value) { sublocationsQuest = value; }
    float WavesQuest() const { return wavesQuest; }
    void SetWavesQuest(float value) { wavesQuest = value; }
    float EnemiesInWaveQuest() const { return enemiesInWaveQuest; }
    void SetEnemiesInWaveQuest(float value) { enemiesInWaveQuest = value; }

    // What scales enemy health, damage and equipment; never below 0.1.
    float EnemyStatsValue() const;
    int Sublocations() const;
    // A fixed wave list gives its length whatever the number; else the formulas.
    int WavesTotal() const;
    float AverageEnemiesInWave() const;
    float MinEnemiesInWave() const;  // at least 1
    float MaxEnemiesInWave() const;  // not clamped
    // How many enemies the 1-based wave brings: the fixed wave list's count, else a rounded
    // draw between the minimum and the maximum, both included.
    int GetEnemiesCount(int wave) const;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

private:
    bool IsQuest() const { return Index == 0; }
    bool IsTutorial() const { return Index >= 1 && Index <= LastTutorialIndex; }
    bool HasWaveList() const;
};
