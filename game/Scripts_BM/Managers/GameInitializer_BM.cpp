#include "Scripts_BM/Managers/GameInitializer_BM.h"

#include "Scripts/Managers/EventManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void GameInitializer_BM::InitializeAtAwake() {
    Globals_BM::Initialize(Config_basic, Config_characters_BM, Config_players_BM, Config_enemies_BM,
                           Config_factories_BM, Config_airships_BM, Config_encounters_BM, Config_tutorial_BM,
                           Config_quests, Config_abilities);
    Globals::GameStatsOrCreate().LoadAll();
}

void GameInitializer_BM::Initialize() {
    // The wiring comes first, so every listener is in place before any manager starts.
    if (EventManager) EventManager->Initialize();
}
