// The whole game, headless: a level that gathered loot ends, its loot window opens, the
// player closes it, the loot reaches the holdings once and the game is back in the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "engine/render/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

// Follows collected loot from the pick-up event through the defeat to the loot window, and checks
// both the numbers and the layout. The tests reach a running level, raise reward events in place
// of real pick-ups, raise the event that the party has died and run frames until the window is
// shown. The first then closes the window and compares the holding and the store before and after.
// The other two lay the screen out and look for the list's slots in the result, by scrolling to
// the end and by checking every frame of the slide.
class LootWindowFlowTest : public testsupport::WholeGameTest {};

TEST_F(LootWindowFlowTest, ALostLevelsLootIsCreditedOnceWhenItsWindowClosesAndTheMenuOpens) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    game.RunFrames(60);  // the first location has begun
    GameAssets& assets = game.runner().assets();
    ASSERT_TRUE(assets.inGameStatistics->IsActive()) << "a level is being recorded";
    const Config_collections& catalogue = *Globals::Config_collections;
    ASSERT_FALSE(catalogue.CurrenciesCollection->Collection.empty());
    IndexedItem* currency = catalogue.CurrenciesCollection->Collection.front();
    // The holding at this point is the base for the later checks, so the test does not depend on
    // what a fresh store starts with.
    const int before = currency->Holding();
    char key[32];
    // The index is padded to three digits, so an index of 1 gives Currencies_001. This is the key
    // under which the holding is looked up in the store below.
    std::snprintf(key, sizeof key, "Currencies_%03d", currency->Index);

    // The collectors pick up 7 and then 5; both are held.
    for (int quantity : {7, 5}) {
        // Two separate rewards of the same currency must be added up, giving 12, and not replace
        // each other.
        ProcessedIndexedItem picked(currency, quantity);
        assets.events->ItemRewardEvent->Raise(&picked, 1, false);
    }
    // Collected loot does not touch the holding while the level is still being recorded.
    EXPECT_EQ(currency->Holding(), before);

    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    auto* window = main->Find("LevelFinished")->GetComponent<MenuWindow>();
    auto* close = main->Find("CloseButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(window && close);

    // The party falls; after the defeat's waits the loot window slides in.
    assets.allPlayersDied->Raise();
    // The window counts as open only when its close button also works, because it is shown before
    // it can be closed and an earlier tap would be refused.
    auto opened = [&] { return window->IsShown() && close->interactable; };
    for (int frame = 0; frame < 900 && !opened(); ++frame) game.RunFrames(1);
    ASSERT_TRUE(opened()) << "the window has opened";
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::LEVEL_FINISHED);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(currency->Holding(), before) << "held until the window closes";

    // The flushes so far are counted just before the tap, so that a later rise can only come from
    // closing the window.
    const auto flushes = std::count(game.events().begin(), game.events().end(), "flush");
    ASSERT_TRUE(game.runner().Tap(*close)) << "a tap on the close button reaches it";
    // The result of this tap is left open on purpose: it may be refused or accepted, but it must
    // not credit the loot again, which would give 24 in place of 12.
    game.runner().Tap(*close);  // a second tap while it slides out
    EXPECT_EQ(currency->Holding(), before + 12);
    // No frame has run since the tap, so the credit and the save happen within the tap itself. The
    // default of -1 tells a missing key from a stored holding.
    EXPECT_EQ(store.GetInt(key, -1), before + 12) << "saved";
    EXPECT_GT(std::count(game.events().begin(), game.events().end(), "flush"), flushes);

    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    // Two more seconds of frames give a late second credit or a second return to the menu the
    // chance to show up in the checks below.
    game.RunFrames(120);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(currency->Holding(), before + 12) << "credited once";
    EXPECT_TRUE(assets.inGameStatistics->IsEmpty());
    const auto states = game.StateEvents();
    EXPECT_EQ(std::count(states.begin(), states.end(), "state LEVEL_FINISHED>MAIN_MENU"), 1) << "one return";
}

