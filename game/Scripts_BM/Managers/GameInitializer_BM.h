#pragma once
// The game's own initialiser. At creation it fills the game's run state, loads the
// progress record and unlocks what must be open; its Initialize wires the channels first
// and then prepares every screen, in a fixed order.

#include <vector>

#include "engine/core/Component.h"

class Config_basic;
class Config_characters_BM;
class Config_players_BM;
class Config_enemies_BM;
class Config_factories_BM;
class Config_airships_BM;
class Config_encounters_BM;
class Config_tutorial_BM;
class Config_quests;
class Config_abilities;
class EventManager;
class Factory_BM;
class FactoriesManager_BM;
class TutorialSequence;
class AbilityController_BM;
class Timer;
class Dialog_BM;
class LevelFinished_BM;

class GameInitializer_BM : public engine::Component {
public:
    ::Config_basic* Config_basic = nullptr;
    ::Config_characters_BM* Config_characters_BM = nullptr;
    ::Config_players_BM* Config_players_BM = nullptr;
    ::Config_enemies_BM* Config_enemies_BM = nullptr;
    ::Config_factories_BM* Config_factories_BM = nullptr;
    ::Config_airships_BM* Config_airships_BM = nullptr;
    ::Config_encounters_BM* Config_encounters_BM = nullptr;
    ::Config_tutorial_BM* Config_tutorial_BM = nullptr;
    ::Config_quests* Config_quests = nullptr;
    ::Config_abilities* Config_abilities = nullptr;

    // The scene's lists, handed to the run state at creation.
    std::vector<Factory_BM*> Factories;
    std::vector<TutorialSequence*> TutorialSequences;  // the tutorial manager's
    std::vector<AbilityController_BM*> AllAbilities;
    std::vector<Timer*> Timers;
    Dialog_BM* DialogScript = nullptr;

    ::EventManager* EventManager = nullptr;
    ::FactoriesManager_BM* FactoriesManager = nullptr;
    LevelFinished_BM* LevelFinished = nullptr;  // the loot window

    void InitializeAtAwake();
    void Initialize();
};
