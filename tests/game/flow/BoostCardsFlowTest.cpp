// Boost cards in the whole game, headless, on a store past the location that opens them:
// summoning through the window's buttons, what a refused payment leaves, the summoning
// level, the card levels and the hero property the cards raise.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/BoostCards/SummonCardsController.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "engine/core/Scene.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/QuestsTab.h"
#include "support/TapReach.h"
#include "support/WholeGameTest.h"

namespace {

// Holds one whole game per test and the two controllers the cards run through. The tests act by
// button taps where the player's path matters and call the controllers directly where a button
// would be disabled. Results are then compared in the live GameStats, in the store and in the
// widgets, which have to agree.
class BoostCardsFlowTest : public testsupport::WholeGameTest {
protected:
    // The game is built on the base fixture's store, so it is destroyed before the base tears
    // down.
    void TearDown() override {
        game.reset();
        WholeGameTest::TearDown();
    }
    // Fatal assertions in here return from this helper only. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with null controllers.
    void StartToMenu(int gems, bool openQuestsTab = true) {
        testsupport::PrepareStorePastQuestsUnlock(store, 100, gems);
        game = std::make_unique<testsupport::HeadlessGame>(store, 7);
        game->Start();
        ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 3000));
        // The home tab opens with the menu; the quests tab is a tap away once the screen is uncovered.
        testsupport::OpenQuestsTab(*game, openQuestsTab);
        // A fatal failure inside OpenQuestsTab does not end this function by itself, so it is
        // passed on by hand.
        if (HasFatalFailure()) return;
        cards = BoostCardsController::instance;
        summon = SummonCardsController::instance;
        ASSERT_NE(cards, nullptr);
        ASSERT_NE(summon, nullptr);
    }
    // A tap that is not accepted fails with the button's state and the menu's in the message. As
    // in StartToMenu, the fatal failure leaves only this helper.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(game->runner().Tap(*button))
            << button->gameObject().name() << " active " << button->gameObject().activeInHierarchy() << " interactable "
            << button->interactable << " menu " << QuestsAndCardsMenu::instance->contentShown;
        // Gives the window opened or closed by the tap its frames before the test reads it.
        game->RunFrames(60);
    }
    static std::vector<NPIItem*> Cards() {
        std::vector<NPIItem*> all;
        // The cast is unchecked, so this collection must hold nothing but NPIItem objects.
        for (IndexedItem* item : Globals::Config_collections->NPIItemsCollection->Collection)
            all.push_back(static_cast<NPIItem*>(item));
        return all;
    }
    static int CardsHeld() {
        const std::vector<int>& held = Globals::GameStats->NPIItems;
        return std::accumulate(held.begin(), held.end(), 0);
    }
    // The gems are index 1 in memory and element 2 in the store, since stored elements count from
    // 1.
    static int Gems() { return Globals::GameStats->Currencies[1]; }
    // The default of -1 shows a key that was never written, which a stored 0 would otherwise hide.
    static int StoredInt(const std::string& key) { return LoadSaveTools::LoadInt(key, -1); }

    std::unique_ptr<testsupport::HeadlessGame> game;
    BoostCardsController* cards = nullptr;
    SummonCardsController* summon = nullptr;
};

