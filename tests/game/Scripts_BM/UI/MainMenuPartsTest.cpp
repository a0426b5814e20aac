// The main menu's parts on their own: the tab bar's layout and selection, the potions'
// renewal cap and the location statistics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Timers/Timer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/UI/ValuableDisplayer_BM.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "engine/ui/ScrollRect.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/FakeWallClock.h"
#include "support/SceneTest.h"

namespace {

// Adds a fake wall clock and an in-memory store to the scene fixture, so saved values can be read
// back by key and nothing depends on the real time of day.
class MainMenuPartsTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        // The stats load through LoadSaveTools, so the store has to be set first.
        Globals::GameStatsOrCreate().LoadAll();
    }
    // A tab of kind T with its button and background on an object of its own.
    template <class T> T* MakeTab(const char* name) {
        engine::GameObject* object = scene->CreateObject(name);
        object->AddComponent<engine::RectTransform>();
        T* tab = object->AddComponent<T>();
        tab->Button = object->AddComponent<engine::Button>();
        tab->BgrImage = object->AddComponent<engine::Image>();
        // The lock message sits on a child object of its own, so it can be switched on and off
        // while the tab stays active.
        tab->MessageText = scene->CreateObject(std::string(name) + "Lock", &object->transform())->AddComponent<engine::Text>();
        return tab;
    }
    testsupport::FakeWallClock clock;
    engine::MemoryPreferences store;
};

TEST(MenuManagerTabs, FiveTabsShareAtMostEightWorldUnits) {
    // The width is the screen's full width in world units, at most 8, divided by five tabs and
    // then by the canvas scale. A half width of 3 gives 6 / 5 / 0.01 = 120, one of 5 is cut to 8 /
    // 5 / 0.01 = 160, and 4 sits exactly on the limit. A scale of 0 must give 0 instead of a
    // division by zero.
    struct Case {
        float halfWidth, scale, width;
    };
    for (const Case c : {Case{3.0f, 0.01f, 120.0f}, Case{5.0f, 0.01f, 160.0f}, Case{4.0f, 0.01f, 160.0f},
                         Case{8.0f, 0.0125f, 128.0f}, Case{3.0f, 0.0f, 0.0f}})
        EXPECT_FLOAT_EQ(MenuManager_BM::TabWidth(c.halfWidth, c.scale), c.width) << c.halfWidth << " " << c.scale;
}

