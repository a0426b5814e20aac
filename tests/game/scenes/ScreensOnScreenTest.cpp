// The whole game, headless: the loot window, the pause dialog and the bubble dialog as the
// player meets them, laid out on a 1280x720 screen and pressed through the pointer path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;
constexpr engine::Vec2 Screen{1280, 720};

engine::Vec2 Centre(const engine::ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// Allows half a unit of overhang on each side, so a rectangle flush with the edge does not fail on
// rounding: with an outer right edge at 1280, an inner one ending at 1280.4 passes and one at
// 1280.6 fails.
bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// Climbs the parent chain starting at the object itself, so root counts as lying under itself.
bool Under(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = &object->transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// Helpers that bring a game to a given screen and press it by element name. ReachPlay builds on
// ReachOpeningDialog, and both use gtest's fatal assertions, which leave just the function they
// stand in; a caller has to check HasFatalFailure() before it goes on.
class ScreensOnScreenTest : public testsupport::WholeGameTest {
protected:
    engine::Scene& Main(HeadlessGame& game) { return *game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main); }
    // A snapshot of the moment: after frames have run or a tap has changed something, take a new
    // one before reading rectangles or texts.
    std::vector<engine::UiElement> Layout(HeadlessGame& game) { return engine::LayoutScreen(game.engine().scenes(), Screen); }

    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last, so a limit of 300 runs at most 300 frames and a condition met by the
    // 300th still counts.
    static bool RunUntil(HeadlessGame& game, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) game.RunFrames(1);
        return done();
    }

    // Every button under `root` that can be pressed now has a rectangle on the screen and
    // is what a tap at its centre reaches. Returns the names of the buttons checked.
    std::vector<std::string> ExpectButtonsReachable(HeadlessGame& game, const char* rootName) {
        const engine::GameObject* root = Main(game).Find(rootName);
        // A fatal assertion cannot be used in a function that returns a value, so a missing root
        // is recorded here and the function leaves with an empty list below.
        EXPECT_NE(root, nullptr) << rootName;
        std::vector<std::string> checked;
        if (!root) return checked;
        const auto layout = Layout(game);
        for (const engine::UiElement& e : layout) {
            auto* button = e.object->GetComponent<engine::Button>();
            // Buttons that are disabled or inactive are passed over without a failure. A caller
            // that needs a certain button must look for its name in the returned list.
            if (!button || !Under(e.object, root) || !button->interactable || !button->IsActiveAndEnabled()) continue;
            SCOPED_TRACE(e.object->name());
            checked.push_back(e.object->name());
            EXPECT_GT(e.rect.w, 0.0f);
            EXPECT_GT(e.rect.h, 0.0f);
            EXPECT_TRUE(Inside(e.rect, {0, 0, Screen.x, Screen.y})) << "on the screen";
            // The whole layout is searched, not just the root's part, so an element of another
            // screen that takes the tap at this point fails the check.
            EXPECT_EQ(engine::HitTest(layout, Centre(e.rect)), button) << "a tap at its centre reaches it";
        }
        return checked;
    }

    // Lays the screen out afresh, so the tap lands where the element is now. No frame is run
    // afterwards: what the tap changes directly can be checked at once, the rest needs RunFrames
    // or RunUntil.
    void Tap(HeadlessGame& game, const char* name) {
        const auto layout = Layout(game);
        const engine::UiElement* element = engine::FindElement(layout, name);
        ASSERT_NE(element, nullptr) << name << " is laid out";
        engine::PointerDispatch pointer;
        pointer.Tap(layout, Centre(element->rect));
    }

    // The first location, with its opening encounter's dialog on the screen.
    void ReachOpeningDialog(HeadlessGame& game) {
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 300));
        ASSERT_NE(Globals_BM::actualEncounter, nullptr);
        Dialog_BM* dialog = Globals_BM::dialogScript;
        ASSERT_NE(dialog, nullptr);
        // The party walks in and the visitor with it; the first line comes when they stand.
        ASSERT_TRUE(RunUntil(game, [&] { return dialog->IsShowing() && dialog->AllScreenButton->interactable; }, 1800));
    }

    // Past the opening dialog, tapping each line as a player does, until the level's menu is out.
    void ReachPlay(HeadlessGame& game) {
        ReachOpeningDialog(game);
        if (HasFatalFailure()) return;
        Dialog_BM* dialog = Globals_BM::dialogScript;
        // Each pass taps one line on. The wait ends either when the next line can be tapped or
        // when the dialog has closed, so IsShowing is asked again before the tap: after the last
        // line there is nothing more to press.
        while (dialog->IsShowing()) {
            ASSERT_TRUE(RunUntil(game, [&] { return !dialog->IsShowing() || dialog->AllScreenButton->interactable; }, 300));
            if (dialog->IsShowing()) Tap(game, "AllScreenButton");
        }
        ASSERT_TRUE(RunUntil(game, [] { return InGameMenu_BM::instance && InGameMenu_BM::instance->PauseButtonShown; }, 1200));
        game.RunFrames(30);
    }
};

