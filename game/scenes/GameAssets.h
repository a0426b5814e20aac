#pragma once
// The shared assets of the game: configuration, clocks and channels. They are made once per
// run, before any scene, live in the asset registry and survive every scene load; the scene
// builders refer to them by plain pointer.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts_BM/Environment/BackgroundLayersLoader_BM.h"
#include "Scripts_BM/Factories/FactoriesLoader_BM.h"

class Config_basic;
class Config_collections;
class ChestContents;
class Config_events;
class Config_audio;
class Config_characters_BM;
class Config_players_BM;
class Config_enemies_BM;
class Config_factories_BM;
class Config_airships_BM;
class Config_encounters_BM;
class Config_tutorial_BM;
class Config_quests;
class Config_abilities;
class CustomTime;
class GameStateEvent;
class GameEvent;
class Int2xEvent;
class EncounterEvent_BM;
class FloatCallbackEvent;
class BoolEvent;
class InGameStatistics_BM;
class CharactersRuntimeSet_BM;
class TargetsRuntimeSet_BM;
class EnemyEquipmentGroups;
class CharacterEvent;
class CharacterCharacterEvent;
class CharacterFloatEvent;
class IntEvent;
class CollectibleEvent;
class ProcessedIndexedItemEvent;

struct GameAssets {
    Config_basic* basic = nullptr;
    Config_collections* collections = nullptr;
    Config_events* events = nullptr;
    Config_audio* audio = nullptr;
    Config_characters_BM* characters = nullptr;
    Config_players_BM* players = nullptr;
    Config_enemies_BM* enemies = nullptr;
    Config_factories_BM* factories = nullptr;
    // The price of one point of a hero's constitution or strength (the factories' setting
    // points at it).
    ResourceRequirements heroStatPrice;
    Config_airships_BM* airships = nullptr;
    Config_encounters_BM* encounters = nullptr;
    Config_tutorial_BM* tutorial = nullptr;
    Config_quests* quests = nullptr;
    Config_abilities* abilities = nullptr;

    CustomTime* inGameTime = nullptr;
    CustomTime* uiTime = nullptr;

    // The game manager's channels.
    GameStateEvent* mainMenuInit = nullptr;
    GameStateEvent* mainMenuShow = nullptr;
    GameStateEvent* newGameInit = nullptr;
    GameStateEvent* newGameStart = nullptr;
    GameEvent* showFactoryStart = nullptr;
    // The production-start channel (item, multiplier, consumed) that the produce buttons raise.
    ProcessedIndexedItemEvent* productionStart = nullptr;
    // The three factories as content describes them; the main scene makes them.
    std::vector<FactoryDefinition_BM> factoryDefinitions;
    GameEvent* refreshQuests = nullptr;    // the quest counter asks for a review
    GameEvent* questsRefreshed = nullptr;  // a review refreshed the side quests
    GameEvent* hideShopStart = nullptr;
    GameEvent* showShopFinished = nullptr;
    GameEvent* hideShopFinished = nullptr;
    GameEvent* returnToMenu = nullptr;
    Int2xEvent* showingShopStart = nullptr;
    Int2xEvent* showShop = nullptr;  // the menu's "open the shop at (category, item)"

    // The level loop's channels.
    GameEvent* showEncounter = nullptr;
    EncounterEvent_BM* initEncounter = nullptr;
    EncounterEvent_BM* buildEncounter = nullptr;
    GameEvent* continueGameStart = nullptr;
    GameEvent* spawnEnemiesStart = nullptr;
    GameEvent* showInGameMenu = nullptr;
    // The pause of a level: raised when the pause dialog opens and after it has closed.
    GameStateEvent* pauseGame = nullptr;
    GameStateEvent* unpauseGame = nullptr;
    FloatCallbackEvent* gameDelay = nullptr;
    GameStateEvent* levelFinishedInit = nullptr;
    GameStateEvent* levelFinishedStart = nullptr;
    BoolEvent* levelFinishedShow = nullptr;
    // What the level loop hears: the encounters' end, the enemies' and the party's reports.
    GameStateEvent* continueGameInit = nullptr;
    GameEvent* allEnemiesDied = nullptr;
    GameEvent* allEnemiesFinishedMoving = nullptr;
    GameEvent* allPlayersDied = nullptr;
    GameEvent* allPlayersFinishedMoving = nullptr;
    IntEvent* airshipEncounterShow = nullptr;  // the encounters fly an airship in

    // The live units of both sides and their hit boxes; heroes attack the enemies' hit boxes
    // and the other way round.
    CharactersRuntimeSet_BM* activePlayers = nullptr;
    CharactersRuntimeSet_BM* activeEnemies = nullptr;
    TargetsRuntimeSet_BM* playersTargets = nullptr;
    TargetsRuntimeSet_BM* enemiesTargets = nullptr;
    EnemyEquipmentGroups* enemyEquipmentGroups = nullptr;
    // The level's background layers, back to front.
    std::vector<BackgroundLayerSettings_BM> backgroundLayers;
    // What the units report: each side's walk ends, deaths, ends of the death knock-back and
    // spirit-linked hits, and every hit.
    CharacterEvent* playerFinishedMoving = nullptr;
    CharacterEvent* enemyFinishedMoving = nullptr;
    CharacterCharacterEvent* playerDeath = nullptr;
    CharacterCharacterEvent* playerDeathFinished = nullptr;
    CharacterCharacterEvent* enemyDeath = nullptr;
    CharacterCharacterEvent* enemyDeathFinished = nullptr;
    CharacterCharacterEvent* playerHit = nullptr;  // a hero was hit
    CharacterCharacterEvent* enemyHit = nullptr;   // an enemy was hit
    CharacterFloatEvent* playersSpiritLink = nullptr;
    CharacterFloatEvent* enemiesSpiritLink = nullptr;

    // Every collectable valuable asks the collectors for a pickup, or withdraws, on these.
    CollectibleEvent* collectMe = nullptr;
    CollectibleEvent* cancelCollect = nullptr;

    // The level statistics: the loot held during a level and the heroes' tallies.
    InGameStatistics_BM* inGameStatistics = nullptr;
    // The first location's first chest: its first quantity is a currency's double-loot bonus.
    ChestContents* tutorialChest = nullptr;

    // Whether the catalogue loaded without a fault; when not, `contentMessage` names each
    // faulty file and entry, and the game must not start.
    bool contentOk = false;
    std::string contentMessage;

    // Makes every shared asset in the registry (once; later calls return the same set).
    static GameAssets& Create();
    // Forgets the set (the registry is cleared by whoever resets it).
    static void Reset();
};

// Build indices of the scenes.
namespace SceneIndex {
inline constexpr int First = 0;
inline constexpr int Intro = 1;
inline constexpr int Loading = 2;
inline constexpr int Main = 3;
inline constexpr int Outro = 4;
}  // namespace SceneIndex

namespace engine { class SceneManager; }
// Registers the five scenes' builders with the scene manager.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets);
