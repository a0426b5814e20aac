/*
 * Brings the game up in two steps: InitializeAtAwake fills the shared run state from the scene's
 * configurations and lists, then reads the saved progress into it, and Initialize starts the parts
 * that listen and show. The recipe pass comes last at creation, after the record has been loaded
 * and reviewed.
 */
#include "Scripts_BM/Managers/GameInitializer_BM.h"

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void GameInitializer_BM::InitializeAtAwake() {
    Globals_BM::Initialize(Config_basic, Config_characters_BM, Config_players_BM, Config_enemies_BM,
                           Config_factories_BM, Config_airships_BM, Config_tutorial_BM, Config_encounters_BM,
                           Config_quests, Config_abilities, Factories, TutorialSequences, AllAbilities, Timers,
                           DialogScript);
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.LoadAll();
    stats.ReviewStoredValues();
    GlobalParameters::Initialize();

    // Reusable recipes are always open; one still locked is opened quietly (no new-found mark).
    const auto* collections = Globals::Config_collections;
    if (collections && collections->BlueprintsCollection)
        for (IndexedItem* item : collections->BlueprintsCollection->Collection) {
            // The collection holds plain IndexedItems, so an entry that is not a Blueprint gives
            // null here and is skipped.
            auto* blueprint = dynamic_cast<Blueprint*>(item);
            // Testing Unlocked() first leaves recipes that are already open untouched on later
            // starts.
            if (blueprint && blueprint->Reusable && !blueprint->Unlocked()) blueprint->Unlock(false);
        }
}

void GameInitializer_BM::Initialize() {
    // The wiring comes first, so every listener is in place before any manager starts.
    if (EventManager) EventManager->Initialize();
    if (FactoriesManager) FactoriesManager->Initialize();
    if (LevelFinished) LevelFinished->Initialize();
}