TEST_F(ScreensOnScreenTest, TheLootWindowsButtonsAreOnScreenAndItsCloseButtonTakesTheGameBackToTheMenu) {
    HeadlessGame game(store);
    ReachPlay(game);
    if (HasFatalFailure()) return;
    GameAssets& assets = game.runner().assets();
    IndexedItem* currency = Globals::Config_collections->CurrenciesCollection->Collection.front();
    // The nine is followed through the whole test: raised as a reward, shown as the text of
    // Quantity, and added to the holding when the window closes.
    ProcessedIndexedItem picked(currency, 9);
    assets.events->ItemRewardEvent->Raise(&picked, 1, false);
    auto* window = Main(game).Find("LevelFinished")->GetComponent<MenuWindow>();
    assets.allPlayersDied->Raise();
    ASSERT_TRUE(RunUntil(game, [&] { return window->IsShown() && window->CloseButton->interactable; }, 900));
    game.RunFrames(60);  // the collected items have slid in

    const auto checked = ExpectButtonsReachable(game, "LevelFinished");
    // A disabled close button would be skipped by the helper without a failure, so its presence in
    // the list is checked on its own.
    EXPECT_NE(std::find(checked.begin(), checked.end(), "CloseButton"), checked.end());
    const auto layout = Layout(game);
    const engine::UiElement* panel = engine::FindElement(layout, "Panel");
    const engine::UiElement* slot = engine::FindElement(layout, "CollectedSlot");
    ASSERT_TRUE(panel && slot);
    EXPECT_GE(panel->rect.w, 600.0f) << "a panel behind the window";
    EXPECT_TRUE(Inside(slot->rect, panel->rect)) << "the collected item lies on the panel";
    const engine::UiElement* quantity = engine::FindElement(layout, "Quantity");
    ASSERT_TRUE(quantity && quantity->text);
    EXPECT_EQ(quantity->text->text, "9");
    const engine::UiElement* title = engine::FindElement(layout, "Title");
    ASSERT_TRUE(title && title->text);
    EXPECT_FALSE(title->text->text.empty());
    EXPECT_TRUE(Inside(title->rect, engine::FindElement(layout, "TitleBgr")->rect)) << "the title sits on its plate";

    const int before = currency->Holding();
    Tap(game, "CloseButton");
    // No frame runs between the tap and this check, so closing has to credit the loot within the
    // tap itself.
    EXPECT_EQ(currency->Holding(), before + 9) << "the tap closed the window, which credits the loot";
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900)) << "the main menu returns";
    game.RunFrames(60);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(ScreensOnScreenTest, ThePauseDialogOpensFromItsButtonAndEveryControlOnItCanBePressed) {
    HeadlessGame game(store);
    ReachPlay(game);
    if (HasFatalFailure()) return;
    // The first hero carries an ability: its button is out beside the pause button.
    EXPECT_EQ(ExpectButtonsReachable(game, "PauseButtonCanvas"),
              (std::vector<std::string>{"PauseButton", "AbilityButtonHero1"}));
    Tap(game, "PauseButton");
    PauseGame_BM* pause = InGameMenu_BM::instance->PauseGameDialog;
    ASSERT_TRUE(RunUntil(game, [&] { return pause->MenuWindow->CloseButton->interactable; }, 300));
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);

    auto checked = ExpectButtonsReachable(game, "PauseGameDialog");
    // Sorted so the comparison does not depend on the layout's order; a control too many or too
    // few still fails it.
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string>{"ContinueButton", "MusicToggle", "ReturnToMenuButton", "SoundsToggle"}));

    // The music switch flips by a tap and shows the text of its new state.
    const bool music = pause->MusicToggleButton->OnOffValue();
    Tap(game, "MusicToggle");
    game.RunFrames(20);
    EXPECT_NE(pause->MusicToggleButton->OnOffValue(), music);
    // Taken after the frames, so it holds the new state. The earlier value picks the name to look
    // for: if music was on, the tap turned it off and MusicOffText has to be laid out.
    const auto layout = Layout(game);
    const engine::UiElement* shown = engine::FindElement(layout, music ? "MusicOffText" : "MusicOnText");
    ASSERT_TRUE(shown && shown->text);
    EXPECT_FALSE(shown->text->text.empty());

    Tap(game, "ContinueButton");
    ASSERT_TRUE(RunUntil(game, [] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 300)) << "play goes on";
}

