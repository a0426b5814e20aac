/*
 * Plays a level's story, from the opening encounter over the fight to the closing one and its
 * loot, on a stepped engine. SetUp makes the assets, loads a scene whose builder creates the
 * components, hands these to the globals, initializes them and only then connects the events. From
 * there an event raised by one component reaches another through a listener, and steps with no
 * component here just leave a word in a shared log. The waiting helpers step the engine until
 * something has happened and return the frames it took, so tests can check both order and timing.
 */
#pragma once
// The level, the encounters, the dialog and the chest in one scene, wired as the main scene
// wires them. The test stands in for the party: it raises the heroes' arrival and presses the
// dialog's full-screen button as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/FloatCallbackEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/Managers/EncountersManager_BM.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Managers/LevelManager_BM.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "game/Scripts_BM/Managers/OneLocationStoryFixture.h"
#include "support/StaticsReset.h"

// The assets, events and location come from the base fixture; this class adds the scene's
// components and the listeners between them. The component pointers stay null until Build has run.
class EncountersFixture : public OneLocationStoryFixture {
protected:
    void SetUp() override {
        OneLocationStoryFixture::SetUp();
        opening = MakeEncounter("TestOpening", {"Line_NPC", "Line_Hero"});
        closing = MakeEncounter("TestClosing", {"Line_Hero"});
        location->EncounterStartGame = opening;
        location->EncounterEndGame = closing;
        // The same closing encounter serves as the location's own and as the default, so the story
        // ends with it by either route.
        a->encounters->DefaultEncounterEndGame = closing;
        LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DIALOGS, "Line_NPC", "[NPC]Welcome, travellers.");
        LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DIALOGS, "Line_Hero", "[PL1]Thank you kindly.");
        gold = MakeCurrency("TestGold", 1);
        gems = MakeCurrency("TestGems", 2);

        // Only registers the builder; it runs when the scene is loaded, and it is what fills the
        // component pointers.
        engine.scenes().Register(0, "level", [this](engine::Scene& s) { Build(s); });
        // The outro is an empty scene that records its loading in a flag, which is how a test
        // knows that the story got there.
        engine.scenes().Register(4, "outro", [this](engine::Scene&) { outroLoaded = true; });
        engine.scenes().LoadScene(0);
        // The pending load has to be carried out here, because the lines below already use the
        // fader, the dialog, the chest and the encounters that Build creates.
        engine.scenes().ProcessPending();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime,
                            a->uiTime, fader);
        Globals_BM::Config_encounters_BM = a->encounters;
        Globals_BM::Config_enemies_BM = a->enemies;
        Globals_BM::Config_airships_BM = a->airships;
        Globals_BM::dialogScript = dialog;
        // The globals above are filled first, and these three components are initialized only
        // afterwards.
        dialog->Inititalize();
        chest->Initialize();
        encounters->Initialize();

        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        Globals_BM::SetActualLocation(location);
        // One wave in one sublocation keeps the level as short as it can be, with a single fight
        // between the two encounters.
        Globals_BM::wavesTotal = 1;
        Globals_BM::actualLocationSublocations = 1;

        // Delays go to a component in the scene, so a delayed callback comes due through engine
        // steps and a test can count the frames it took.
        Listen(a->gameDelay, [this](float d, const GeneralCallback& c) { delayer->Go(d, c); });
        Listen(a->newGameStart, [this](GAME_STATE s) { level->NewGameStart(s); });
        Listen(a->continueGameInit, [this](GAME_STATE s) {
            // Counted before the level is told, so a test can tell one continuation from two.
            ++continued;
            level->ContinueGameInit(s);
        });
        Listen(a->allPlayersFinishedMoving, [this] { level->AllPlayersFinishedMoving(); });
        Listen(a->allEnemiesDied, [this] { level->AllEnemiesDied(); });
        Listen(a->showEncounter, [this] { encounters->ShowEncounter(); });
        Listen(a->buildEncounter, [this](Encounter* e, ENCOUNTER_PHASE_BM p, bool g) { encounters->BuildEncounter(e, p, g); });
        // No enemies are spawned here: the wave is just a log entry, and the fight is over when
        // the allEnemiesDied event is raised.
        Listen(a->spawnEnemiesStart, [this] { log.push_back("Wave"); });
        Listen(a->levelFinishedShow, [this](bool) { log.push_back("Loot"); });
        Listen(a->airshipEncounterShow, [this](int index) { log.push_back("Airship " + std::to_string(index)); });
        Listen(a->airships->SwapAirshipInMenuEvent, [this](int index) { log.push_back("Swap " + std::to_string(index)); });
        Listen(chest->ShowingChestEvent, [this] { log.push_back("Chest"); });
        Listen(a->events->ItemRewardEvent, [this](ProcessedIndexedItem* item, int multiplier, bool) {
            // Stores what the player really receives: a quantity of 3 with a multiplier of 2 is
            // kept as 6.
            rewards.push_back({item->IndexedItem, item->Quantity * multiplier});
        });
    }

    // Creates the scene's objects and links them, but initializes nothing, since the globals are
    // set only after the load. The events given to the level and the encounters are the same
    // assets SetUp listens to, and this is what closes the circle between them.
    void Build(engine::Scene& s) {
        scene = &s;
        auto* controller = s.CreateObject("controller");
        delayer = controller->AddComponent<GameDelayer>();
        level = controller->AddComponent<LevelManager_BM>();
        level->ShowEncounterEvent = a->showEncounter;
        level->InitEncounterEvent = a->initEncounter;
        level->BuildEncounterEvent = a->buildEncounter;
        level->ContinueGameStart = a->continueGameStart;
        level->SpawnEnemiesStart = a->spawnEnemiesStart;
        level->GameDelayEvent = a->gameDelay;
        level->LevelFinishedInit = a->levelFinishedInit;
        level->LevelFinishedStart = a->levelFinishedStart;
        level->LevelFinishedShow = a->levelFinishedShow;
        controller->AddComponent<GameManager_BM>();

        auto* faderObject = s.CreateObject("fader");
        fader = faderObject->AddComponent<Fader>();
        fader->Canvas = faderObject->AddComponent<engine::Canvas>();
        fader->FadedImage = faderObject->AddComponent<engine::Image>();

        encounters = controller->AddComponent<EncountersManager_BM>();
        // Goes over the addresses of the three member pointers, so assigning through slot fills
        // the manager's own fields. Each phase gets its own scenery object with its own image.
        for (auto* slot : {&encounters->EncounterInScene_startGame, &encounters->EncounterInScene_midGame,
                           &encounters->EncounterInScene_endGame}) {
            auto* root = s.CreateObject("scenery");
            *slot = root->AddComponent<EncounterInScene_BM>();
            (*slot)->ImageInScene = s.CreateObject("image", &root->transform())->AddComponent<engine::SpriteRenderer>();
        }
        encounters->ContinueGameInit = a->continueGameInit;
        encounters->AirshipEncounterShow = a->airshipEncounterShow;
        encounters->InGameStatistics = a->inGameStatistics;

        auto* chestObject = s.CreateObject("chest");
        chest = chestObject->AddComponent<ChestOpen_BM>();
        // The chest has a delayer of its own, apart from the one on the controller that serves the
        // level's delay event.
        chest->DelayScript = chestObject->AddComponent<GameDelayer>();
        chest->RootGO = s.CreateObject("chestRoot", &chestObject->transform());
        // This event is created here and not taken from the shared assets; SetUp listens to it to
        // log "Chest".
        chest->ShowingChestEvent = engine::AssetRegistry::Instance().Create<GameEvent>("TestShowingChest");
        // Loot objects that keep what they were sprayed with and never fall.
        engine::GameObject* lootTemplate = s.CreateObject("loot");
        lootTemplate->AddComponent<DroppedObject_BM>();
        chest->DroppedObjectsPool = engine::AssetRegistry::Instance().Create<DroppedObjectsPool>("TestLoot");
        chest->DroppedObjectsPool->Template = lootTemplate;
        // The pool starts without any objects, so the entries found in it later were made for loot
        // that was really sprayed.
        chest->DroppedObjectsPool->HowManyInit = 0;
        encounters->ChestOpener = chest;

        auto* dialogObject = s.CreateObject("dialog");
        dialog = dialogObject->AddComponent<Dialog_BM>();
        dialog->DialogCanvas = dialogObject->AddComponent<engine::Canvas>();
        dialog->DialogText = s.CreateObject("text", &dialogObject->transform())->AddComponent<engine::Text>();
        auto* buttonObject = s.CreateObject("button", &dialogObject->transform());
        dialog->AllScreenButton = buttonObject->AddComponent<engine::Button>();
        // The click is wired as in the game, so a test that presses the button takes the same way
        // into the dialog as a player.
        dialog->AllScreenButton->onClick.push_back([this] { dialog->Tapped(); });
        for (auto* part : {&dialog->ShowEffectPart1, &dialog->ShowEffectPart2, &dialog->ShowEffectPart3}) {
            *part = s.CreateObject("bubble", &dialogObject->transform())->AddComponent<MenuFadeScale>();
            (*part)->duration = 0.1f;
        }
    }

    // Makes an encounter whose lines are localization keys, not texts; the texts are registered in
    // SetUp under the same keys. The picture's path is built from the name, so "TestOpening" gives
    // sprites/encounters/TestOpening.svg.
    Encounter_BM* MakeEncounter(const std::string& name, std::vector<std::string> lines) {
        auto* encounter = engine::AssetRegistry::Instance().Create<Encounter_BM>(name);
        encounter->DialogSet = std::move(lines);
        encounter->ImagePicture.path = "sprites/encounters/" + name + ".svg";
        // Points into the encounter itself, so the picture lives exactly as long as its encounter.
        encounter->ImageInScene = &encounter->ImagePicture;
        return encounter;
    }
    Currency* MakeCurrency(const std::string& name, int index) {
        auto* currency = engine::AssetRegistry::Instance().Create<Currency>(name);
        // Each currency needs an index of its own; SetUp gives 1 to the gold and 2 to the gems.
        currency->Index = index;
        return currency;
    }
    // What the chest's loot objects carry, in the order they were sprayed.
    std::vector<std::pair<IndexedItem*, int>> Sprayed() const {
        std::vector<std::pair<IndexedItem*, int>> sprayed;
        for (const auto& entry : chest->DroppedObjectsPool->Pool)
            if (!entry->Available)
                sprayed.push_back({entry->ObjectInPool->processedItem.IndexedItem, entry->ObjectInPool->processedItem.Quantity});
        return sprayed;
    }

    ChestContents* MakeChest(const std::string& name, std::vector<ProcessedIndexedItem> items, int dropped = -1) {
        auto* chestContents = engine::AssetRegistry::Instance().Create<ChestContents>(name);
        chestContents->ProcessedItems = std::move(items);
        chestContents->DroppedItems = dropped;
        return chestContents;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so a
    // product such as 5.9999 still gives 6 and not 5.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Steps until `done` holds; the frames that took, or -1 past `limit`.
    template <class F> long long FramesUntil(F done, int limit = 1200) {
        const long long start = engine.frameCount();
        for (int i = 0; i < limit; ++i) {
            if (done()) return engine.frameCount() - start;
            engine.Step();
        }
        return done() ? engine.frameCount() - start : -1;
    }
    // Waits for a new entry, not just any entry: those already in the log are counted first. With
    // one "Wave" logged earlier, it returns only at the second. Call it before the awaited step
    // happens, or the entry counts as old.
    long long FramesUntilLogged(const std::string& name, int limit = 1200) {
        const auto seen = std::count(log.begin(), log.end(), name);
        return FramesUntil([&] { return std::count(log.begin(), log.end(), name) > seen; }, limit);
    }
    // Presses the dialog's full-screen button once it takes taps; false if it never does.
    bool TapWhenOpen() {
        // Gives the dialog two seconds, or 120 frames, to open. The click follows in the same
        // frame, and no step is taken after it.
        if (FramesUntil([&] { return dialog->AllScreenButton->interactable; }, 120) < 0) return false;
        dialog->AllScreenButton->Click();
        return true;
    }
    // Shows the actual encounter of `phase` as the level would once the heroes stand at it.
    void ShowAs(Encounter_BM* encounter, ENCOUNTER_PHASE_BM phase) {
        Globals_BM::actualEncounter = encounter;
        Globals_BM::encounterPhaseToShow = phase;
        encounters->BuildEncounter(encounter, phase, false);
        encounters->ShowEncounter();
    }

    // The scene's components are filled in by Build and belong to the scene; the fixture only
    // points at them.
    engine::Scene* scene = nullptr;
    Encounter_BM* opening = nullptr;
    Encounter_BM* closing = nullptr;
    Currency* gold = nullptr;
    Currency* gems = nullptr;
    GameDelayer* delayer = nullptr;
    LevelManager_BM* level = nullptr;
    EncountersManager_BM* encounters = nullptr;
    ChestOpen_BM* chest = nullptr;
    Dialog_BM* dialog = nullptr;
    Fader* fader = nullptr;
    bool outroLoaded = false;
    int continued = 0;
    // One list for all the logged steps, so the order between different events can be read from
    // it.
    std::vector<std::string> log;
    std::vector<std::pair<IndexedItem*, int>> rewards;
};

// A frame count near `seconds` at 60 frames a second (each wait lands a frame or two late).
inline void ExpectAboutSeconds(long long frames, double seconds) {
    // The range runs from one frame early to four late: 2 seconds accept 119 to 124 frames. The -1
    // of a wait that ran out also fails here, since even half a second asks for at least 29.
    EXPECT_GE(frames, static_cast<long long>(seconds * 60) - 1) << seconds << " s";
    EXPECT_LE(frames, static_cast<long long>(seconds * 60) + 4) << seconds << " s";
}
