/*
 * Creates the game's shared configurations, event channels and runtime sets in the asset registry,
 * loads the content files over them in order of dependence, and keeps pointers to the results in
 * one GameAssets instance. Faults do not stop the load: they are gathered in contentOk and
 * contentMessage for the caller to read. A faulty catalogue does skip the stages that build on it.
 * The cross-links between units, loot and configuration are made at the end, because they walk or
 * search what the loaders have registered. Reset frees the instance, after which Create loads
 * afresh.
 */
#include "scenes/GameAssets.h"

#include "Scripts/Localization/LocalisationTableCheck.h"
#include "Scripts_BM/Audio/AudioSettings.h"

#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/FloatCallbackEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/PotionEvent.h"
#include "Scripts/SharedAssets/Events/Int2xEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts_BM/Configs/Config_abilities.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Characters/KnockbackLoader_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_enemies_BM.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Configs/Config_tutorial_BM.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts_BM/Buffs/BuffsLoader_BM.h"
#include "Scripts_BM/Spells/SpellsLoader_BM.h"
#include "Scripts_BM/Abilities/AbilitiesLoader_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"
#include "Scripts_BM/SharedAssets/HeroesLoader_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"
#include "Scripts_BM/Calculations/CalculationsLoader.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/SharedAssets/WorldLoader_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "engine/core/Asset.h"
#include "scenes/UiScreen.h"

namespace {

// The keys of a localisation table file (the text before each line's first ';'); an
// unreadable file gives none, so every dialog line is reported missing.
std::set<std::string, std::less<>> TableKeys(const std::string& path) {
    std::set<std::string, std::less<>> keys;
    std::ifstream file(path, std::ios::binary);
    // A line without a ';' counts whole as a key, because find gives npos and substr then takes
    // everything: "Hello;Hi" yields "Hello", and so does "Hello" alone. Repeated keys collapse in
    // the set.
    for (std::string line; std::getline(file, line);) keys.insert(line.substr(0, line.find(';')));
    return keys;
}
std::unique_ptr<GameAssets>& Current() {
    // The pointer is a function-local static, so it is set up on the first call and shared by
    // Create and Reset. Null means that no instance exists at the moment.
    static std::unique_ptr<GameAssets> current;
    return current;
}

// The configuration's references into the catalogue, by entry name, from
// assets/config/references.json. Returns the faults, one line each.
std::string ResolveReferences(GameAssets& a) {
    const std::string file = BM_SOURCE_DIR "/assets/config/references.json";
    std::ifstream in(file);
    // With exceptions off, a missing file or malformed text gives a discarded value, which fails
    // is_object and ends as one fault line instead of a throw.
    const nlohmann::json refs = nlohmann::json::parse(in, nullptr, false);
    if (!refs.is_object()) return file + ": cannot be read as a JSON object\n";
    std::string faults;
    auto& r = engine::AssetRegistry::Instance();
    // The type to look up is taken from the field, so one lambda serves fields of different asset
    // types. A fault is recorded and the next key is still tried, so one run can report several.
    // An absent key leaves its field unchanged, while an unknown name sets it to null.
    auto resolve = [&](const char* key, auto*& field) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        const auto it = refs.find(key);
        if (it == refs.end() || !it->is_string()) {
            faults += file + ": " + key + " must name a catalogue entry\n";
            return;
        }
        field = r.Find<T>(it->template get<std::string>());
        if (!field) faults += file + ": " + key + " names '" + it->template get<std::string>() + "', which is no such entry\n";
    };
    resolve("DefaultCurrency", a.basic->DefaultCurrency);
    resolve("BoostGemsCurrency", a.basic->BoostGemsCurrency);
    resolve("PlasticResource", a.basic->PlasticResource);
    resolve("PlasticSemiproduct", a.basic->PlasticSemiproduct);
    resolve("CommonPlasticResource", a.factories->CommonPlasticResource);
    resolve("BlueprintPotionsRequired", a.factories->BlueprintPotionsRequired);
    resolve("BlueprintAbilitiesRequired", a.factories->BlueprintAbilitiesRequired);
    resolve("TutorialChest", a.tutorialChest);
    // A price: the item by name, its quantity for the first point and its growth per point.
    const auto price = refs.find("HeroStatRequiredResource");
    // The tests run left to right and each relies on the one before: on a const object, operator[]
    // needs the key to exist, so contains has to guard it.
    if (price == refs.end() || !price->is_object() || !price->contains("Item") || !(*price)["Item"].is_string()) {
        faults += file + ": HeroStatRequiredResource must be a price naming its Item\n";
    } else if (auto* item = r.Find<IndexedItem>((*price)["Item"].get<std::string>())) {
        // A price that leaves out its numbers asks for one item with no growth: BasicQuantity
        // falls back to 1 and GainPerLevelCoef to 0.
        a.heroStatPrice = ResourceRequirements(item, price->value("BasicQuantity", 1), price->value("GainPerLevelCoef", 0.0f));
        // The configuration points at the member of this GameAssets and not at a copy, so the
        // pointer holds only as long as the instance does.
        a.factories->HeroStatRequiredResource = &a.heroStatPrice;
    } else {
        faults += file + ": HeroStatRequiredResource names '" + (*price)["Item"].get<std::string>() +
                  "', which is no such entry\n";
    }
    return faults;
}