TEST_F(MainMenuPartsTest, TheBarLaysOutItsTabsAndTheDefaultTabIsSelectedEachTimeTheMenuOpens) {
    // A half width of 3 with the canvas scale of 0.01 set below is the first width case above, so
    // each tab is 120 wide.
    Globals_BM::ScreenWorldHalfWidth = 3.0f;
    auto* quests = MakeTab<MenuMainButton_1>("Quests");
    auto* home = MakeTab<MenuMainButton_3>("Home");
    auto* shop = MakeTab<MenuMainButton_5>("Shop");
    bool questsOpen = false;
    quests->IsUnlocked = [] { return true; };
    quests->Opened = [&] { questsOpen = true; };
    quests->Closed = [&] { questsOpen = false; };
    shop->IsUnlocked = [] { return false; };
    shop->UnlockLocation = [] { return 999; };  // no such location: an empty message
    // Stands for the home tab's content; its active state shows whether that tab is open.
    engine::GameObject* items = scene->CreateObject("HomeItems");
    home->PlayGameItems = items;

    MenuManager_BM* menu = scene->CreateObject("Menu")->AddComponent<MenuManager_BM>();
    menu->CanvasScaleX = 0.01f;
    // The place in this list decides where a tab stands, not the number in its type: the shop, a
    // MenuMainButton_5, comes third and so lands in the middle.
    menu->MenuMainButtons = {quests, home, shop, MakeTab<MenuMainButton_4>("Map"), MakeTab<MenuMainButton_2>("Factories")};
    menu->DefaultMenuMainButton = home;
    menu->Initialize();
    // The bar is centred on 0, so tab i stands at (i - 2) * 120, from -240 for the first to 240
    // for the last.
    const float expectedX[] = {-240, -120, 0, 120, 240};
    for (int i = 0; i < 5; ++i) {
        const auto* rt = menu->MenuMainButtons[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, expectedX[i]) << i;
        EXPECT_FLOAT_EQ(rt->sizeDelta.x, 120.0f) << i;
    }

    menu->MainMenuInit(GAME_STATE::MAIN_MENU);
    menu->MainMenuShow(GAME_STATE::MAIN_MENU);
    // The selected tab is kept in a static member that the tabs share, so the test can read it
    // without asking the menu.
    EXPECT_EQ(MenuMainButton::selectedButton, home);
    EXPECT_FALSE(home->Button->interactable) << "a selected tab cannot be tapped again";
    EXPECT_TRUE(items->activeSelf());
    EXPECT_TRUE(quests->Button->interactable);
    EXPECT_FALSE(shop->Button->interactable) << "a locked tab cannot be tapped";
    // The lock message is switched on for a locked tab even when its text comes out empty.
    EXPECT_TRUE(shop->MessageText->gameObject().activeSelf());
    EXPECT_EQ(shop->MessageText->text, "");

    quests->ButtonTapped();
    EXPECT_TRUE(questsOpen);
    EXPECT_FALSE(items->activeSelf()) << "the home tab's content goes";
    // MakeTab gives its tabs no lift, so the tab left behind can be tapped again within the same
    // call. With a lift it would first have to sink back.
    EXPECT_TRUE(home->Button->interactable);

    // A level and back: the menu opens on the home tab again.
    menu->NewGameInit(GAME_STATE::GAME_ON);
    // Starting a level closes the open tab through its Closed callback, before the menu comes
    // back.
    EXPECT_FALSE(questsOpen);
    // MainMenuInit is enough to select the default tab and switch its content on; no MainMenuShow
    // follows here.
    menu->MainMenuInit(GAME_STATE::MAIN_MENU);
    EXPECT_EQ(MenuMainButton::selectedButton, home);
    EXPECT_TRUE(items->activeSelf());
    EXPECT_FALSE(questsOpen);
}

TEST_F(MainMenuPartsTest, RenewedPotionsStopAtThreeAndTheTimerRunsOnlyBelowThem) {
    auto* gate = scene->CreateObject("Gate")->AddComponent<PlayButtonController_BM>();
    auto* timer = scene->CreateObject("Timer")->AddComponent<Timer>();
    timer->Active = false;
    gate->ReplenishTimer = timer;
    GameStats& stats = Globals::GameStatsOrCreate();
    // The new count is held plus cycles, cut at 3: 2 + 2 ends at 3 with the timer stopped, 0 + 1
    // ends at 1 with it running. Five cycles at once must not go past the cap either.
    struct Case {
        int held, cycles, after;
        bool running;
    };
    for (const Case c : {Case{2, 2, 3, false}, Case{0, 1, 1, true}, Case{1, 5, 3, false}, Case{3, 1, 3, false}}) {
        // The second case leaves the timer running, so it is stopped here to let each case show
        // what its own RenewPotion did.
        timer->StopCounter();
        stats.ReplenishPotionsCount = c.held;
        gate->RenewPotion(c.cycles);
        EXPECT_EQ(stats.ReplenishPotionsCount, c.after) << c.held << " + " << c.cycles;
        // The default of -1 means nothing was written. A player who already holds 3 gains nothing,
        // so no save is expected in that case.
        EXPECT_EQ(store.GetInt("ReplenishPotionsCount", -1), c.held >= 3 ? -1 : c.after) << "saved";
        EXPECT_EQ(timer->Running(), c.running) << c.held << " + " << c.cycles;
        // Without this the last case would read the 3 saved by the case before it and not the
        // missing key it looks for.
        store.DeleteKey("ReplenishPotionsCount");
    }
}