// More loot than the window's area holds: the rows below it are neither drawn nor tapped until
// the player scrolls the list, and the list stops at its last row.
TEST_F(LootWindowFlowTest, ALongLootListScrollsInsideItsAreaAndClipsWhatLiesOutside) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    game.RunFrames(60);
    GameAssets& assets = game.runner().assets();
    const Config_collections& catalogue = *Globals::Config_collections;
    int entries = 0;
    // Every item of the three collections is picked up once, so each gets its own slot and the
    // number of entries equals the number of slots in use.
    for (IndexedItemCollection* kind : {catalogue.CurrenciesCollection, catalogue.ResourceValuablesCollection,
                                        catalogue.ProductValuablesCollection})
        for (IndexedItem* item : kind->Collection) {
            ProcessedIndexedItem picked(item, 1);
            assets.events->ItemRewardEvent->Raise(&picked, 1, false);
            ++entries;
        }
    // At five slots a row, 16 entries fill three rows and begin a fourth, more than the window's
    // area can hold.
    ASSERT_GE(entries, 16) << "enough for four rows of five";

    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    auto* loot = main->Find("LevelFinished")->GetComponent<LevelFinished_BM>();
    assets.allPlayersDied->Raise();
    for (int frame = 0; frame < 900 && !(loot->MenuWindow->IsShown() && loot->MenuWindow->CloseButton->interactable);
         ++frame)
        game.RunFrames(1);
    // The window can be closed before its list has come to rest, so another 60 frames pass before
    // the positions are read.
    game.RunFrames(60);
    const ScrollViewController& list = *loot->CollectedScrollView;
    ASSERT_EQ(list.SlotIndex, entries);
    const engine::GameObject& last = list.InventorySlots[static_cast<std::size_t>(entries - 1)]->gameObject();
    const engine::GameObject& first = list.InventorySlots[0]->gameObject();
    // The layout is a snapshot of the scene at the moment of the call, so it has to be taken again
    // after each change.
    auto layout = [&] { return engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize()); };
    auto laidOut = [](const std::vector<engine::UiElement>& l, const engine::GameObject& o) {
        // Slots are recognised by the address of their object, which does not depend on names that
        // several slots may share.
        for (const auto& e : l)
            if (e.object == &o) return true;
        return false;
    };
    std::vector<engine::UiElement> now = layout();
    EXPECT_TRUE(laidOut(now, first)) << "the list opens at its top";
    EXPECT_FALSE(laidOut(now, last)) << "the last row lies below the area";
    const engine::UiElement* areaElement = engine::FindElement(now, "CollectedArea");
    ASSERT_NE(areaElement, nullptr);
    // The rectangle is copied because areaElement points into the vector now, which is replaced in
    // the loop below.
    const engine::ScreenRect area = areaElement->rect;
    // The wheel acts on what lies under the pointer, so it is turned over the middle of the list.
    const engine::Vec2 centre{area.x + area.w / 2, area.y + area.h / 2};

    engine::PointerDispatch pointer;
    // The layout is refreshed before each notch so that the wheel works on the list as it now
    // stands. Twenty notches are more than the list needs, which tests that it stops at its end.
    for (int notch = 0; notch < 20; ++notch) {  // far past the end
        now = layout();
        pointer.Wheel(now, centre, -1);
    }
    now = layout();
    EXPECT_TRUE(laidOut(now, last)) << "scrolled to the end";
    EXPECT_FALSE(laidOut(now, first));
    for (const auto& e : now)
        if (e.object == &last) {
            // The bottom edge of the last row has to lie between the top and the bottom of the
            // area, with one pixel allowed for rounding. A list that scrolled on past its end
            // would lift that edge above the top.
            EXPECT_GE(e.rect.y + e.rect.h, area.y) << "the last row stops inside the area";
            EXPECT_LE(e.rect.y + e.rect.h, area.y + area.h + 1);
        }
}

