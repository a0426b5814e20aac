#pragma once
// The story stops inside a location. It builds an encounter's scenery when the level asks,
// shows the encounter once the heroes stand at it (the visiting character and the dialog
// when the encounter plays out), lets the character leave, flies the airship in on the first
// finish of the two airship locations, starts the outro after the last story location, fills
// and opens the location chest, and hands control back to the level.

#include <string>
#include <vector>

#include "Scripts/Managers/EncountersManager.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class EncounterInScene_BM;
class CharactersRuntimeSet_BM;
class ChestOpen_BM;
class Character_BM;
class CharacterDefinition;
class GameStateEvent;
class IntEvent;
class Encounter;
class Encounter_BM;
class ChestContents;
class Airship_BM;
class InGameStatistics_BM;

// What the encounters ask of the airships: unlock, upgrade and the level to fly. The game's
// airships (EncounterAirships) do it; this base also records each call, in order, for the
// encounters' tests.
class EncounterAirships_BM {
public:
    virtual ~EncounterAirships_BM() = default;
    std::vector<std::string> calls;  // "UnlockNextLevel 2", "SelectLevel 2 1", "UnlockAirship 1"

    virtual void UnlockNextLevel(Airship_BM* airship);
    virtual int Level(Airship_BM* airship);
    virtual void SelectLevel(Airship_BM* airship, int level);
    virtual void UnlockAirship(int index);
};

class EncountersManager_BM : public EncountersManager {
public:
    EncounterInScene_BM* EncounterInScene_startGame = nullptr;
    EncounterInScene_BM* EncounterInScene_midGame = nullptr;
    EncounterInScene_BM* EncounterInScene_endGame = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;  // the first is the dialog's hero
    ChestOpen_BM* ChestOpener = nullptr;
    Character_BM* NPC = nullptr;  // the one visiting character (a unit the scene builds); may be none
    CharacterDefinition* DefaultNPCDefinition = nullptr;
    GameStateEvent* ContinueGameInit = nullptr;  // GAME_ON: the level goes on
    IntEvent* AirshipEncounterShow = nullptr;    // flies the airship of that index in
    // The level's held loot, credited before the outro leaves the level for good.
    InGameStatistics_BM* InGameStatistics = nullptr;
    EncounterAirships_BM* Airships = nullptr;  // none: a base of its own that only records the calls
    bool NPCShown = false;
    ProcessedIndexedItem chestProcessedItem{nullptr, 0};

    void Initialize() override;
    void MainMenuInit(GAME_STATE state);
    void NewGameInit(GAME_STATE state);
    // Builds the scenery of the actual encounter's phase (the run state's, not the arguments)
    // and, when it plays out, places its visiting character.
    void BuildEncounter(Encounter* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState);
    // Whether the encounter plays out with its character and dialog.
    bool GetEncounterKinematicity() const;
    void ShowEncounter();
    void DialogFinished();
    void EveluateShowingChest();
    void ShowChest();
    bool ClaimItemsForSublocations() const;
    void AddContentToChest(const ChestContents* content);
    void ShowChestFinished();
    void FinishEncounter();
    void SaveFinishedInfoAndUnlocks() {}

    EncounterAirships_BM& AirshipsInUse() { return Airships ? *Airships : ownAirships_; }

private:
    engine::Routine ShowDialogAfterDelay();
    engine::Routine WaitForAirshipToFinish(float startingDelay, int index);
    engine::Routine FinishAfterDelay();
    EncounterInScene_BM* SceneryOf(ENCOUNTER_PHASE_BM phase) const;
    void StartOutro();

    EncounterAirships_BM ownAirships_;
    bool dialogOpen_ = false;  // the dialog shows this manager's encounter
};