TEST_F(MainMenuPartsTest, LocationStatisticsMixTheEnemyAndPlasticShares) {
    // The first row is the plastic probability. The other rows average a kind's share among the
    // enemies with its share among the plastics, whatever the probability is. Plastics of 1, 1, 2
    // have shares of 25, 25 and 50 %, and with no enemies these are halved to 12.5, 12.5 and 25,
    // shown as 13, 13 and 25. Weights that add up to 0 count as shares of 0 and must not divide by
    // zero.
    struct Case {
        int enemies[3], plastics[3];
        float probability;
        const char* values;
    };
    for (const Case c : {Case{{2, 1, 1}, {2, 1, 1}, 0.3f, "30 %\n50 %\n25 %\n25 %"},
                         Case{{1, 0, 0}, {0, 0, 1}, 0.5f, "50 %\n50 %\n0 %\n50 %"},
                         Case{{0, 0, 0}, {1, 1, 2}, 0.25f, "25 %\n13 %\n13 %\n25 %"},
                         Case{{0, 0, 0}, {0, 0, 0}, 0.0f, "0 %\n0 %\n0 %\n0 %"}}) {
        EnemiesForLocation enemies;
        enemies.MeleeEnemiesWeight = c.enemies[0];
        enemies.RangedEnemiesWeight = c.enemies[1];
        enemies.MagicEnemiesWeight = c.enemies[2];
        enemies.MeleePlasticsWeight = c.plastics[0];
        enemies.RangedPlasticsWeight = c.plastics[1];
        enemies.MagicPlasticsWeight = c.plastics[2];
        enemies.PlasticProbability = c.probability;
        EnemyWavesDefinition waves;
        waves.EnemiesDefinition = &enemies;
        Location_BM location;
        location.EnemyWavesDefinition = &waves;
        // Names and values come back as two blocks of text with one row per line, so both need
        // four rows for a name to stand beside its value.
        const auto [names, values] = NewAreaInfo::GetLocationStatistics(&location);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 3) << "four rows of names";
    }
}

// Around a level the heroes' badges go at once; the menu's showing recomputes them (a hero
// with nothing waiting shows none) and refreshes the badges of the other screens.
TEST_F(MainMenuPartsTest, HeroBadgesGoAroundALevelAndAreRecomputedWhenTheMenuShows) {
    engine::GameObject* object = scene->CreateObject("Hero");
    auto* hero = object->AddComponent<Character_BM>();
    hero->CharacterTools = object->AddComponent<CharacterTools_BM>();
    auto* badge = object->AddComponent<CharacterNotification_BM>();
    // The manager reaches a badge from the party through the hero and its tools, so this link has
    // to be in place.
    hero->CharacterTools->Notification = badge;
    CharactersRuntimeSet_BM party;
    party.Collection = {hero};
    auto* badges = scene->CreateObject("Badges")->AddComponent<NofiticationManager>();
    badges->ActivePlayers = &party;
    int others = 0;
    badges->OnMainMenuShow.push_back([&others] { ++others; });

    // The badge is shown again before each step, so every one of the three has to hide it by
    // itself and cannot pass on the work of the step before.
    for (void (NofiticationManager::*step)() : {&NofiticationManager::NewGameInit, &NofiticationManager::MainMenuInit,
                                                &NofiticationManager::MainMenuShow}) {
        badge->Show(engine::Color(1, 0, 0, 1));
        (badges->*step)();
        EXPECT_FALSE(badge->Shown);
    }
    // Three steps ran but the callback was called once, so the other screens are not refreshed at
    // each step.
    EXPECT_EQ(others, 1);
}

// A counter shows the holding when it starts and after every notice of its channel, whatever
// number the notice carries.
TEST_F(MainMenuPartsTest, AValuableCounterShowsTheHoldingAfterEachNotice) {
    // Holding is overridden so that the test can change the held amount without going through the
    // saved stats.
    struct Held : IndexedItem {
        int held = 1234;
        int Holding() const override { return held; }
    } gold;
    IntEvent received;
    auto* counter = scene->CreateObject("Counter")->AddComponent<ValuableDisplayer_BM>();
    counter->Valuable = &gold;
    counter->ValuableText = scene->CreateObject("CounterText")->AddComponent<engine::Text>();
    counter->RefreshingEvent = &received;
    // The first frame lets the counter start: it writes the current holding, with a separator for
    // the thousands, and from then on it hears its channel.
    engine.RunFrames(1);
    EXPECT_EQ(counter->ValuableText->text, "1,234");
    gold.held = 7;
    // The notice carries 999 while 7 are held. The text has to come from Holding, the number sent
    // being just a signal to look again.
    received.Raise(999);
    EXPECT_EQ(counter->ValuableText->text, "7");
    // The channel and the item are locals of this test, while the counter lives in the fixture's
    // scene and outlasts them. It has to let go of both before they are destroyed.
    received.UnregisterListener(&counter->RefreshingListener);
    counter->RefreshingEvent = nullptr;  // the channel goes before the scene
    counter->Valuable = nullptr;
}