// At 1280x720, from the moment the window starts to open until the list has slid in and
// settled, no slot of the list is drawn cut by the edge of its area: a slot is drawn whole or
// not at all. Seven entries (a row of five and one of two) are all drawn once settled;
// thirteen fill the two rows the area holds and leave the third row for scrolling. With
// BM_SCREENSHOT_DIR set, a picture of the list sliding in and one of it settled are kept.
TEST_F(LootWindowFlowTest, TheLootListDrawsEveryRowWholeWhileItSlidesInAndOnceItHasSettled) {
    struct Case {
        int entries;
        int drawnSettled;
    };
    // Seven entries make rows of five and two, and both are drawn. Thirteen make rows of five,
    // five and three, of which the first two are drawn, giving 10.
    for (const Case c : {Case{7, 7}, Case{13, 10}}) {
        SCOPED_TRACE(c.entries);
        // Each case plays a new game from an empty store. The clock is made current after the
        // reset, so that it is in place when the game starts.
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        engine::MemoryPreferences fresh;
        testsupport::HeadlessGame game(fresh);
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
        game.RunFrames(60);
        GameAssets& assets = game.runner().assets();
        const Config_collections& catalogue = *Globals::Config_collections;
        int entries = 0;
        for (IndexedItemCollection* kind : {catalogue.CurrenciesCollection, catalogue.ResourceValuablesCollection,
                                            catalogue.ProductValuablesCollection})
            for (IndexedItem* item : kind->Collection) {
                // The break leaves only the inner loop, but the next collections meet the same
                // test at their first item, so the total stays at the wanted number. For seven
                // entries, the eighth item is never raised.
                if (entries == c.entries) break;
                ProcessedIndexedItem picked(item, 3);
                assets.events->ItemRewardEvent->Raise(&picked, 1, false);
                ++entries;
            }
        ASSERT_EQ(entries, c.entries);

        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        auto* loot = main->Find("LevelFinished")->GetComponent<LevelFinished_BM>();
        const engine::Vec2 screen = engine::Backend::Current().screenSize();
        ASSERT_EQ(screen.x, 1280);
        ASSERT_EQ(screen.y, 720);
        const ScrollViewController& list = *loot->CollectedScrollView;
        // The slots drawn in this frame; each one that is drawn must lie wholly inside its clip.
        auto drawnWhole = [&](int frame) {
            // Every slot found in the layout is counted and checked, so the same helper serves the
            // frames of the slide, where the count is ignored, and the settled list, where it
            // matters.
            int drawn = 0;
            for (const engine::UiElement& e : engine::LayoutScreen(game.engine().scenes(), screen))
                for (int i = 0; i < c.entries && i < static_cast<int>(list.InventorySlots.size()); ++i) {
                    if (e.object != &list.InventorySlots[static_cast<std::size_t>(i)]->gameObject()) continue;
                    ++drawn;
                    EXPECT_TRUE(e.clipped) << "slot " << i << " lies in the scroll area";
                    const engine::ScreenRect r = e.rect;
                    // Each edge may pass the clip by half a pixel, which allows for rounding while
                    // the list moves. The row in the message is the slot divided by five, so slot
                    // 7 is reported in row 1.
                    EXPECT_TRUE(r.y >= e.clip.y - 0.5f && r.y + r.h <= e.clip.y + e.clip.h + 0.5f &&
                                r.x >= e.clip.x - 0.5f && r.x + r.w <= e.clip.x + e.clip.w + 0.5f)
                        << "slot " << i << " (row " << i / 5 << ") is cut at frame " << frame << ": top " << r.y
                        << " bottom " << r.y + r.h << ", area " << e.clip.y << " to " << e.clip.y + e.clip.h;
                }
            return drawn;
        };
        const char* keep = std::getenv("BM_SCREENSHOT_DIR");
        std::unique_ptr<engine::SdlBackend> backend;
        auto shoot = [&](const std::string& name) {
            // Without a folder for pictures no backend is opened, and the layout checks run on
            // their own.
            if (!keep) return;
            if (!backend) {
                engine::SdlBackendOptions options;
                options.offscreen = true;
                options.audio = false;
                std::string error;
                backend = engine::SdlBackend::Open(options, error);
                // A failed assertion in this lambda leaves only the lambda; the test goes on with
                // its layout checks.
                ASSERT_TRUE(backend) << error;
            }
            const std::filesystem::path file = std::filesystem::path(keep) / name;
            ASSERT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
            EXPECT_EQ(testsupport::LoadPng(file).w, 1280);
        };

        assets.allPlayersDied->Raise();
        int frame = 0;
        while (frame < 900 && !loot->MenuWindow->IsShown()) game.RunFrames(1), ++frame;
        ASSERT_TRUE(loot->MenuWindow->IsShown());
        bool midShot = false;
        // The frames are checked one at a time from the moment the window is shown, since a row
        // might be cut in a single frame of the slide and look right before and after it.
        for (int settle = 0; settle < 120; ++settle, ++frame) {
            game.RunFrames(1);
            drawnWhole(frame);
            // One picture is taken during the slide, at the first frame in which the list's move
            // is running and has passed 0.4.
            if (!midShot && loot->CollectedValuablesMove && loot->CollectedValuablesMove->enabled() &&
                loot->CollectedValuablesMove->t > 0.4f) {
                midShot = true;
                shoot("loot_list_sliding_" + std::to_string(c.entries) + ".png");
            }
        }
        EXPECT_TRUE(loot->MenuWindow->CloseButton->interactable) << "the window has opened";
        ASSERT_EQ(list.SlotIndex, c.entries);
        EXPECT_EQ(drawnWhole(frame), c.drawnSettled) << "whole rows are drawn once settled";
        shoot("loot_list_settled_" + std::to_string(c.entries) + ".png");
    }
}

}  // namespace
