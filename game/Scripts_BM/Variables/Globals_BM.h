#pragma once
// The game's static run state, beside the framework's registry: the game's ten
// configuration assets, the factories, timers, abilities and tutorial sequences of the main
// scene, the current game mode, location, area, quest, waves and encounter, the airship and
// its operator, the party's ends, and the screen's half size in world units with the edges
// derived from it. It also numbers the location chains, sorts the resource catalogue into
// its sub-lists and answers which location comes next in a chain. Nothing here is saved.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"
#include "engine/core/Math.h"

class IndexedItemCollection;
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
class Character_BM;
class Encounter_BM;
class Airship_BM;

class Globals_BM {
public:
    Globals_BM() = delete;

    static constexpr int MaxActivePlayers = 4;  // the party's largest size
    static inline bool ReplayingLocation = false;   // the current location was finished before
    static inline bool PlayingSublocation = false;  // a sublocation of it is being played

    static inline ::Config_basic* Config_basic = nullptr;
    static inline ::Config_characters_BM* Config_characters_BM = nullptr;
    static inline ::Config_players_BM* Config_players_BM = nullptr;
    static inline ::Config_enemies_BM* Config_enemies_BM = nullptr;
    static inline ::Config_factories_BM* Config_factories_BM = nullptr;
    static inline ::Config_airships_BM* Config_airships_BM = nullptr;
    static inline ::Config_tutorial_BM* Config_tutorial_BM = nullptr;
    static inline ::Config_encounters_BM* Config_encounters_BM = nullptr;
    static inline ::Config_quests* Config_quests = nullptr;
    static inline ::Config_abilities* Config_abilities = nullptr;

    static inline bool SyncAirshipWithFrontCharacter = true;  // the airship follows the front hero
    static inline Character_BM* RearMostPlayer = nullptr;
    static inline Character_BM* FrontMostPlayer = nullptr;
    static inline float PlayersCenter = 0.0f;  // world x of the party's centre
    // Half the visible world width and height of the game camera.
    static inline float ScreenWorldHalfWidth = 0.0f;
    static inline float ScreenWorldHalfHeight = 0.0f;

    static inline GAME_MODE actualGameMode = GAME_MODE::MAIN_STORY;
    static inline Area_BM* ActualArea = nullptr;    // the area of the actual location
    static inline Area_BM* PreviousArea = nullptr;  // the area of the previous location
    static inline QuestParameters* actualQuest = nullptr;
    static inline bool actualLocationFirstFinish = false;  // just finished for the first time
    static inline int wavesTotal = 1;
    static inline int waveActual = 1;  // 1-based
    static inline int actualLocationSublocations = 1;
    static inline Encounter_BM* actualEncounter = nullptr;
    static inline engine::Vec3 actualEncounterPos{0, 0, 0};  // where the encounter's scenery is built
    static inline ENCOUNTER_PHASE_BM encounterPhaseToShow = ENCOUNTER_PHASE_BM::START_GAME;
    static inline bool actualEncounterKinematicity = false;  // read by nothing
    static inline Factory_BM* ActualFactory = nullptr;        // the factory the factory screen shows

    // From the main scene: factory Index - 1 is its place; the timers, abilities and
    // tutorial sequences as the scene lists them.
    static inline std::vector<Factory_BM*> Factories;
    static inline std::vector<Timer*> Timers;
    static inline std::vector<AbilityController_BM*> AllAbilities;
    static inline Airship_BM* actualAirship = nullptr;
    static inline Character_BM* heroOperatingAirship = nullptr;  // none when nobody operates it
    static inline std::vector<TutorialSequence*> TutorialSequences;
    static inline Location_BM* firstLocationMainStory = nullptr;
    static inline Location_BM* lastLocationMainStory = nullptr;
    static inline Dialog_BM* dialogScript = nullptr;

    // Setting a location also sets its area (the actual one, or the previous one).
    static Location_BM* ActualLocation() { return actualLocation_; }
    static void SetActualLocation(Location_BM* location);
    static Location_BM* PreviousLocation() { return previousLocation_; }
    static void SetPreviousLocation(Location_BM* location);

    // The screen's edges in world coordinates, from the game camera's position (the origin
    // when there is no game camera).
    static float ScreenEdgeLeftX();
    static float ScreenEdgeRightX();
    static float ScreenEdgeTopY();
    static float ScreenEdgeBottomY();

    // A current airship whose level object is there and has health left.
    static bool IsAirshipAvailableAndAlive();

    // Stores the assets and the scene lists, measures the screen with the game camera,
    // numbers the location chains (linking each location to its chain), sorts the resource
    // catalogue into the basic configuration's sub-lists and notes the main story's first
    // and last locations. Runs once at creation time, before the progress record is loaded.
    static void Initialize(::Config_basic* basic, ::Config_characters_BM* characters, ::Config_players_BM* players,
                           ::Config_enemies_BM* enemies, ::Config_factories_BM* factories,
                           ::Config_airships_BM* airships, ::Config_tutorial_BM* tutorial,
                           ::Config_encounters_BM* encounters, ::Config_quests* quests, ::Config_abilities* abilities,
                           std::vector<Factory_BM*> factoriesList, std::vector<TutorialSequence*> tutorialSequences,
                           std::vector<AbilityController_BM*> allAbilities, std::vector<Timer*> timers,
                           Dialog_BM* dialog);

    // The location to play next in a chain: its first when nothing is finished, else the one
    // after the last finished; the last one, with `isLastLocation` set, once the last is
    // finished. A finished value that names no location gives the chain's last location.
    // None for a missing or empty chain.
    static Location_BM* GetNextLocation(const IndexedItemCollection* chain, bool& isLastLocation);
    // GetNextLocation of the main story (the first chain).
    static Location_BM* GetNextLocationMainStory(bool& isLastLocation);
    static Location_BM* GetNextLocationMainStory() {
        bool isLast = false;
        return GetNextLocationMainStory(isLast);
    }
    // The chain's location whose Index is its finished value; none when nothing is finished
    // or no location matches.
    static Location_BM* GetLastFinishedLocation(const IndexedItemCollection* chain);

    // Places the encounter for a phase: its spawn offset from the screen's right edge.
    static void RefreshEncounterPos(ENCOUNTER_PHASE_BM phase);

    // Back to the values of a fresh process.
    static void ResetForTests();

private:
    static inline Location_BM* actualLocation_ = nullptr;
    static inline Location_BM* previousLocation_ = nullptr;
};