TEST_F(BoostCardsFlowTest, TenSummonedThroughTheButtonsArePaidFirstAndRaiseTheHeroesProperties) {
    // Stored before the game starts, because the heroes take their stats from the store as they
    // load.
    for (int hero = 1; hero <= 2; ++hero) store.SetInt(LoadSaveTools::ElementKey("PlayersCONSTITUTION", hero), 6);
    ASSERT_NO_FATAL_FAILURE(StartToMenu(500));
    CharactersRuntimeSet_BM* party = game->runner().assets().activePlayers;
    ASSERT_FALSE(party->Collection.empty());
    auto* heroStats = dynamic_cast<PlayerStats_BM*>(party->Collection.front()->CharacterStats);
    ASSERT_NE(heroStats, nullptr);
    ASSERT_NE(heroStats->BoostPropertyCON, nullptr) << "the hero reads the constitution boost";
    // The health before the cards, for the comparison after the results window has closed.
    const float healthBefore = heroStats->CharacterHealthPoints();

    Tap(QuestsAndCardsMenu::instance->BoostCardsButton);
    ASSERT_TRUE(cards->IsShown());
    EXPECT_TRUE(cards->SummonButton10x->interactable);
    EXPECT_EQ(cards->SummonRequirement10x->text, "450");
    Tap(cards->SummonButton10x);
    ASSERT_TRUE(summon->MenuWindow->IsShown());

    const GameStats& stats = *Globals::GameStats;
    // 500 gems less the price of 450 leaves 50, in memory and in the store alike.
    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(StoredInt(LoadSaveTools::ElementKey("Currencies", 2)), 50) << "the payment is stored";
    ASSERT_EQ(summon->LastSummoned.size(), 10u) << "no card is maxed yet: every draw gives one";
    EXPECT_EQ(CardsHeld(), 10);
    EXPECT_EQ(stats.BoostCardsCollected, 10);
    EXPECT_EQ(stats.BoostCardsSummoningLevel, 2) << "10 cards pass the 5 level 1 asks for";
    // Level 1 asks for 5 cards, so 10 summoned leave 10 - 5 = 5 counted towards the next level.
    EXPECT_EQ(stats.BoostCardsActualLevel, 5);
    EXPECT_EQ(summon->LastSummoned[1]->Rarity->Rarity, BOOST_CARD_RARITY::EPIC)
        << "the first ten-card summon guarantees the third rarity on its second draw";
    EXPECT_FALSE(stats.BoostCardsFirstSummon);
    // Reading 0 rather than the default -1 proves the cleared flag was written.
    EXPECT_EQ(StoredInt("BoostCardsFirstSummon"), 0);

    // Closing the results sums the cards' bonuses into their properties.
    Tap(summon->MenuWindow->CloseButton);
    game->RunFrames(30);
    for (NPIItem* drawn : summon->LastSummoned)
        EXPECT_GT(drawn->Property->BoostPercent(), 0.0f) << drawn->name() << " raises " << drawn->Property->name();
    // The expected boost is added up from the cards themselves, taking those that are held at some
    // level and raise constitution, and is then compared with the total the hero's property
    // reports.
    float constitution = 0.0f;
    for (const NPIItem* card : Cards())
        if (card->Level() > 0 && card->Property->Property == BOOST_CARD_PROPERTY::BOOST_CON)
            constitution += card->ActualPropertyBonus();
    // Without such a card both sides below would be 0 and the health check would have nothing to
    // show.
    ASSERT_GT(constitution, 0.0f) << "this run's draws include a constitution card";
    EXPECT_FLOAT_EQ(heroStats->BoostPropertyCON->BoostPercent(), constitution);
    EXPECT_GT(heroStats->CharacterHealthPoints(), healthBefore) << "the hero's health grows with the boost";
    EXPECT_FALSE(cards->SummonButton10x->interactable) << "50 gems pay for one card, not ten";
    EXPECT_TRUE(cards->SummonButton1x->interactable);
}

TEST_F(BoostCardsFlowTest, ARefusedPaymentOrALockedSummonChangesNothing) {
    // A single card costs more than 10 gems and no more than 50: the first test still finds its
    // button active at 50, and this one is refused at 10. So 60 is enough to enable the button.
    ASSERT_NO_FATAL_FAILURE(StartToMenu(60));
    GameStats& stats = *Globals::GameStats;
    Tap(QuestsAndCardsMenu::instance->BoostCardsButton);
    ASSERT_TRUE(cards->SummonButton1x->interactable);
    // The gems go elsewhere while the window is open: the button still looks payable.
    stats.Currencies[1] = 10;
    // The button is still active, so the tap goes through and the refusal has to come from the
    // payment itself. Nothing may be drawn or counted before the gems are taken.
    Tap(cards->SummonButton1x);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(CardsHeld(), 0);
    EXPECT_TRUE(summon->LastSummoned.empty());
    EXPECT_EQ(stats.BoostCardsCollected, 0);
    EXPECT_EQ(stats.BoostCardsActualLevel, 0);

    // Before summoning is unlocked no summon runs, whatever the gems.
    stats.Currencies[1] = 500;
    stats.BoostCardsSummoningLevel = 0;
    // -1 means the summon did not run at all; a summon that was paid but gave no card returns 0,
    // as the next test shows.
    EXPECT_EQ(summon->Summon(10, 450), -1);
    EXPECT_EQ(Gems(), 500);
    EXPECT_EQ(CardsHeld(), 0);
}

