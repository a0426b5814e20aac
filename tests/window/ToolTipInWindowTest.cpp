// The item tooltip at the window (Xvfb in CI): after the first location, a press held on an
// inventory slot opens the bubble over it with the item's name, and letting go closes it. The
// open bubble is saved as a picture for a look (kept in BM_KEEP_SCREENSHOTS when it names a
// folder).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/InventoryController_BM.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
#include "WindowGameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/SdlEvents.h"
#include "tools/Autopilot.h"

namespace {

// An autopilot wins the first location so that there is loot to list, and after that the test acts
// through the window: a click opens the inventory, a pushed mouse-down starts the hold and a
// mouse-up ends it. Pushed events wait in SDL's queue until a frame polls the window, so each push
// is followed by a wait counted in frames. Two screen layouts are compared, one taken before the
// press to place the slot and one taken while the bubble is open.
class ToolTipInWindowTest : public testsupport::WindowGameTest {};

TEST_F(ToolTipInWindowTest, APressHeldOnAnInventorySlotShowsItsItemAndTheReleaseHidesIt) {
    if (!Ready()) return;
    StartGame(5);
    {
        // The pilot lives only in this block, so it is gone before the test starts to click for
        // itself.
        Autopilot pilot(game->runner(), 1);
        game->Start();
        ASSERT_TRUE(pilot.Run(60 * 60 * 10));
        ASSERT_EQ(pilot.locationsWon(), 1);
    }
    Frames(60);
    engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* windowObject = main->Find("InventoryWindow");
    ASSERT_NE(windowObject, nullptr);
    MenuWindow* window = windowObject->GetComponent<MenuWindow>();
    Click(*main->Find("InventoryButton")->GetComponent<engine::Button>());
    // A fatal failure inside Click returns only from Click. This wait then runs no frames and
    // gives back its condition, so a click that failed ends the test here.
    ASSERT_TRUE(FramesUntil([&] { return window->IsShown() && window->CloseButton->interactable; }, 300));
    // The press goes to a position worked out once, so the window gets 20 more frames before the
    // slot is measured.
    Frames(20);

    ScrollViewController* list = window->GetComponent<InventoryController_BM>()->ScrollViewController;
    ScrollViewSlot* slot = nullptr;
    for (ScrollViewSlot* s : list->InventorySlots)
        if (s && s->gameObject().activeInHierarchy() && s->Entry) {
            slot = s;
            break;
        }
    ASSERT_NE(slot, nullptr) << "the loot is listed";
    const IndexedItem* item = slot->Entry->ProcessedItem.IndexedItem;
    ASSERT_NE(item, nullptr);

    backend->Render(game->engine().scenes());
    const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
    // Points into the layout vector, which must stay alive and unchanged until the last comparison
    // with the bubble.
    const engine::UiElement* at = nullptr;
    for (const engine::UiElement& e : layout)
        if (e.object == &slot->gameObject()) at = &e;
    ASSERT_NE(at, nullptr);
    const int x = static_cast<int>(at->rect.x + at->rect.w / 2), y = static_cast<int>(at->rect.y + at->rect.h / 2);
    ASSERT_TRUE(testsupport::PushMouse(backend->window(), SDL_MOUSEBUTTONDOWN, x, y)) << SDL_GetError();

    engine::GameObject* tooltipObject = main->Find("ToolTipCanvas");
    ASSERT_NE(tooltipObject, nullptr);
    ToolTip_BM* tooltip = tooltipObject->GetComponent<ToolTip_BM>();
    ASSERT_TRUE(FramesUntil([&] { return tooltip->shown; }, 60)) << "the held press opens the bubble";
    EXPECT_EQ(tooltip->ItemNameText->text, item->LocalisedName());
    backend->Render(game->engine().scenes());
    const auto open = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
    const engine::UiElement* bubble = engine::FindElement(open, "ToolTipBackground");
    ASSERT_NE(bubble, nullptr);
    // Screen y grows downwards. For a slot at y 400 with height 80 the bubble's bottom edge must
    // lie above 440, so it may overlap the slot's upper half.
    EXPECT_LT(bubble->rect.y + bubble->rect.h, at->rect.y + at->rect.h / 2) << "above the slot";
    EXPECT_GE(bubble->rect.x, 0);
    EXPECT_LE(bubble->rect.x + bubble->rect.w, backend->screenSize().x) << "inside the screen";

    const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    const std::filesystem::path picture = folder / "tooltip.png";
    ASSERT_TRUE(backend->SaveScreenshot(game->engine().scenes(), picture.string()));
    // Only the size is checked, not the content. The assertion before it matters, because
    // file_size throws when the file does not exist.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    if (!keep) std::filesystem::remove(picture);

    // The release uses the same point as the press, so it lands where the hold began.
    ASSERT_TRUE(testsupport::PushMouse(backend->window(), SDL_MOUSEBUTTONUP, x, y)) << SDL_GetError();
    EXPECT_TRUE(FramesUntil([&] { return !tooltip->Visible(); }, 60)) << "letting go closes it";
    EXPECT_TRUE(window->IsShown()) << "the inventory stays";
}

}  // namespace
