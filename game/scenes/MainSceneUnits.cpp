// The units of the main scene and their wiring, beside the rest of the scene data.

#include <functional>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/EnemySpawner.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Managers/VariablesUpdater_BM.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/GameAssets.h"
#include "scenes/UnitTemplates.h"

// The units of the main scene: the party's heroes, the enemies' and the bosses' pools, the
// managers that run them and every channel between them and the level.
void BuildMainSceneUnits(engine::Scene& scene, GameAssets& assets, engine::GameObject* controller, EventManager* eventManager,
                GameManager* gameManager) {
    // Everything below is wired through raw pointers to components and assets. The listeners
    // registered at the end outlive this function, so they copy those pointers instead of
    // referring to its local variables, and the managers must live as long as the channels can
    // fire.
    auto& registry = engine::AssetRegistry::Instance();
    auto* players = controller->AddComponent<PlayersManager_BM>();
    auto* enemies = controller->AddComponent<EnemyManager_BM>();
    auto* spawner = controller->AddComponent<EnemySpawner>();
    // The game manager is handed both managers here, before their own fields are filled further
    // down. At this point only the pointers are ready, so nothing may be called through them until
    // this function has finished.
    gameManager->PlayersManager = players;
    gameManager->EnemyManager = enemies;
    auto* tracker = scene.CreateObject("VariablesUpdater")->AddComponent<VariablesUpdater_BM>();
    tracker->ActivePlayers = assets.activePlayers;
    tracker->ActiveEnemies = assets.activeEnemies;
    // The order of this list is fixed by position: the players' targets come first and the
    // enemies' targets second.
    tracker->TargetsEnemies = {assets.playersTargets, assets.enemiesTargets};
    tracker->SetEnabled(false);  // runs while a level is played
    // Initialize is put off to the initializer's list, because the tracker is only being assembled
    // here. Without a GameInitializer on the controller the call is not queued at all.
    if (auto* initializer = controller->GetComponent<GameInitializer>())
        initializer->Initializers.push_back([tracker] { tracker->Initialize(); });

    // The fields are filled by position: finished moving, hit, death, death finished, spirit link.
    // The two death channels are both used as CharacterCharacterEvent below, so swapping them
    // would still compile while sending each death to the wrong handler.
    const UnitTemplates::Channels heroChannels{assets.playerFinishedMoving, assets.playerHit, assets.playerDeath,
                                               assets.playerDeathFinished, assets.playersSpiritLink};
    // Ordinary enemies and bosses share this one set, so the enemy manager's handlers receive the
    // events of both kinds.
    const UnitTemplates::Channels enemyChannels{assets.enemyFinishedMoving, assets.enemyHit, assets.enemyDeath,
                                                assets.enemyDeathFinished, assets.enemiesSpiritLink};

    // The pools copy these; kept inactive, they never act themselves.
    engine::GameObject* templates = scene.CreateObject("UnitTemplates");
    templates->SetActive(false);
    // The numbers and bursts of the fight, shared by every unit; filled once the camera is known.
    const UnitTemplates::Effects effects = UnitTemplates::BuildEffects(scene, &templates->transform());
    // Their copies live under this; the pool manager prepares them.
    scene.CreateObject("FightEffects");
    engine::GameObject* enemiesRoot = scene.CreateObject("Enemies");
    // Makes a pool in three steps: an inactive template under the templates object, the number of
    // copies to prepare, and a callback that wires each copy to the enemy channels. The template
    // itself is never wired. The callback holds its own copy of the channels because it runs for
    // instances made after this function has returned.
    auto makePool = [&](const char* name, UnitTemplates::Kind kind, int howMany) {
        auto* pool = registry.Create<CharactersPool_BM>(name);
        pool->Template = UnitTemplates::Build(scene, kind, &templates->transform(), effects);
        pool->HowManyInit = howMany;
        pool->InstanceCreated = [enemyChannels](Character_BM& unit) { UnitTemplates::Wire(unit, enemyChannels); };
        return pool;
    };
    // Twelve ordinary enemies are asked for up front but just one boss.
    enemies->EnemiesPool = makePool("EnemiesPool", UnitTemplates::Kind::Enemy, 12);
    enemies->BossesPool = makePool("BossesPool", UnitTemplates::Kind::Boss, 1);
    enemies->Root = &enemiesRoot->transform();
    enemies->ActiveEnemies = assets.activeEnemies;
    enemies->EnemySpawner = spawner;
    enemies->AllEnemiesFinishedMoving = assets.allEnemiesFinishedMoving;
    enemies->AllEnemiesDied = assets.allEnemiesDied;
    enemies->GameDelayEvent = assets.gameDelay;
    // The spawner works on the very same pools as the manager, not on a second set. These two
    // lines must stay below the makePool calls, or the spawner would be given pointers that are
    // not yet set.
    spawner->EnemiesPool = enemies->EnemiesPool;
    spawner->BossesPool = enemies->BossesPool;
    spawner->ActiveEnemies = assets.activeEnemies;
    spawner->EnemyEquipmentGroups = assets.enemyEquipmentGroups;

    // One hero unit per hero definition, in hero order.
    engine::GameObject* playersRoot = scene.CreateObject("Players");
    players->PlayersRoot = &playersRoot->transform();
    // The definitions must be assigned before the hero count is taken from them a few lines down.
    players->HeroDefinitions = assets.collections->PlayersDefsCollection;
    players->ActivePlayers = assets.activePlayers;
    players->AllPlayersFinishedMoving = assets.allPlayersFinishedMoving;
    players->AllPlayersDied = assets.allPlayersDied;
    // Missing definitions count as zero heroes, so the loop is skipped and HeroInstances gains
    // nothing.
    const std::size_t heroes = players->HeroDefinitions ? players->HeroDefinitions->Collection.size() : 0;
    for (std::size_t i = 0; i < heroes; ++i) {
        // Unlike the enemies, heroes are not drawn from a pool: each is built once, directly under
        // the players' root, and wired at once to the hero channels.
        engine::GameObject* object =
            UnitTemplates::Build(scene, UnitTemplates::Kind::Hero, &playersRoot->transform(), effects);
        auto* hero = object->GetComponent<Character_BM>();
        UnitTemplates::Wire(*hero, heroChannels);
        // One hero is appended per definition in loop order, so with three definitions the heroes
        // of definitions 0, 1 and 2 are added in that sequence. Skipping a definition in the loop
        // would shift the later heroes against their definitions.
        players->HeroInstances.push_back(hero);
    }

    // A channel keeps only the listeners of the last entry that names it, so these join the
    // channel's entry when it has one.
    auto entryOf = [](auto& entries, auto* channel) -> auto& { return EventManager::EntryFor(entries, channel); };
    // Returns a reference into the event manager's list, so the listener lands in the stored entry
    // and not in a copy. The explicit return type matters: with plain auto the lambda would return
    // a copy.
    auto gameEntryOf = [eventManager](GameEvent* channel) -> GameEventsEntry& {
        return EventManager::EntryFor(eventManager->GameEventsEntries, channel);
    };
    // The first AddListener() takes no argument and returns the object on which the second one
    // places the callback. The other helpers and the longer registrations below follow the same
    // two steps.
    auto onState = [&](GameStateEvent* channel, std::function<void(GAME_STATE)> listener) {
        entryOf(eventManager->GameStateEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    auto onGame = [&](GameEvent* channel, std::function<void()> listener) {
        gameEntryOf(channel).AddListener().AddListener(std::move(listener));
    };
    onState(assets.mainMenuInit, [enemies](GAME_STATE s) { enemies->MainMenuInit(s); });
    onState(assets.mainMenuInit, [players](GAME_STATE s) { players->MainMenuInit(s); });
    onState(assets.mainMenuShow, [players](GAME_STATE s) { players->MainMenuShow(s); });
    onState(assets.newGameInit, [players](GAME_STATE s) { players->NewGameInit(s); });
    onState(assets.newGameStart, [players](GAME_STATE s) { players->NewGameStart(s); });
    // This is what wakes the tracker, which was disabled when it was created; the state carried by
    // the event is not used.
    onState(assets.newGameStart, [tracker](GAME_STATE) { tracker->StartUpdating(); });
    // The counterpart of StartUpdating: the tracker is told when the level is left for the menu.
    onGame(assets.returnToMenu, [tracker] { tracker->ReturnToMenu(); });
    onState(assets.levelFinishedInit, [enemies](GAME_STATE s) { enemies->LevelFinishedInit(s); });
    onState(assets.levelFinishedInit, [players](GAME_STATE s) { players->LevelFinishedInit(s); });
    onState(assets.levelFinishedStart, [enemies](GAME_STATE s) { enemies->LevelFinishedStart(s); });
    onState(assets.pauseGame, [players](GAME_STATE s) { players->PauseGame(s); });
    onState(assets.pauseGame, [enemies](GAME_STATE s) { enemies->PauseGame(s); });
    onState(assets.unpauseGame, [players](GAME_STATE s) { players->UnpauseGame(s); });
    onState(assets.unpauseGame, [enemies](GAME_STATE s) { enemies->UnpauseGame(s); });
    onGame(assets.spawnEnemiesStart, [enemies] { enemies->SpawnEnemiesStart(); });
    onGame(assets.continueGameStart, [players] { players->ContinueGameStart(); });
    onGame(assets.allPlayersDied, [enemies] { enemies->AllPlayersDied(); });
    onGame(assets.showEncounter, [players] { players->ShowEncounter(); });
    // This channel belongs to the airships' configuration and not directly to the assets, so that
    // configuration must be loaded before the units are built.
    onGame(assets.airships->ActualAirshipDestroyed, [players] { players->AirshipDestroyed(); });
    // The channel carries the base type Encounter. The cast yields null for any encounter that is
    // not an Encounter_BM, and that null is passed on to EncounterInit with the phase and the flag
    // unchanged.
    entryOf(eventManager->EncounterEventsEntries, assets.initEncounter)
        .AddListener()
        .AddListener([players](Encounter* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState) {
            players->EncounterInit(dynamic_cast<Encounter_BM*>(encounter), phase, setGlobalState);
        });
    // The channel speaks of CharacterControl while the managers work with Character_BM, so here
    // too the cast hands over null for a character of another type.
    entryOf(eventManager->CharacterEventsEntries, assets.playerFinishedMoving)
        .AddListener()
        .AddListener([players](CharacterControl* c) { players->PlayerFinishedMoving(dynamic_cast<Character_BM*>(c)); });
    entryOf(eventManager->CharacterEventsEntries, assets.enemyFinishedMoving)
        .AddListener()
        .AddListener([enemies](CharacterControl* c) { enemies->EnemyFinishedMoving(dynamic_cast<Character_BM*>(c)); });
    // Serves the four death channels, which share one signature of two units and a number. The
    // arguments are forwarded in the same order, so each handler sees exactly what the unit
    // raised.
    auto onUnit = [&](CharacterCharacterEvent* channel, std::function<void(Character_BM*, Character_BM*, float)> listener) {
        entryOf(eventManager->CharacterCharacterEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    onUnit(assets.playerDeath, [players](Character_BM* u, Character_BM* a, float d) { players->PlayerDeath(u, a, d); });
    onUnit(assets.playerDeathFinished,
           [players](Character_BM* u, Character_BM* a, float d) { players->PlayerDeathFinished(u, a, d); });
    onUnit(assets.enemyDeath, [enemies](Character_BM* u, Character_BM* a, float d) { enemies->EnemyDeath(u, a, d); });
    onUnit(assets.enemyDeathFinished,
           [enemies](Character_BM* u, Character_BM* a, float d) { enemies->EnemyDeathFinished(u, a, d); });
    // The hero units were given this same channel when they were wired above. A spirit link raised
    // by one hero therefore goes through the players' manager, while the enemies' link below stays
    // on their own side.
    entryOf(eventManager->CharacterFloatEventsEntries, assets.playersSpiritLink)
        .AddListener()
        .AddListener([players](Character_BM* u, float d) { players->SpiritLink(u, d); });
    entryOf(eventManager->CharacterFloatEventsEntries, assets.enemiesSpiritLink)
        .AddListener()
        .AddListener([enemies](Character_BM* u, float d) { enemies->SpiritLink(u, d); });
}

