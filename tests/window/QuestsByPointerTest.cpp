// The side quests and boost cards at the window (Xvfb in CI), on a store past the location
// that opens them, driven only by mouse clicks: the board lists the stored quests, one is
// accepted and starts; ten boost cards are summoned; the reputation chest is claimed. Each
// screen is saved as a picture under the temporary folder for a look.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/BoostCards/SummonCardsController.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "support/SdlEvents.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/TapReach.h"
#include "scenes/GameAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "WindowGameTest.h"
#include "support/WholeGameTest.h"
#include "support/WindowClicks.h"

namespace {

// Plays two long scenarios in one real window, where each click changes live game state that the
// test then reads back. SetUp fills the store and creates the game from it, and each test calls
// game->Start() itself. From there the pattern repeats: wait a bounded time until a window or
// button reaches a state, click, wait again, then compare GameStats with values taken before the
// click. Waits that later steps depend on are asserts, so a window that never opens ends the test
// instead of sending later clicks to the wrong screen.
class QuestsByPointerTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves only that function, so this
        // override must ask for itself before it touches the store or the game.
        if (!Ready()) return;
        testsupport::PrepareStorePastQuestsUnlock(store, 100, 500);
        // Both store steps come before StartGame, so the game begins with them in place. The 2
        // here is the number of quests the first test expects to find listed on the board.
        testsupport::StoreQuestBoard(store, 2);
        pictures = std::filesystem::temp_directory_path() / "brindlemoor-quests";
        // A folder left by an earlier run is no error here, so runs can share it.
        std::filesystem::create_directories(pictures);
        StartGame(7);
    }
    // Shows the scenes as they stand at the call, so callers first run some frames to let a window
    // finish coming in.
    void Picture(const char* name) {
        backend->Render(game->engine().scenes());
        // A picture that cannot be saved fails the test but does not stop it, since no later step
        // reads the picture.
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), (pictures / name).string()));
    }

    std::filesystem::path pictures;
};

