#pragma once
// The game's static run state: its configuration assets, the current game mode, location,
// area, quest, waves and airship, the screen's half sizes and edges.
// So far it holds what the start-up and the game-state flow use.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"

class Location_BM;
class Area_BM;
class QuestParameters;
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
class Factory_BM;
class Timer;
class TutorialSequence;
class AbilityController_BM;
class Dialog_BM;

class Globals_BM {
public:
    Globals_BM() = delete;

    static inline ::Config_basic* Config_basic = nullptr;
    static inline ::Config_characters_BM* Config_characters_BM = nullptr;
    static inline ::Config_players_BM* Config_players_BM = nullptr;
    static inline ::Config_enemies_BM* Config_enemies_BM = nullptr;
    static inline ::Config_factories_BM* Config_factories_BM = nullptr;
    static inline ::Config_airships_BM* Config_airships_BM = nullptr;
    static inline ::Config_encounters_BM* Config_encounters_BM = nullptr;
    static inline ::Config_tutorial_BM* Config_tutorial_BM = nullptr;
    static inline ::Config_quests* Config_quests = nullptr;
    static inline ::Config_abilities* Config_abilities = nullptr;

    // From the game initialiser's lists: factory `Index` - 1 is its place, and the timers,
    // tutorial sequences and abilities as the scene lists them.
    static inline std::vector<Factory_BM*> Factories;
    static inline std::vector<Timer*> Timers;
    static inline std::vector<TutorialSequence*> TutorialSequences;
    static inline std::vector<AbilityController_BM*> AllAbilities;
    static inline Dialog_BM* dialogScript = nullptr;

    static inline GAME_MODE actualGameMode = GAME_MODE::MAIN_STORY;
    static inline Area_BM* ActualArea = nullptr;
    static inline Area_BM* PreviousArea = nullptr;
    static inline QuestParameters* actualQuest = nullptr;
    static inline Factory_BM* ActualFactory = nullptr;
    static inline bool ReplayingLocation = false;
    static inline bool PlayingSublocation = false;
    static inline bool actualLocationFirstFinish = false;
    static inline int wavesTotal = 0;
    static inline int actualLocationSublocations = 0;

    // Half the visible world width and height of the game camera.
    static inline float ScreenWorldHalfWidth = 8.0f;
    static inline float ScreenWorldHalfHeight = 4.5f;

    // Setting a location also sets its area (the actual one, or the previous one).
    static Location_BM* ActualLocation() { return actualLocation_; }
    static void SetActualLocation(Location_BM* location);
    static Location_BM* PreviousLocation() { return previousLocation_; }
    static void SetPreviousLocation(Location_BM* location);

    // The first main-story location when none is finished, else the one after the last
    // finished; the last one, with `isLast` set, once the last has been finished. None only
    // for an empty story.
    static Location_BM* GetNextLocationMainStory(bool& isLast);
    static Location_BM* GetNextLocationMainStory() {
        bool isLast = false;
        return GetNextLocationMainStory(isLast);
    }

    static void Initialize(::Config_basic* basic, ::Config_characters_BM* characters, ::Config_players_BM* players,
                           ::Config_enemies_BM* enemies, ::Config_factories_BM* factories,
                           ::Config_airships_BM* airships, ::Config_encounters_BM* encounters,
                           ::Config_tutorial_BM* tutorial, ::Config_quests* quests, ::Config_abilities* abilities);

    static void ResetForTests();

private:
    static inline Location_BM* actualLocation_ = nullptr;
    static inline Location_BM* previousLocation_ = nullptr;
};