TEST_F(ScreensOnScreenTest, TheBubbleStandsOverItsSpeakerWithTheLineInsideAndATapAnywhereGoesOn) {
    HeadlessGame game(store);
    ReachOpeningDialog(game);
    if (HasFatalFailure()) return;
    Dialog_BM* dialog = Globals_BM::dialogScript;
    EXPECT_EQ(ExpectButtonsReachable(game, "Dialog"), std::vector<std::string>{"AllScreenButton"});

    const auto layout = Layout(game);
    const engine::UiElement* button = engine::FindElement(layout, "AllScreenButton");
    ASSERT_NE(button, nullptr);
    // Compared exactly, without the slack of Inside: the button has to span the full 1280 by 720
    // for a tap anywhere to reach it.
    EXPECT_EQ(button->rect.w, Screen.x);
    EXPECT_EQ(button->rect.h, Screen.y);
    const engine::UiElement* bubble = engine::FindElement(layout, "Bubble3");
    const engine::UiElement* line = engine::FindElement(layout, "DialogText");
    ASSERT_TRUE(bubble && line && line->text);
    EXPECT_FALSE(line->text->text.empty());
    EXPECT_TRUE(Inside(line->rect, bubble->rect)) << "the line lies inside its bubble";
    EXPECT_TRUE(Inside(bubble->rect, {0, 0, Screen.x, Screen.y})) << "the bubble is on the screen";
    EXPECT_NE(engine::FindElement(layout, "ContinueArrow"), nullptr);

    // The small bubble rises from the speaker's head: within a unit's height above the
    // speaker's point on the screen (y downwards here), and horizontally close to it.
    ASSERT_NE(dialog->Speaker(), nullptr);
    const engine::Vec2 speaker = Dialog_BM::ScreenPoint(dialog->Speaker()->position());
    const engine::UiElement* small = engine::FindElement(layout, "Bubble1");
    ASSERT_NE(small, nullptr);
    const engine::Vec2 smallCentre = Centre(small->rect);
    EXPECT_LT(std::abs(smallCentre.x - speaker.x), 60.0f);
    // ScreenPoint counts y from the bottom and the layout from the top, hence the flip by
    // Screen.y. A speaker at y 300 lies at 420 in the layout, so the small bubble's centre has to
    // fall between 170 and 420.
    EXPECT_LT(smallCentre.y, Screen.y - speaker.y) << "above the speaker";
    EXPECT_GT(smallCentre.y, Screen.y - speaker.y - 250.0f);

    // A hero speaking has its name over the line.
    if (auto* hero = dialog->Speaker()->gameObject().GetComponent<Character_BM>(); hero && hero->ActualDefinition()) {
        const engine::UiElement* name = engine::FindElement(layout, "SpeakerName");
        ASSERT_TRUE(name && name->text);
        EXPECT_EQ(name->text->text, hero->ActualDefinition()->LocalisedName());
        EXPECT_TRUE(Inside(name->rect, bubble->rect));
        // With y downwards, the name's lower edge must not pass the line's upper edge by more than
        // half a unit.
        EXPECT_LE(name->rect.y + name->rect.h, line->rect.y + 0.5f) << "the name sits over the line, not on it";
    }

    // Kept before the tap because the tap moves it on. On the last line there is no next index, so
    // a closed dialog counts as progress as well.
    const int index = dialog->TextIndex;
    Tap(game, "AllScreenButton");
    EXPECT_TRUE(dialog->TextIndex == index + 1 || !dialog->IsShowing()) << "the tap went on";
}

}  // namespace