// Heroes fight the enemies' hit boxes and every other unit the heroes'; each side shares
// spirit-linked damage among its own live units.
void AssignSides(GameAssets& a) {
    // Without a heroes' collection nobody counts as a hero, and each unit is put on the enemies'
    // side.
    const CharacterDefsCollection* heroes = a.collections->PlayersDefsCollection;
    for (CharacterDefinition_BM* def : engine::AssetRegistry::Instance().All<CharacterDefinition_BM>()) {
        const bool hero = heroes && std::find(heroes->Collection.begin(), heroes->Collection.end(), def) !=
                                        heroes->Collection.end();
        // Assigning a one-element list replaces whatever targets were there. A hero gets
        // enemiesTargets to attack but activePlayers as comrades; any other unit gets
        // playersTargets and activeEnemies.
        def->TargetsToAttack = {hero ? a.enemiesTargets : a.playersTargets};
        if (def->CharacterConfig) def->CharacterConfig->ActiveComrades = hero ? a.activePlayers : a.activeEnemies;
    }
}

// Loot of every valuable kind is picked up by the collectors.
void AssignCollectChannels(GameAssets& a) {
    // Reaches the valuables registered so far, so it has to run after the loaders, and after
    // collectMe and cancelCollect have been made.
    for (Valuable* valuable : engine::AssetRegistry::Instance().All<Valuable>()) {
        valuable->CollectMeEvent = a.collectMe;
        valuable->CancelCollectEvent = a.cancelCollect;
    }
}

// Makes a channel and stamps it with the state it stands for. Several channels may carry the same
// state, as the main menu's Init and Show channels do.
GameStateEvent* StateChannel(const char* name, GAME_STATE state) {
    auto* channel = engine::AssetRegistry::Instance().Create<GameStateEvent>(name);
    channel->GameState = state;
    return channel;
}
}  // namespace

