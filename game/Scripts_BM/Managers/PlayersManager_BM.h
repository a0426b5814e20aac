#pragma once
// The party: one hero unit per hero, made at start from the hero definitions and the saved
// progress (gear, artefact, health), kept for the whole run and never pooled. It decides who
// takes part (the unlocked heroes), places them in the main menu, sends them into a level
// and lines them up, reports when all have arrived or all have fallen, closes the line when
// one falls, takes the airship's operator out of the line and back when the airship is
// destroyed, and forwards the game's phases to every active hero. It also unlocks a hero
// with its first gear, potion and artefact, and gives each hero its name.
// Published as `instance`.

#include <string>
#include <vector>

#include "Scripts/Managers/PlayersManager.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"
#include "engine/core/Routine.h"

class Character_BM;
class CharacterDefinition;
class CharacterDefsCollection;
class CharactersRuntimeSet_BM;
class EquipmentDefinition;
class IndexedItemCollection;
class GameEvent;
class Encounter_BM;
namespace engine { class Transform; }

class AbilityButton_BM;

class PlayersManager_BM : public PlayersManager {
public:
    static inline PlayersManager_BM* instance = nullptr;

    std::vector<Character_BM*> HeroInstances;         // element 0 is hero 1
    CharacterDefsCollection* HeroDefinitions = nullptr;  // element i belongs to HeroInstances element i
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;   // in formation order
    engine::Transform* PlayersRoot = nullptr;           // held; not read
    GameEvent* AllPlayersFinishedMoving = nullptr;
    GameEvent* AllPlayersDied = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize() override;

    // Unlocks the hero with its first weapon and arrow, its extra item, its potion and its
    // first artefact, and announces it; nothing when the hero's saved level is already set
    // or no hero definition has that number. `heroInstance` may be none (no gear is put on).
    static void UnlockPlayer(int heroIndex, Character_BM* heroInstance);
    // For a hero number from 1 to the number of saved names: the name the player gave that
    // hero, or, when there is none, the text of "HeroName_" and the number. Any other number
    // (0, beyond the saved names, or no progress record) gives the empty text.
    static std::string GetPlayerName(int heroIndex);

    // Restores the hero's saved gear, artefact and health.
    void RefreshHero(Character_BM* heroInstance, CharacterDefinition* definition);
    // Puts on, without channels, the item of the collection whose Index is `equipmentIndex`;
    // nothing when there is none.
    static void EquipEquippedEquipment(Character_BM* player, int equipmentIndex,
                                       const IndexedItemCollection* equipmentCollection);
    // Unlocks the list's first item when it is locked, and puts it on when the slot is empty.
    static void UnlockEquipment(Character_BM* player, const std::vector<EquipmentDefinition*>& allowedEquipment,
                                const EquipmentDefinition* equippedEquipment);
    void InitializeAllHeroes();
    void RefreshActivePlayersList();
    void InitActivePlayersList();

    // Channel listeners.
    void MainMenuInit(GAME_STATE gameState);
    void MainMenuShow(GAME_STATE gameState);
    void NewGameInit(GAME_STATE gameState);
    void NewGameStart(GAME_STATE gameState);
    void ContinueGameStart();
    void PlayerFinishedMoving(Character_BM* player);
    void PlayerDeath(Character_BM* whoDied, Character_BM* attacker, float damage);
    void PlayerDeathFinished(Character_BM* whoDied, Character_BM* attacker, float damage);
    void EncounterInit(Encounter_BM* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState);
    void ShowEncounter();
    void LevelFinishedInit(GAME_STATE gameState);
    void PauseGame(GAME_STATE gameState);
    void UnpauseGame(GAME_STATE gameState);
    void StopAll();
    // Switches the open-window button of every active hero on or off.
    void SetInfoButtonsStatus(bool status);
    void SpiritLink(Character_BM* character, float damage);
    void AirshipDestroyed();

private:
    std::vector<Character_BM*> Active() const;
    void RefreshFormation();
    // The returning operator's ability button comes back a moment after the operator.
    engine::Routine ShowButtonAfterDelay(AbilityButton_BM* button);
};