// The order matters: the chest is claimed first because it stands on the home tab, the cards and
// the board follow on the quests tab, and the quest comes last because starting it leaves the
// menu.
TEST_F(QuestsByPointerTest, ACardSummonTheChestAndAQuestFromTheBoardAllByClicks) {
    game->Start();
    // The menu opens on the home tab, where the chest stands.
    ASSERT_TRUE(FramesUntil([] { return QuestsAndCardsMenu::instance && QuestsAndCardsMenu::instance->ReputationReward &&
                                        QuestsAndCardsMenu::instance->ReputationReward->ChestButton->interactable &&
                                        testsupport::CanTap(engine::Engine::Current().scenes(),
                                                            *QuestsAndCardsMenu::instance->ReputationReward->ChestButton); },
                            3000));
    // Read only after the wait above has seen the instance and its chest, so the lines below use
    // both without a null check.
    QuestsAndCardsMenu* menu = QuestsAndCardsMenu::instance;
    // A reference to the live stats, so each later read sees what the clicks have changed.
    GameStats& stats = *Globals::GameStats;
    Frames(30);
    Picture("menu.png");

    // The reputation chest: open at 30 of 25 points, paid once.
    const int goldBefore = stats.Currencies[0];
    Click(*menu->ReputationReward->ChestButton);
    // Points and gold are checked two frames after the click, ahead of the wait for claiming to
    // end, so the reward must be booked at once and not when the flights finish.
    Frames(2);
    // The 30 points fall by the 25 that the chest needs, and the remaining 5 are kept towards the
    // next one.
    EXPECT_EQ(stats.ReputationPoints, 5);
    // A lower bound, not an exact sum: a gain of 6 gold or more passes.
    EXPECT_GE(stats.Currencies[0] - goldBefore, 6);
    // The button comes back a second after the flights, with the chest shut.
    EXPECT_TRUE(FramesUntil([&] { return !menu->ReputationReward->claiming; }, 600));
    EXPECT_TRUE(menu->ReputationReward->ChestClosed->enabled());

    // Ten boost cards, on the quests tab.
    engine::GameObject* questsTab = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("Tab1");
    ASSERT_NE(questsTab, nullptr);
    Click(*questsTab->GetComponent<engine::Button>());
    // The card and board buttons used below are clicked only after the tab's content is shown.
    ASSERT_TRUE(FramesUntil([&] { return menu->contentShown; }, 300));
    Frames(20);
    BoostCardsController* cards = BoostCardsController::instance;
    Click(*menu->BoostCardsButton);
    ASSERT_TRUE(FramesUntil([&] { return cards->MenuWindow->IsShown(); }, 300));
    Frames(40);
    // Taken after the chest has paid and just before the summon, so the difference checked later
    // belongs to the summon alone.
    const int gemsBefore = stats.Currencies[1];
    Click(*cards->SummonButton10x);
    ASSERT_TRUE(FramesUntil([] { return SummonCardsController::instance->MenuWindow->IsShown(); }, 300));
    Frames(40);
    Picture("summoned.png");
    EXPECT_EQ(stats.Currencies[1], gemsBefore - 450);
    // The entries are copies held per card, so duplicates count too: three copies of one card and
    // seven single others also give 10. The sum equals the summon only because no card was held
    // before it.
    EXPECT_EQ(std::accumulate(stats.NPIItems.begin(), stats.NPIItems.end(), 0), 10);
    Click(*SummonCardsController::instance->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([] { return !SummonCardsController::instance->MenuWindow->IsShown(); }, 300));
    Frames(60);
    Picture("cards.png");
    // A card of the list opens its detail.
    ScrollViewSlot* card = nullptr;
    // The list can hold slots that are not shown, so inactive ones are passed over. The loop runs
    // on to the end, but the test on card keeps the first match.
    for (ScrollViewSlot* slot : cards->CardsScrollView->InventorySlots)
        if (!card && slot->gameObject().activeInHierarchy()) card = slot;
    ASSERT_NE(card, nullptr);
    Click(*card->Button1);
    // On failure the message tells two causes apart: no handler bound to the slot's button, or a
    // handler bound but no card selected.
    ASSERT_TRUE(FramesUntil([&] { return cards->CardDetailWindow->IsShown(); }, 300))
        << "selected " << (cards->selectedNPIItem != nullptr) << " bound " << card->Button1->onClick.size();
    Frames(40);
    Picture("card_detail.png");
    // The selected card is cast to the slot's pointer type, so this compares addresses: the detail
    // must show the very item of the clicked slot.
    EXPECT_EQ(static_cast<IndexedItem*>(cards->selectedNPIItem), card->ProcessedItemInSlot()->IndexedItem);
    // Windows are closed in the reverse order of opening, each one gone before the next click, so
    // the menu's board button is free again at the end.
    Click(*cards->CardDetailWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->CardDetailWindow->IsShown(); }, 300));
    Click(*cards->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->MenuWindow->IsShown(); }, 300));

    // The board: two stored quests, the first accepted and started.
    QuestsOverview* board = QuestsOverview::instance;
    Click(*menu->QuestsOverviewButton);
    ASSERT_TRUE(FramesUntil([&] { return board->IsShown(); }, 300));
    Frames(40);
    int listed = 0;
    ScrollViewSlot* first = nullptr;
    // Counts the shown slots and remembers the first of them in the same pass.
    for (ScrollViewSlot* slot : board->QuestsScrollView->InventorySlots)
        if (slot->gameObject().activeInHierarchy()) {
            if (!first) first = slot;
            ++listed;
        }
    EXPECT_EQ(listed, 2);
    ASSERT_NE(first, nullptr);
    // Nothing is chosen yet, so there is no quest to play; the click on a slot below is what
    // enables the button.
    EXPECT_FALSE(board->PlayQuestButton->interactable);
    Click(*first->Button1);
    Frames(10);
    Picture("board.png");
    // An assert, because a click on a resting button would start nothing and the long wait below
    // would run out for no use.
    ASSERT_TRUE(board->PlayQuestButton->interactable);
    Click(*board->PlayQuestButton);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 3000));
    EXPECT_EQ(Globals_BM::ActualLocation(), Globals_BM::Config_quests->Location_gems);
    // Compares addresses, so the running quest must be the stored entry itself and not a copy. The
    // first shown slot leads to entry 1, not entry 0.
    EXPECT_EQ(Globals_BM::actualQuest, &stats.QuestParameters[1]);
    EXPECT_FALSE(menu->contentShown) << "the menu's buttons leave with the menu";
}