// Callers get a reference whether or not the content was sound, so they have to read contentOk
// themselves. The order inside is fixed by use: configurations, then channels and sets, then the
// loaders, then the checks of tables and screens, then the cross-links.
GameAssets& GameAssets::Create() {
    // A later call returns the existing instance without reading the files again; a fresh load
    // needs Reset first.
    if (Current()) return *Current();
    // The instance is published before it is filled, so code that calls Create during the load
    // gets this same, still partial object and does not start a second load.
    Current() = std::make_unique<GameAssets>();
    GameAssets& a = *Current();
    auto& r = engine::AssetRegistry::Instance();

    // The configuration objects come first because later steps dereference them: channels are hung
    // on events, airships and tutorial, and the loaders are handed collections, characters and
    // factories.
    a.basic = r.Create<Config_basic>("Config_basic");
    a.basic->SpellsPool = r.Create<SpellsPool_BM>("SpellsPool_BM");
    a.collections = r.Create<Config_collections>("Config_collections");
    a.events = r.Create<Config_events>("Config_events");
    a.audio = r.Create<Config_audio>("Config_audio");
    a.characters = r.Create<Config_characters_BM>("Config_characters_BM");
    a.players = r.Create<Config_players_BM>("Config_players_BM");
    a.enemies = r.Create<Config_enemies_BM>("Config_enemies_BM");
    a.factories = r.Create<Config_factories_BM>("Config_factories_BM");
    a.airships = r.Create<Config_airships_BM>("Config_airships_BM");
    a.encounters = r.Create<Config_encounters_BM>("Config_encounters_BM");
    a.tutorial = r.Create<Config_tutorial_BM>("Config_tutorial_BM");
    a.quests = r.Create<Config_quests>("Config_quests");
    a.abilities = r.Create<Config_abilities>("Config_abilities");

    a.inGameTime = r.Create<CustomTime>("InGameTime");
    a.uiTime = r.Create<CustomTime>("UITime");

    Config_events& e = *a.events;
    e.GlobalMessageEvent = r.Create<GlobalMessageEvent>("GlobalMessageEvent");
    e.ItemRewardEvent = r.Create<ProcessedIndexedItemEvent>("ItemRewardEvent");
    e.EquipmentFoundEvent = r.Create<EquipmentEvent>("EquipmentFoundEvent");
    e.EquipmentEquippedEvent = r.Create<EquipmentEvent>("EquipmentEquippedEvent");
    e.EquipmentUpgradedEvent = r.Create<EquipmentEvent>("EquipmentUpgradedEvent");
    e.CharacterUnlockedEvent = r.Create<CharacterEvent>("CharacterUnlockedEvent");
    e.ToolTipShowEvent = r.Create<ToolTipEvent>("ToolTipShowEvent");
    e.ToolTipHideEvent = r.Create<GameEvent>("ToolTipHideEvent");
    e.PlayLocationEvent = r.Create<LocationEvent>("PlayLocationEvent");
    e.ShowLocationEvent = r.Create<LocationEvent>("ShowLocationEvent");
    e.AdRewardEvent = r.Create<IntEvent>("AdRewardEvent");
    e.PlaySoundEvent = r.Create<AudioEvent>("PlaySoundEvent");
    e.PotionUpgradedEvent = r.Create<PotionEvent>("PotionUpgradedEvent");

    a.airships->ActualAirshipDestroyed = r.Create<GameEvent>("ActualAirshipDestroyed");
    a.airships->SwapAirshipInMenuEvent = r.Create<IntEvent>("SwapAirshipInMenuEvent");
    a.tutorial->TutorialShowEvent = r.Create<IntEvent>("TutorialShowEvent");

    a.mainMenuInit = StateChannel("MainMenuInitEvent", GAME_STATE::MAIN_MENU);
    a.mainMenuShow = StateChannel("MainMenuShowEvent", GAME_STATE::MAIN_MENU);
    a.newGameInit = StateChannel("NewGameInitEvent", GAME_STATE::GAME_ON);
    a.newGameStart = StateChannel("NewGameStartEvent", GAME_STATE::GAME_ON);
    a.showFactoryStart = r.Create<GameEvent>("ShowFactoryStartEvent");
    a.productionStart = r.Create<ProcessedIndexedItemEvent>("ProductionStartEvent");
    a.refreshQuests = r.Create<GameEvent>("RefreshQuests");
    a.questsRefreshed = r.Create<GameEvent>("QuestsRefreshed");
    a.hideShopStart = r.Create<GameEvent>("HideShopStartEvent");
    a.showShopFinished = r.Create<GameEvent>("ShowShopFinished");
    a.hideShopFinished = r.Create<GameEvent>("HideShopFinished");
    a.returnToMenu = r.Create<GameEvent>("ReturnToMenuEvent");
    a.showingShopStart = r.Create<Int2xEvent>("ShowingShopStartEvent");
    a.showShop = r.Create<Int2xEvent>("ShowShopEvent");

    a.showEncounter = r.Create<GameEvent>("ShowEncounterEvent");
    a.initEncounter = r.Create<EncounterEvent_BM>("InitEncounterEvent");
    a.buildEncounter = r.Create<EncounterEvent_BM>("BuildEncounterEvent");
    a.continueGameStart = r.Create<GameEvent>("ContinueGameStart");
    a.spawnEnemiesStart = r.Create<GameEvent>("SpawnEnemiesStart");
    a.showInGameMenu = r.Create<GameEvent>("ShowInGameMenu");
    a.pauseGame = StateChannel("PauseGameEvent", GAME_STATE::GAME_PAUSED);
    // Unpausing carries GAME_ON, just as starting or continuing a game does, so the state alone
    // does not tell these channels apart.
    a.unpauseGame = StateChannel("UnpauseGameEvent", GAME_STATE::GAME_ON);
    a.gameDelay = r.Create<FloatCallbackEvent>("GameDelayEvent");
    a.levelFinishedInit = StateChannel("LevelFinishedInit", GAME_STATE::LEVEL_FINISHED);
    a.levelFinishedStart = StateChannel("LevelFinishedStart", GAME_STATE::LEVEL_FINISHED);
    a.levelFinishedShow = r.Create<BoolEvent>("LevelFinishedShow");
    a.continueGameInit = StateChannel("ContinueGameInit", GAME_STATE::GAME_ON);
    a.allEnemiesDied = r.Create<GameEvent>("AllEnemiesDied");
    a.allEnemiesFinishedMoving = r.Create<GameEvent>("AllEnemiesFinishedMoving");
    a.allPlayersDied = r.Create<GameEvent>("AllPlayersDied");
    a.allPlayersFinishedMoving = r.Create<GameEvent>("AllPlayersFinishedMoving");
    a.airshipEncounterShow = r.Create<IntEvent>("AirshipEncounterShow");

    a.inGameStatistics = r.Create<InGameStatistics_BM>("InGameStatistics");

    a.activePlayers = r.Create<CharactersRuntimeSet_BM>("ActivePlayers");
    a.activeEnemies = r.Create<CharactersRuntimeSet_BM>("ActiveEnemies");
    a.playersTargets = r.Create<TargetsRuntimeSet_BM>("PlayersTargets");
    a.enemiesTargets = r.Create<TargetsRuntimeSet_BM>("EnemiesTargets");
    a.playersTargets->Direction = DIRECTION_1D::RIGHT;  // the party advances to the right
    a.enemiesTargets->Direction = DIRECTION_1D::LEFT;
    // Each side's active units are tied to the target set of their own side. The sides are crossed
    // in AssignSides, which gives a unit the other side's set to attack.
    a.activePlayers->ActiveTargetsWalking = a.playersTargets;
    a.activeEnemies->ActiveTargetsWalking = a.enemiesTargets;
    a.playerFinishedMoving = r.Create<CharacterEvent>("PlayerFinishedMoving");
    a.enemyFinishedMoving = r.Create<CharacterEvent>("EnemyFinishedMoving");
    a.playerDeath = r.Create<CharacterCharacterEvent>("PlayerDeath");
    a.playerDeathFinished = r.Create<CharacterCharacterEvent>("PlayerDeathFinished");
    a.enemyDeath = r.Create<CharacterCharacterEvent>("EnemyDeath");
    a.enemyDeathFinished = r.Create<CharacterCharacterEvent>("EnemyDeathFinished");
    a.playerHit = r.Create<CharacterCharacterEvent>("PlayerHit");
    a.enemyHit = r.Create<CharacterCharacterEvent>("EnemyHit");
    a.collectMe = r.Create<CollectibleEvent>("CollectMeEvent");
    a.cancelCollect = r.Create<CollectibleEvent>("CancelCollectEvent");
    a.playersSpiritLink = r.Create<CharacterFloatEvent>("PlayersSpiritLink");
    a.enemiesSpiritLink = r.Create<CharacterFloatEvent>("EnemiesSpiritLink");

    // Folds one loader's report into the common verdict. It can only turn contentOk false, so a
    // later sound report does not cover an earlier fault, and the messages build up in load order.
    auto merge = [&a](const ContentReport& report) {
        if (report.Ok()) return;
        a.contentOk = false;
        a.contentMessage += report.Message() + "\n";
    };
    a.contentOk = true;
    // This report is kept apart because the later steps ask whether the catalogue is sound, not
    // whether all content is: a fault in the projectiles alone still lets the world, heroes and
    // spells load.
    const ContentReport catalogue =
        CatalogueLoader_BM::LoadFolder(CatalogueLoader_BM::DefaultFolder(), *a.collections, a.basic);
    merge(catalogue);
    // Weapons shoot the projectile templates, so these come first.
    merge(ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(), ProjectilesLoader::DefaultSpritesFolder()));
    // The world and the units name catalogue items, so they are read only over a sound catalogue.
    if (catalogue.Ok()) {
        // Heroes name the items they may wear.
        merge(EquipmentLoader_BM::LoadItems(EquipmentLoader_BM::DefaultFolder(), *a.collections));
        // The world loader takes the keys by address, so the set is held in a named local that
        // outlives the call.
        const auto dialogKeys = TableKeys(BM_SOURCE_DIR "/assets/localization/dialogs.txt");
        merge(WorldLoader_BM::LoadFolder(WorldLoader_BM::DefaultFolder(),
                                         {a.collections, a.quests, a.encounters, a.characters, &dialogKeys}));
        {
            // Gathers just the entries that really are an Area_BM; others fail the cast and are
            // passed over. Without an areas' collection the list stays empty and the layers file
            // is still read.
            std::vector<Area_BM*> areas;
            if (a.collections->AreasCollection)
                for (IndexedItem* item : a.collections->AreasCollection->Collection)
                    if (auto* area = dynamic_cast<Area_BM*>(item)) areas.push_back(area);
            merge(BackgroundLayersLoader_BM::LoadFile(BackgroundLayersLoader_BM::DefaultPath(), areas,
                                                      a.backgroundLayers));
        }
        merge(BuffsLoader_BM::LoadFile(BuffsLoader_BM::DefaultPath()));
        merge(HeroesLoader_BM::LoadFile(HeroesLoader_BM::DefaultPath(), *a.collections));
        merge(KnockbackLoader_BM::LoadFile(KnockbackLoader_BM::DefaultPath(), *a.characters));
        // Body sets and equipment sets name the units they dress, so they come after the
        // heroes and the enemies.
        merge(BodySetsLoader_BM::LoadFile(BodySetsLoader_BM::DefaultPath(), BodySetsLoader_BM::AssetsFolder(), true));
        // Equipment is read in two passes around the heroes: a hero names items, so the items come
        // before, while a set names units, so the sets come after. A single pass could not satisfy
        // both.
        merge(EquipmentLoader_BM::LoadSets(EquipmentLoader_BM::DefaultFolder()));
        // The factories make catalogue items and equipment.
        merge(FactoriesLoader_BM::LoadFile(FactoriesLoader_BM::DefaultPath(), *a.factories, a.factoryDefinitions));
        // The enemies' weapon and helmet lists are content; the spawner dresses its units from them.
        a.enemyEquipmentGroups = r.Find<EnemyEquipmentGroups>("EnemyEquipmentGroups");
    }
    // Spells name buffs and projectiles, so they come after both.
    if (catalogue.Ok()) merge(SpellsLoader_BM::LoadFile(SpellsLoader_BM::DefaultPath()));
    // Abilities name spells, buffs, projectiles, the artefacts that carry them and the units
    // that fire them, so they come last.
    if (catalogue.Ok()) merge(AbilitiesLoader_BM::LoadFile(AbilitiesLoader_BM::DefaultPath()));

    // The balance stands outside the catalogue tests, so it is loaded even when the catalogue
    // failed. Config_basic gets the object before the file is read, so Calculations is set even if
    // the file has faults.
    auto* balance = r.Create<Calculations_default>("Calculations");
    a.basic->Calculations = balance;
    std::string balanceError;
    // This loader reports through a bool and a string, not a ContentReport, so the fault is
    // entered by hand in the same form that merge would give it.
    if (!LoadCalculations(*balance, DefaultCalculationsPath(), balanceError)) {
        a.contentOk = false;
        a.contentMessage += balanceError + "\n";
    }
    // The text tables: the four default ones share one key space; the dialogs have their own.
    {
        ContentReport tables;
        // One checker goes over all four files, so what it gathers from one can be held against
        // the next; the dialogs get a fresh one below. Both write to the same report, which is
        // merged once.
        LocalisationTableCheck defaults;
        for (const char* table : {"texts", "items", "world", "units"})
            defaults.CheckFile(std::string(BM_SOURCE_DIR "/assets/localization/") + table + ".txt", tables);
        LocalisationTableCheck().CheckFile(BM_SOURCE_DIR "/assets/localization/dialogs.txt", tables);
        merge(tables);
    }
    {
        ContentReport audio;
        // Wraps the audio faults in a ContentReport so that merge can treat them like those of a
        // loader.
        audio.faults = AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json").Faults;
        merge(audio);
    }
    // The screens laid out as data name pictures, colours and text keys of the look and the tables.
    {
        // Collects the keys the screens may name. The dialogs table is left out, so a key found
        // only there is not passed on as known.
        UiLook::KeySet textKeys;
        for (const char* table : {"texts", "items", "world", "units"})
            textKeys.merge(TableKeys(std::string(BM_SOURCE_DIR "/assets/localization/") + table + ".txt"));
        const std::string faults = UiScreen::CheckGameScreens(textKeys);
        if (!faults.empty()) {
            a.contentOk = false;
            a.contentMessage += faults;
        }
    }
    // These steps work on what the loaders registered, so they come last. They are skipped over a
    // faulty catalogue, where ResolveReferences could add a missing-entry fault for each item that
    // never loaded.
    if (catalogue.Ok()) {
        AssignSides(a);
        AssignCollectChannels(a);
        const std::string faults = ResolveReferences(a);
        if (!faults.empty()) {
            a.contentOk = false;
            a.contentMessage += faults;
        }
    }
    return a;
}

// References returned by Create must not be used after this, as the object behind them is gone.
// Calling it with no instance does nothing.
void GameAssets::Reset() { Current().reset(); }