// Eight rows of two entries in a 300-tall area: the rows scroll so that the last finished
// location's row stands at the top, never past the last row.
TEST_F(MainMenuPartsTest, TheMapScrollsToTheRowOfTheLastFinishedLocation) {
    engine::GameObject* area = scene->CreateObject("MapArea");
    engine::GameObject* root = scene->CreateObject("LocationsRoot", &area->transform());
    auto* map = area->AddComponent<WorldMap_BM>();
    map->ContentRT = root->AddComponent<engine::RectTransform>();
    map->ContentRT->sizeDelta = {0, 8 + 72 * 8};
    map->ContentScroll = area->AddComponent<engine::ScrollRect>();
    map->ContentScroll->content = map->ContentRT;
    map->ContentScroll->viewportSize = {900, 300};
    map->LocationsRoot = &root->transform();
    // The locations are owned here and the map entries hold plain pointers to them.
    std::vector<std::unique_ptr<Location_BM>> locations;
    for (int i = 0; i < 16; ++i) {
        locations.push_back(std::make_unique<Location_BM>());
        locations.back()->Index = i + 1;
        engine::GameObject* entry = scene->CreateObject("Entry" + std::to_string(i + 1), &root->transform());
        // Entries fill the rows from left to right: i % 2 is the column and i / 2 the row, each
        // row 72 lower than the one before. Entries 1 and 2 share the row at -40, entry 3 starts
        // the one at -112.
        entry->AddComponent<engine::RectTransform>()->anchoredPosition = {100.0f + 128 * (i % 2), -40.0f - 72 * (i / 2)};
        auto* location = entry->AddComponent<MapLocation_BM>();
        location->Location = locations.back().get();
        map->MapLocations.push_back(location);
    }
    // Location n stands in row (n - 1) / 2, and the content goes up by 72 for each row above it.
    // Location 5 is in row 2, which gives 144; location 9 is in row 4, which would give 288 and is
    // cut to the limit. Location 99 has no entry on the map, so the content goes to the top.
    struct Case {
        int lastFinished;
        float contentY;
    };
    // 8 rows are 584 tall, so the content goes up by at most 284.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{5, 144}, Case{8, 216}, Case{9, 284}, Case{16, 284}, Case{99, 0}}) {
        SCOPED_TRACE(c.lastFinished);
        Globals::GameStatsOrCreate().FinishedLocations.assign(1, c.lastFinished);
        // Starting away from 0 proves that an expected 0 was set by the call and not left over.
        map->ContentRT->anchoredPosition = {0, -50};
        map->ScrollToLastLocation();
        EXPECT_FLOAT_EQ(map->ContentRT->anchoredPosition.y, c.contentY);
    }
    // Rows that fit in the area stay where they start.
    map->ContentRT->sizeDelta.y = 250;
    // Content 250 tall in an area of 300 leaves nothing to scroll. Location 9 would ask for 288,
    // but the limit may not turn negative, so the content stays at 0.
    Globals::GameStatsOrCreate().FinishedLocations.assign(1, 9);
    map->ScrollToLastLocation();
    EXPECT_FLOAT_EQ(map->ContentRT->anchoredPosition.y, 0);
    // The locations are destroyed at the end of this test, before the scene, so the entries drop
    // their pointers first.
    for (MapLocation_BM* location : map->MapLocations) location->Location = nullptr;
}

}  // namespace