TEST_F(BoostCardsFlowTest, TheSummoningLevelRisesByTheCardsSummoned) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(0));
    GameStats& stats = *Globals::GameStats;
    // Cleared so that the cases run as ordinary summons, without the guarantee of the first
    // ten-card one.
    stats.BoostCardsFirstSummon = false;
    struct Case {
        int level, counted, summoned, levelAfter, countedAfter;
    };
    // In the third case level 3 asks for 15: 14 + 10 = 24 passes it, and 24 - 15 = 9 is carried to
    // level 4.
    const Case cases[] = {
        {1, 0, 6, 2, 1},    // 6 > 5: one level up, the surplus kept
        {1, 0, 5, 1, 5},    // exactly 5 is not above 5
        {3, 14, 10, 4, 9},  // one level per summon at most
        {19, 95, 1, 20, 0}, // the top level starts at 0
        {20, 0, 10, 20, 0}, // at the top nothing is counted
    };
    for (const Case& c : cases) {
        stats.BoostCardsSummoningLevel = c.level;
        // The starting level is stored too, so the check on the store does not read what the case
        // before left. The second case expects 1, for example, while the first one ended at 2.
        stats.SaveBoostCardsSummoningLevel(false);
        stats.BoostCardsActualLevel = c.counted;
        // Levels go back to 0 before each case, so no card is at its maximum and every draw gives
        // a card.
        for (std::size_t i = 0; i < stats.NPIItemsLevel.size(); ++i) stats.NPIItemsLevel[i] = 0;
        // The price is 0 because this game started without gems. The returned number is the cards
        // actually gained.
        ASSERT_EQ(summon->Summon(c.summoned, 0), c.summoned);
        EXPECT_EQ(stats.BoostCardsSummoningLevel, c.levelAfter) << "from level " << c.level;
        EXPECT_EQ(stats.BoostCardsActualLevel, c.countedAfter) << "from level " << c.level;
        EXPECT_EQ(StoredInt("BoostCardsSummoningLevel"), c.levelAfter);
    }

    // Cards at their maximum are lost draws, and the summon is still paid in full.
    for (NPIItem* card : Cards()) stats.NPIItemsLevel[static_cast<std::size_t>(card->Index - 1)] = card->MaxLevel;
    // Exactly the price, so that a summon paid in full leaves 0.
    stats.Currencies[1] = 450;
    const int held = CardsHeld();
    const int collected = stats.BoostCardsCollected;
    // All ten draws hit maxed cards, so the result is 0, not the -1 of a refused summon, and the
    // payment is kept.
    EXPECT_EQ(summon->Summon(10, 450), 0);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(CardsHeld(), held);
    EXPECT_EQ(stats.BoostCardsCollected, collected);
}

TEST_F(BoostCardsFlowTest, LevellingUpSpendsTheCopiesAndTheDetailShowsTheMaximum) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(0));
    GameStats& stats = *Globals::GameStats;
    NPIItem* card = Cards().front();
    // A card's Index counts from 1, the stats' vectors from 0.
    const auto at = static_cast<std::size_t>(card->Index - 1);
    card->Receive(1);
    EXPECT_EQ(card->Level(), 1) << "a first copy brings the card to level 1";
    EXPECT_EQ(card->Holding(), 1);
    // The price of a level is 3 plus the current level: 3 + 1 = 4 at level 1. The one copy held is
    // too few, and reaching level 1 did not use it up.
    EXPECT_EQ(card->RequiredForNextLevel(), 4);
    EXPECT_FALSE(card->IsUpgradable());

    stats.NPIItemsLevel[at] = 3;
    // Exactly the price at level 3, 3 + 3 = 6, so the upgrade must leave no copy over.
    stats.NPIItems[at] = 6;
    // Opened only after the stats are set, since the window shows the card as it is at that
    // moment.
    cards->ShowCardDetail(card);
    game->RunFrames(60);
    EXPECT_TRUE(cards->CardUpgradeButton->interactable);
    // The bonus grows by a fixed step per level, so the value promised for level 4 is four steps,
    // formatted by the controller's own text function.
    EXPECT_EQ(cards->CardDetailStatNextValue->text, BoostCardsController::PercentText(card->Rarity->BonusPerlevelPercent * 4));
    Tap(cards->CardUpgradeButton);
    EXPECT_EQ(card->Level(), 4);
    EXPECT_EQ(card->Holding(), 0) << "level 3 to 4 costs 3 + 3 copies";
    EXPECT_EQ(StoredInt(LoadSaveTools::ElementKey("NPIItemsLevel", card->Index)), 4);
    EXPECT_EQ(StoredInt(LoadSaveTools::ElementKey("NPIItems", card->Index)), 0);
    EXPECT_FALSE(cards->CardUpgradeButton->interactable);
    // Called directly because the button is disabled now; the controller has to refuse by itself.
    EXPECT_FALSE(cards->LevelUpCard()) << "without the copies nothing is spent";
    EXPECT_EQ(card->Level(), 4);

    stats.NPIItemsLevel[at] = card->MaxLevel;
    // Plenty of copies, so that the maximum level is the only thing left to stop an upgrade.
    stats.NPIItems[at] = 50;
    // The stats were written behind the open window's back, so it has to be refreshed before its
    // widgets are read.
    cards->RefreshCardDetail();
    EXPECT_TRUE(cards->CardMaxxedText->enabled());
    EXPECT_FALSE(cards->CardDetailStatNextValue->enabled());
    EXPECT_FALSE(cards->CardUpgradeButton->interactable);
    // With no next value to show beside it, the actual value stands at x = 40.
    auto* actual = cards->CardDetailStatActualValue->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(actual->anchoredPosition.x, 40.0f);
    // The maximum is also enforced in the controller, not just by the disabled button.
    EXPECT_FALSE(cards->LevelUpCard());
}

}  // namespace