// What the person sees around the cards and the chest: the chest slides in and takes taps
// only once it has arrived, and slides away with the home tab; the summoning level's hint
// explains itself while held; a level-up bursts; and the tutorial hears of the quests tab
// and of the card window opening and closing (each heard by a sequence of its own).
TEST_F(QuestsByPointerTest, TheChestSlidesTheLevelHintExplainsALevelUpBurstsAndTheTutorialHearsOfTheWindows) {
    game->Start();
    // Waits for the move component to be enabled, which catches the chest while it is still
    // sliding; waiting for a tappable chest would come too late for the checks below.
    ASSERT_TRUE(FramesUntil([] { return QuestsAndCardsMenu::instance && QuestsAndCardsMenu::instance->ReputationReward &&
                                        QuestsAndCardsMenu::instance->ReputationReward->ReputationRewardMove->enabled(); },
                            3000))
        << "the chest starts sliding in on the home tab";
    QuestsAndCardsMenu* menu = QuestsAndCardsMenu::instance;
    ReputationReward* chest = menu->ReputationReward;
    RectTransformMove* slide = chest->ReputationRewardMove;
    EXPECT_FALSE(chest->ChestButton->interactable) << "no tap while on its way";
    // The chest comes in from the larger x, so until it arrives its position is still greater than
    // the target.
    EXPECT_GT(slide->rt->anchoredPosition.x, slide->To.x);
    // The move component switches itself off on arrival, which makes enabled() the sign that the
    // slide is over.
    ASSERT_TRUE(FramesUntil([&] { return !slide->enabled(); }, 120));
    EXPECT_TRUE(chest->ChestButton->interactable);
    EXPECT_FLOAT_EQ(slide->rt->anchoredPosition.x, slide->To.x);

    // Three sequences listening where the windows tell the tutorial; the game's own count as
    // shown already, so only these answer.
    GameStats& stats = *Globals::GameStats;
    stats.TutorialEnabled = true;
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    ASSERT_NE(tutorial, nullptr);
    const int own = static_cast<int>(stats.TutorialSequencesFinished.size());
    // All existing flags become 1 first, then the resize adds three zeros. With own at 4, the
    // flags read 1 1 1 1 0 0 0. In the other order assign would cut the three new flags off again.
    stats.TutorialSequencesFinished.assign(static_cast<std::size_t>(own), 1);
    stats.TutorialSequencesFinished.resize(static_cast<std::size_t>(own) + 3, 0);
    // Sequence indices count from 1, so with own at 4 the new ones are 5, 6 and 7 and use flags 4,
    // 5 and 6.
    const std::pair<int, TutorialSequence::SEQUENCE_PLACEMENT> listening[] = {
        {own + 1, TutorialSequence::SEQUENCE_PLACEMENT::QUESTS_SHOWN},
        {own + 2, TutorialSequence::SEQUENCE_PLACEMENT::BOOST_CARDS_SHOWN},
        {own + 3, TutorialSequence::SEQUENCE_PLACEMENT::BOOST_CARDS_HIDDEN},
    };
    for (const auto& [index, placement] : listening) {
        // Each sequence gets an index, a group and a placement but no steps; the test watches only
        // whether its finished flag turns to 1.
        auto* sequence = tutorial->gameObject().AddComponent<TutorialSequence>();
        sequence->Index = index;
        sequence->GroupIndex = 9;
        sequence->Placement = placement;
        // The game has already started, so the new sequence is put into the manager's list by
        // hand.
        tutorial->TutorialSequences.push_back(sequence);
    }
    // Looks the flag up anew at each call, turning the index that counts from 1 into a position
    // that counts from 0.
    const auto heard = [&](int index) { return stats.TutorialSequencesFinished[static_cast<std::size_t>(index) - 1]; };

    engine::GameObject* questsTab = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("Tab1");
    ASSERT_NE(questsTab, nullptr);
    engine::Button* tabButton = questsTab->GetComponent<engine::Button>();
    ASSERT_TRUE(FramesUntil([&] { return testsupport::CanTap(game->engine().scenes(), *tabButton); }, 600));
    // The flag must still be 0 just before the click, so that the 1 found afterwards can be put
    // down to the tab.
    EXPECT_EQ(heard(own + 1), 0);
    Click(*tabButton);
    ASSERT_TRUE(FramesUntil([&] { return menu->contentShown; }, 300));
    EXPECT_EQ(heard(own + 1), 1) << "the quests tab was shown";
    EXPECT_FALSE(chest->ChestButton->interactable);
    EXPECT_TRUE(FramesUntil([&] { return !chest->gameObject().activeSelf(); }, 120)) << "slid out, then put away";
    // The chest object is inactive by now, yet its position can still be read and must be exactly
    // where the slide began.
    EXPECT_FLOAT_EQ(slide->rt->anchoredPosition.x, slide->From.x);

    BoostCardsController* cards = BoostCardsController::instance;
    Frames(20);
    Click(*menu->BoostCardsButton);
    ASSERT_TRUE(FramesUntil([&] { return cards->MenuWindow->IsShown(); }, 300));
    Frames(40);
    EXPECT_EQ(heard(own + 2), 1) << "the card window was shown";
    // Opening the card window must not set off the sequence that waits for its closing.
    EXPECT_EQ(heard(own + 3), 0);

    // The level shows on the hint; held down it explains the level, let go it closes.
    HintButton* hint = cards->SummoningLevelHintButton;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->HintText->text, std::to_string(stats.BoostCardsSummoningLevel));
    backend->Render(game->engine().scenes());
    // The mouse events need screen pixels, so the hint's place is taken from a layout made for the
    // window's current size.
    const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
    const engine::UiElement* at = engine::FindElement(layout, "SummoningLevelHint");
    ASSERT_NE(at, nullptr);
    // The middle of the hint: a rect at x 100 with width 40 gives 120.
    const int x = static_cast<int>(at->rect.x + at->rect.w / 2), y = static_cast<int>(at->rect.y + at->rect.h / 2);
    ToolTip_BM* tooltip =
        game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("ToolTipCanvas")->GetComponent<ToolTip_BM>();
    // Press and release are pushed separately, with frames run in between, because the explanation
    // stays open only while the button is held.
    ASSERT_TRUE(testsupport::PushMouse(backend->window(), SDL_MOUSEBUTTONDOWN, x, y)) << SDL_GetError();
    ASSERT_TRUE(FramesUntil([&] { return tooltip->shown; }, 60)) << "the held press opens the explanation";
    EXPECT_EQ(tooltip->SingleLargeText->text, LocalizationManager::Localize("Hint_summoning_level"));
    // Without this, a missing text could pass the line above, if the key itself came back on both
    // sides.
    EXPECT_NE(tooltip->SingleLargeText->text, "Hint_summoning_level") << "the text is translated";
    Frames(20);
    Picture("summoning_hint.png");
    ASSERT_TRUE(testsupport::PushMouse(backend->window(), SDL_MOUSEBUTTONUP, x, y)) << SDL_GetError();
    EXPECT_TRUE(FramesUntil([&] { return !tooltip->Visible(); }, 60));

    // One card with the copies for its next level: the upgrade button bursts as it levels.
    NPIItem* card = static_cast<NPIItem*>(Globals::Config_collections->NPIItemsCollection->Collection.front());
    // Card indices count from 1 and the stats vectors from 0, so card 1 is at position 0.
    const auto at0 = static_cast<std::size_t>(card->Index - 1);
    stats.NPIItemsLevel[at0] = 1;
    // The level is set on the line before, so the requirement asked for here is the one for going
    // from level 1 to 2, and the copies match it exactly.
    stats.NPIItems[at0] = card->RequiredForNextLevel();
    // The stats were written directly, past the game's own code, so the list has to be refreshed
    // by hand.
    cards->Refresh(true);
    Frames(5);
    ScrollViewSlot* slot = nullptr;
    // The activity check stands before the item lookup, so a slot that is not shown is never asked
    // for its item.
    for (ScrollViewSlot* s : cards->CardsScrollView->InventorySlots)
        if (!slot && s->gameObject().activeInHierarchy() && s->ProcessedItemInSlot()->IndexedItem == card) slot = s;
    ASSERT_NE(slot, nullptr);
    Click(*slot->Button1);
    // Waits for the upgrade button as well as the window, since the click below needs both.
    ASSERT_TRUE(FramesUntil([&] { return cards->CardDetailWindow->IsShown() && cards->CardUpgradeButton->interactable; }, 300));
    Frames(40);
    // Not playing before the click, so the burst seen after it comes from the upgrade.
    EXPECT_FALSE(cards->LevelUpPS->IsPlaying());
    Click(*cards->CardUpgradeButton);
    // Checked straight after the click, with no further frames asked for: the level rises from 1
    // to 2 at once.
    EXPECT_EQ(card->Level(), 2);
    EXPECT_TRUE(cards->LevelUpPS->IsPlaying()) << "the level-up bursts";
    EXPECT_TRUE(FramesUntil([&] { return !cards->LevelUpPS->IsPlaying(); }, 120)) << "a short burst";
    Click(*cards->CardDetailWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->CardDetailWindow->IsShown(); }, 300));
    EXPECT_EQ(heard(own + 3), 0) << "the detail closing is not the window closing";

    Click(*cards->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->MenuWindow->IsShown(); }, 300));
    // The same flag was 0 after the detail closed, so only the closing of the card window itself
    // can have set it.
    EXPECT_EQ(heard(own + 3), 1) << "the card window was hidden";
}

}  // namespace
