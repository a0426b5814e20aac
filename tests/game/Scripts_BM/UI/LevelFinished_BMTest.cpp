// The loot window: quest reputation, the list, the skip, crediting on close and double loot.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../SharedAssets/Valuables/ValuableFixture.h"
#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/LevelExperience.h"
#include "Scripts_BM/UI/HeroLevelFinishStatistics.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "Scripts_BM/Managers/ValuablesManager_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Held = std::tuple<IndexedItem*, int, bool>;  // item, quantity, consumed

// The loot window with an immediate window, a sliding items panel, the double-loot offer
// and the item-reward handler crediting a small catalogue.
class LevelFinished_BMTest : public ValuableFixture {
protected:
    // The order matters: the base fixture comes first because it provides the collections, the
    // catalogue is filled before Load, and the scene is built last because its builder hands the
    // statistics, clips, chest and events to the loot window. Initialize runs only when that
    // wiring is complete.
    void SetUp() override {
        ValuableFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        gold = Add<Currency>(collections->CurrenciesCollection, 1, "Gold");
        jewel = Add<ProductValuable_BM>(collections->ProductValuablesCollection, 1, "Jewel");
        ore = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, 1, "Ore");
        ore->ResourceType = RESOURCE_TYPE_BM::ORE;
        potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1, "Potion");
        collections->PlayersDefsCollection = r.Create<CharacterDefsCollection>("Heroes");

        basic = r.Create<Config_basic>("Config_basic");
        basic->Calculations = r.Create<Calculations_default>("Calculations");
        // The same config object goes into both sets of globals, so code reading either one sees
        // the same calculations.
        Globals::Config_basic = basic;
        Globals_BM::Config_basic = basic;
        events = r.Create<Config_events>("Config_events");
        events->ItemRewardEvent = r.Create<ProcessedIndexedItemEvent>("ItemRewardEvent");
        events->PlaySoundEvent = r.Create<AudioEvent>("PlaySound");
        Globals::Config_events = events;
        // Passes every reward on to the valuables manager unchanged. The manager holds it in the
        // statistics while a level is active and otherwise credits it to the item at once, which
        // is how tests stock items before a level.
        rewardListener.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            valuables.ValuableCollected(item, multiplier, consumed);
        });
        events->ItemRewardEvent->RegisterListener(&rewardListener);
        // Records clip names in the order they were requested, so a test can check both which
        // sounds were asked for and when.
        soundListener.AddListener([this](engine::AudioClip* clip) { sounds.push_back(clip->name()); });
        events->PlaySoundEvent->RegisterListener(&soundListener);
        returnToMenu = r.Create<GameEvent>("ReturnToMenuEvent");
        // Counts returns to the menu. Most tests use it to show that a level ends exactly once,
        // however often it is closed.
        returnListener.AddListener([this] { ++returns; });
        returnToMenu->RegisterListener(&returnListener);

        statistics = r.Create<InGameStatistics_BM>("InGameStatistics");
        statistics->Initialize();
        valuables.InGameStatistics = statistics;
        chest = r.Create<ChestContents>("TutorialChest");
        // Currency bonus for double loot: 10 gold gathered becomes 35 with this chest.
        chest->ProcessedItems = {ProcessedIndexedItem(gold, 25)};
        showClip = r.Create<engine::AudioClip>("show");
        lootShownClip = r.Create<engine::AudioClip>("lootShown");
        // The added exclamation mark tells a localized text from its bare key, so "Loot!" on the
        // title proves the lookup took place.
        for (const char* key : {"Loot", "Reputation_gained"})
            LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, key, std::string(key) + "!");
        Load();

        // Runs during ProcessPending below. The button leads to the loot window's Hide, and the
        // window's four hooks lead back to the loot window, so one click passes through both
        // objects before the return event is raised.
        engine.scenes().Register(0, "loot", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("LevelFinished");
            window = root->AddComponent<MenuWindow>();
            window->Canvas = root->AddComponent<engine::Canvas>();
            window->rt = s.CreateObject("panel", &root->transform())->AddComponent<engine::RectTransform>();
            window->TitleText = s.CreateObject("title", &root->transform())->AddComponent<engine::Text>();
            close = s.CreateObject("close", &root->transform())->AddComponent<engine::Button>();
            window->CloseButton = close;
            loot = root->AddComponent<LevelFinished_BM>();
            close->onClick.push_back([this] { loot->Hide(); });
            window->RunBeforeShow.AddListener([this] { loot->BeforeShow(); });
            window->RunAfterShow.AddListener([this] { loot->AfterShow(); });
            window->RunBeforeHide.AddListener([this] { loot->BeforeHide(); });
            window->RunAfterHide.AddListener([this] { loot->AfterFinishedDialogHide(); });
            engine::GameObject* panel = s.CreateObject("collected", &root->transform());
            move = panel->AddComponent<RectTransformMove>();
            move->rt = panel->AddComponent<engine::RectTransform>();
            // The panel starts 500 below its place and slides up to 0. Its arrival is what brings
            // the second sound and the double-loot offer.
            move->From = {0, -500};
            move->To = {0, 0};
            list = panel->AddComponent<ScrollViewController>();
            // Two slots are fewer than the three rows the double-loot test lists, so the list also
            // has to cope with more items than it starts with.
            list->InstantiateSlots = 2;
            offer = s.CreateObject("offer", &root->transform())->AddComponent<AdShowHandler>();
            // Lets a test report a finished advert on the offer and have it reach the loot window
            // by the same event.
            offer->AdSuccessEvent.AddListener([this] { loot->AdSuccessfullyShown(); });
            loot->MenuWindow = window;
            loot->InGameStatistics = statistics;
            loot->StatisticsDesc = s.CreateObject("desc", &root->transform())->AddComponent<engine::Text>();
            loot->StatisticsValues = s.CreateObject("value", &root->transform())->AddComponent<engine::Text>();
            loot->StatisticsIcon = s.CreateObject("icon", &root->transform())->AddComponent<engine::Image>();
            loot->CollectedValuablesMove = move;
            loot->AdHandlerDoubleLoot = offer;
            loot->ShowSound = showClip;
            loot->LootShownSound = lootShownClip;
            loot->ChestTutorial = chest;
            loot->CollectedScrollView = list;
            loot->ReturnToMenuEvent = returnToMenu;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // Comes after every field is set. The single frame that follows lets the new objects start
        // before a test touches them.
        loot->Initialize();
        engine.RunFrames(1);
    }
    void TearDown() override {
        // The number of open windows is static, so a test that ends with its window up would
        // otherwise pass its count on to the next one.
        MenuWindow::SetWindowsShown(0);
        ValuableFixture::TearDown();
    }

    // The entry lives on the stack for the length of the call, so its address must not be kept by
    // a listener.
    void Send(IndexedItem* item, int quantity, bool consumed = false) {
        ProcessedIndexedItem entry(item, quantity);
        events->ItemRewardEvent->Raise(&entry, 1, consumed);
    }
    // A level from its start to its end: what comes through the item-reward channel is held.
    void PlayLevel(std::initializer_list<Held> gathered) {
        // Reset comes first because the statistics are shared by all levels of a test, and it also
        // lets the next level be credited anew. Rewards are held only between the two SetIsActive
        // calls, so a Send before or after PlayLevel goes straight to the holdings.
        statistics->Reset();
        statistics->SetIsActive(true);
        for (const auto& [item, quantity, consumed] : gathered) Send(item, quantity, consumed);
        statistics->SetIsActive(false);
    }
    // The level's result reaches the window; the items panel slides in.
    void Finish(bool success) {
        // Thirty frames are enough for the panel to arrive. Tests that check the state before its
        // arrival call LevelFinishedShow themselves instead.
        loot->LevelFinishedShow(success);
        engine.RunFrames(30);
    }
    // Matches by pointer and returns the first entry found. An item that was never gathered gives
    // 0, the same as an entry of zero, and a consumed item gives a negative number.
    int HeldOf(const IndexedItem* item) const {
        for (const ProcessedIndexedItem& e : statistics->CollectedValuables)
            if (e.IndexedItem == item) return e.Quantity;
        return 0;
    }
    // Rows that are not shown are passed over, so leftovers in the list do not count. Each text is
    // the item's name and its quantity, such as "Ore 12", in list order.
    std::vector<std::string> ListedTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : list->ItemsToBeShown)
            if (row->Shown()) texts.push_back(row->ProcessedItem.IndexedItem->name() + " " + row->Text1);
        return texts;
    }

    // Plain pointers to assets and scene objects that the fixture refers to but does not delete.
    // Those into the scene stay null until the builder has run.
    Currency* gold = nullptr;
    ProductValuable_BM* jewel = nullptr;
    ResourceValuable_BM* ore = nullptr;
    PotionValuable_BM* potion = nullptr;
    Config_basic* basic = nullptr;
    Config_events* events = nullptr;
    GameEvent* returnToMenu = nullptr;
    InGameStatistics_BM* statistics = nullptr;
    ChestContents* chest = nullptr;
    engine::AudioClip* showClip = nullptr;
    engine::AudioClip* lootShownClip = nullptr;
    ValuablesManager_BM valuables;
    // Events hold the addresses of these lists, so they are members and not locals of SetUp.
    ProcessedIndexedItemResponseList rewardListener;
    AudioResponseList soundListener;
    GameResponseList returnListener;
    std::vector<std::string> sounds;
    int returns = 0;

    // Declared after the manager, listeners and sound log, so it is destroyed before them and
    // scene objects never outlive what they may still call.
    engine::Engine engine;
    MenuWindow* window = nullptr;
    engine::Button* close = nullptr;
    LevelFinished_BM* loot = nullptr;
    RectTransformMove* move = nullptr;
    ScrollViewController* list = nullptr;
    AdShowHandler* offer = nullptr;
};

// A won quest pays its points and a lost one a third of them, rounded down, but neither pays less
// than 1. So 9 lost gives 3, 5 lost gives 1 rather than 2, and 0 or -4 won still gives 1.
TEST_F(LevelFinished_BMTest, AQuestCreditsItsReputationOnceAndAtLeastOnePoint) {
    struct Case {
        int points;
        bool success;
        int gained;
    } cases[] = {{5, false, 1}, {1, false, 1}, {0, true, 1}, {7, true, 7}, {9, false, 3}, {-4, true, 1}};
    // Its address is put in a global, so the quest has to live as long as the levels below that
    // read it.
    QuestParameters quest;
    Globals_BM::actualGameMode = GAME_MODE::QUEST;
    Globals_BM::actualQuest = &quest;
    // Reputation is never reset between cases, so the running total goes 1, 2, 3, 10, 13, 14 and
    // would show a missed or doubled credit in any later case.
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + (c.success ? " won" : " lost"));
        quest.ReputationGained = c.points;
        PlayLevel({});
        Finish(c.success);
        total += c.gained;
        EXPECT_EQ(loot->ReputationGained(), c.gained);
        EXPECT_EQ(Globals::GameStats->ReputationPoints, total);
        // The default of -1 cannot be mistaken for a saved total, so a missing key fails the
        // check.
        EXPECT_EQ(store.GetInt("ReputationPoints", -1), total) << "saved";
        // Nothing was gathered: the window shows the reputation line alone, without an offer.
        EXPECT_TRUE(window->IsShown());
        // An empty level would normally skip the window, and the reputation line alone is what
        // keeps it open here.
        EXPECT_EQ(loot->lootedItemsCount, 0);
        EXPECT_EQ(loot->StatisticsDesc->text, "Reputation_gained!");
        EXPECT_EQ(loot->StatisticsValues->text, "+" + std::to_string(c.gained));
        EXPECT_TRUE(loot->StatisticsValues->enabled() && loot->StatisticsIcon->enabled());
        EXPECT_FALSE(offer->offerShown);
        close->Click();
        EXPECT_EQ(Globals::GameStats->ReputationPoints, total) << "closing adds nothing";
    }
    EXPECT_EQ(returns, static_cast<int>(std::size(cases)));

    // The story gives no reputation and hides the line.
    Globals_BM::actualGameMode = GAME_MODE::MAIN_STORY;
    // One ore gives the window something to list. With nothing gathered and no reputation the
    // window would be skipped, and the hidden line would not be tested on an open one.
    PlayLevel({{ore, 1, false}});
    Finish(true);
    EXPECT_FALSE(loot->HasReputationLine());
    EXPECT_FALSE(loot->StatisticsDesc->enabled() || loot->StatisticsValues->enabled() || loot->StatisticsIcon->enabled());
    EXPECT_EQ(Globals::GameStats->ReputationPoints, total);
}

TEST_F(LevelFinished_BMTest, AWindowWithLootListsItClosesOnceAndCreditsEveryHeldEntryOnce) {
    // Sent before the level starts, so the two potions are credited at once. The one drunk in the
    // level is then taken from them, leaving 1.
    Send(potion, 2);
    // One entry of each sort: two gains, one debit and one of zero quantity. Only the two gains
    // may count as loot, yet the debit must still reach the holdings on close.
    PlayLevel({{gold, 10, false}, {jewel, 4, false}, {potion, 1, true}, {ore, 0, false}});
    ASSERT_EQ(HeldOf(potion), -1) << "the drunk potion is held as a debit";
    // Called without the frames of Finish, so the checks up to the next RunFrames see the window
    // open with its items still sliding.
    loot->LevelFinishedShow(false);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->TitleText->text, "Loot!");
    EXPECT_EQ(loot->lootedItemsCount, 2);
    EXPECT_EQ(ListedTexts(), (std::vector<std::string>{"Gold 10", "Jewel 4"})) << "only gains are listed, in order";
    EXPECT_EQ(list->SlotIndex, 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"show"}));
    EXPECT_FALSE(offer->offerShown) << "the offer waits for the items to slide in";
    engine.RunFrames(30);
    EXPECT_EQ(move->rt->anchoredPosition.y, 0.0f);
    // The second sound belongs to the panel's arrival, so it follows the first only after the
    // slide and is not played twice.
    EXPECT_EQ(sounds, (std::vector<std::string>{"show", "lootShown"}));
    EXPECT_TRUE(offer->offerShown);
    EXPECT_EQ(offer->lastShowDelay, 0.35f);
    EXPECT_EQ(gold->Holding(), 0) << "nothing is credited while the window is up";

    // Four ways to close, one after the other. The first click credits the loot and the rest must
    // find nothing left to do, or gold would exceed 10 and the potion would drop below 1.
    close->Click();
    close->Click();
    loot->Hide();
    window->Hide();  // the hooks run a second time
    engine.RunFrames(10);
    EXPECT_EQ(gold->Holding(), 10);
    EXPECT_EQ(jewel->Holding(), 4);
    EXPECT_EQ(potion->Holding(), 1) << "the debit is applied once";
    EXPECT_EQ(ore->Holding(), 0);
    EXPECT_EQ(store.GetInt("Currencies_001", -1), 10);
    // The return event is guarded like the credit, so repeated closing leaves the menu once.
    EXPECT_EQ(returns, 1);
}

TEST_F(LevelFinished_BMTest, ALevelWithNothingListedSkipsTheWindowButStillAppliesItsDebits) {
    Send(potion, 2);
    // Neither entry can be listed, a debit and a zero, so the item count is 0 and no window is
    // needed.
    PlayLevel({{potion, 1, true}, {gold, 0, false}});
    // The quantity is above zero, so counting by quantity alone would open the window for it. Both
    // the count and the credit have to check for the item first.
    statistics->CollectedValuables.emplace_back(nullptr, 5);  // an entry without an item
    loot->LevelFinishedShow(true);
    // Checked before any frame runs: skipping the window credits the loot and raises the return
    // event within the same call.
    EXPECT_EQ(returns, 1) << "straight back to the menu";
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(offer->offerShown);
    EXPECT_EQ(potion->Holding(), 1) << "the drunk potion is debited, not forgotten";
    EXPECT_EQ(gold->Holding(), 0);

    // Time passing and late calls to each closing step must not credit the debit again or return
    // twice.
    engine.RunFrames(30);
    loot->Hide();
    loot->BeforeHide();
    loot->AfterFinishedDialogHide();
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(potion->Holding(), 1);

    // A loot window set up without its window still credits and goes back.
    loot->MenuWindow = nullptr;
    // PlayLevel starts a fresh level, so its loot may be credited even though the previous one is
    // already settled.
    PlayLevel({{gold, 3, false}});
    loot->LevelFinishedShow(true);
    EXPECT_EQ(gold->Holding(), 3);
    EXPECT_EQ(returns, 2);
}

// What the bonus does depends on the kind of item: 6 ore becomes 12, 4 jewels stay 4, and gold
// gets the chest's 25 on top of its 10 instead of doubling to 20. The debit of one potion stays
// -1.
TEST_F(LevelFinished_BMTest, DoubleLootDoublesGainsOnceGivesProductsNothingAndCurrenciesTheTutorialChest) {
    struct Case {
        const char* what;
        std::vector<ProcessedIndexedItem> chestItems;
        int gold;
    } cases[] = {
        {"tutorial chest of 25", {ProcessedIndexedItem(gold, 25)}, 35},
        {"empty tutorial chest", {}, 10},
    };
    // Enough stock for one potion to be debited in each case without running out.
    Send(potion, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaced before the level, so the second case meets a chest that is present but empty
        // and the gold stays at 10.
        chest->ProcessedItems = c.chestItems;
        // Holdings carry over from case to case, so later checks compare differences rather than
        // totals.
        const int goldBefore = gold->Holding(), jewelBefore = jewel->Holding(), oreBefore = ore->Holding();
        const int potionBefore = potion->Holding();
        // Clears the memory of the offer taken in the previous case, since otherwise the interval
        // could hold the next offer back.
        loot->doubleLootAdShownCount = 0;
        PlayLevel({{gold, 10, false}, {jewel, 4, false}, {ore, 6, false}, {potion, 1, true}});
        Finish(true);
        ASSERT_TRUE(offer->offerShown);
        offer->AdSuccessfullyShown();
        // Must change nothing: applied twice, the ore would reach 24 and the gold 60.
        offer->AdSuccessfullyShown();  // the advert reports twice
        EXPECT_FALSE(offer->offerShown);
        EXPECT_EQ(HeldOf(gold), c.gold);
        EXPECT_EQ(HeldOf(jewel), 4);
        EXPECT_EQ(HeldOf(ore), 12);
        EXPECT_EQ(HeldOf(potion), -1) << "a debit is never doubled";
        // The list is rebuilt from the new quantities while the window is up, so the player sees
        // what closing will credit.
        EXPECT_EQ(ListedTexts(), (std::vector<std::string>{"Gold " + std::to_string(c.gold), "Jewel 4", "Ore 12"}));
        close->Click();
        // By now the loot has been paid out, so this late report may raise neither the held
        // entries nor the holdings.
        offer->AdSuccessfullyShown();  // after the loot is credited
        EXPECT_EQ(gold->Holding() - goldBefore, c.gold);
        EXPECT_EQ(jewel->Holding() - jewelBefore, 4);
        EXPECT_EQ(ore->Holding() - oreBefore, 12);
        EXPECT_EQ(potion->Holding() - potionBefore, -1);
    }
    loot->ChestTutorial = nullptr;
    PlayLevel({{gold, 3, false}});
    Finish(true);
    // Called on the loot window itself, so the result does not depend on whether the interval
    // allows an offer at this point.
    loot->AdSuccessfullyShown();
    EXPECT_EQ(HeldOf(gold), 3) << "without a tutorial chest a currency gets no bonus";
}

// With an interval of 3, taking the offer in the first window silences the next two and it returns
// in the fourth. It is not taken there, so it is still up in the fifth. An interval of 0 never
// holds it back, and a negative one ends it after the first time.
TEST_F(LevelFinished_BMTest, TheDoubleLootOfferReturnsAfterTheIntervalOfWindows) {
    struct Case {
        int interval;
        std::vector<bool> offered;  // five windows in a row; the first offer is taken
    } cases[] = {
        {3, {true, false, false, true, true}},
        {0, {true, true, true, true, true}},
        {-1, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval));
        GlobalParameters::DoubleLootAdsInterval = c.interval;
        // Each case starts as if no advert had been watched, so the first window offers it
        // whatever the interval is.
        loot->doubleLootAdShownCount = 0;
        std::vector<bool> offered;
        for (std::size_t w = 0; w < c.offered.size(); ++w) {
            // One ore is a gain, so every window really opens and counts towards the interval.
            PlayLevel({{ore, 1, false}});
            Finish(true);
            // Read before the advert is reported and the window closed, since taking the offer
            // clears the flag.
            offered.push_back(offer->offerShown);
            // Only the first offer is taken. Closing a later window without it must not start the
            // interval again.
            if (w == 0) offer->AdSuccessfullyShown();
            close->Click();
        }
        EXPECT_EQ(offered, c.offered);
    }
}

// The level's experience by the balance's coefficients (first play 4.5 and 12, replay 7 and
// 18): every hero of the party earns the party's share plus his own, the unspent experience
// grows by their sum and is saved, each row shows its hero's number, and the same level is
// never credited twice. A hero outside the party earns nothing, though he has tallies. Once
// there is experience to spend, a stat row that experience controls can be used.
TEST_F(LevelFinished_BMTest, TheHeroRowsShowTheExperienceCreditedAndTheirSumIsWhatTheHeroesGained) {
    GlobalParameters::CollectiveExperienceCoefNormal = 4.5f;
    GlobalParameters::HeroExperienceCoefNormal = 12;
    GlobalParameters::CollectiveExperienceCoefReplaying = 7;
    GlobalParameters::HeroExperienceCoefReplaying = 18;
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Experience_short", "XP");
    engine::Scene& scene = *engine.scenes().GetSceneByBuildIndex(0);
    auto* party = engine::AssetRegistry::Instance().Create<CharactersRuntimeSet_BM>("ActivePlayers");
    // The numbers 1 and 3 leave a gap, so a tally has to be found by the hero's number and not by
    // his place in the party. Hero 3 reads the third entry, although he is second here.
    for (int number : {1, 3}) {
        auto* hero = scene.CreateObject("hero" + std::to_string(number))->AddComponent<Character_BM>();
        hero->index = number;
        party->Collection.push_back(hero);
    }
    loot->ActivePlayers = party;
    std::vector<engine::Text*> texts;
    // One row more than there are heroes, to show that a row without a hero is hidden.
    for (int i = 0; i < 3; ++i) {
        auto* row = scene.CreateObject("row")->AddComponent<HeroLevelFinishStatistics>();
        // emplace_back returns the stored element, so the row and the list of texts get the same
        // pointer.
        row->ExpText = texts.emplace_back(scene.CreateObject("exp")->AddComponent<engine::Text>());
        loot->HeroStatistics.push_back(row);
    }
    auto* stat = scene.CreateObject("stat")->AddComponent<PlayerMenuStat_BM>();
    stat->MainButton = scene.CreateObject("raise")->AddComponent<engine::Button>();
    // Only the last flag differs between calls, so a change in the button comes from the flag or
    // from the experience held at that moment.
    auto statUsable = [&](bool controlledByExp) {
        stat->Refresh(nullptr, "Level", 1, 0, 19, nullptr, nullptr, controlledByExp, {1, 1, 1, 1});
        return stat->MainButton->interactable;
    };
    EXPECT_FALSE(statUsable(true)) << "no experience to spend yet";

    struct Case {
        bool replaying;
        bool withLoot;  // without loot the window is skipped, the experience is still credited
        // Each hero's gain is written as the party's share plus his own. The share goes to every
        // hero in full and is not divided, so the first play credits 7 + 3 = 10 and the replay 4 +
        // 2 = 6.
        int collective, hero1, hero3;
    } cases[] = {
        // 14 defeated: 3.11 -> 3 | 2.0 -> 2; hero 1: 30 + 12 blows = 42: 3.5 -> 4 (to even) |
        // 2.33 -> 2; hero 3: 6 blows: 0.5 -> 0 (to even) | 0.33 -> 0.
        {false, true, 3, 3 + 4, 3 + 0},
        {true, false, 2, 2 + 2, 2 + 0},
    };
    GameStats& stats = *Globals::GameStats;
    // Starting above zero shows that experience is added to what was there. It goes from 5 to 15
    // and then to 21.
    stats.ExperiencePoints = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replaying ? "replay" : "first play");
        Globals_BM::ReplayingLocation = c.replaying;
        if (c.withLoot)
            PlayLevel({{gold, 3, false}});
        else
            PlayLevel({});
        // Filled in after PlayLevel, whose Reset would clear them. The middle hero's 24 blows
        // belong to nobody in the party and must not appear in any row, while his 3 defeated
        // enemies still count towards the party's 14.
        statistics->TotalHitEnemies = {30, 24, 6};
        statistics->TotalHitPlayers = {12, 0, 0};
        statistics->EnemiesDefeated = {9, 3, 2};
        const int was = stats.ExperiencePoints;
        const int returnsBefore = returns;
        Finish(true);
        EXPECT_EQ(window->IsShown(), c.withLoot);
        // With loot the window is still open, so the return comes only on closing. Without loot it
        // has already happened inside Finish.
        EXPECT_EQ(returns, returnsBefore + (c.withLoot ? 0 : 1));
        EXPECT_EQ(statistics->Experience.collective, c.collective);
        EXPECT_EQ(texts[0]->text, "XP +" + std::to_string(c.hero1));
        EXPECT_EQ(texts[1]->text, "XP +" + std::to_string(c.hero3));
        EXPECT_FALSE(texts[2]->enabled()) << "the row beyond the party is hidden";
        // Adds up the numbers as the player reads them, so "XP +7" counts as 7. Hidden rows are
        // left out, since they stand for no hero and their text need not hold a number for stoi to
        // read.
        int shown = 0;
        for (engine::Text* text : texts)
            if (text->enabled()) shown += std::stoi(text->text.substr(text->text.find('+') + 1));
        EXPECT_EQ(stats.ExperiencePoints - was, shown) << "the rows add up to what was credited";
        EXPECT_EQ(stats.ExperiencePoints, was + c.hero1 + c.hero3);
        EXPECT_EQ(store.GetInt("ExperiencePoints", -1), stats.ExperiencePoints) << "saved";

        // A second credit of the same level, or the window's own, adds nothing.
        EXPECT_FALSE(LevelExperience::Credit(*statistics, party));
        loot->RefreshHeroRows();
        EXPECT_EQ(stats.ExperiencePoints, was + c.hero1 + c.hero3);
        if (window->IsShown()) {
            // Runs the button's first handler directly, which is the loot window's Hide as wired
            // in SetUp. The frames after it let the window finish closing before the next level.
            close->onClick.front()();
            engine.RunFrames(30);
        }
    }
    // The same call was refused before the levels, so the experience credited since then is what
    // unlocks the button.
    EXPECT_TRUE(statUsable(true)) << "experience to spend";
    EXPECT_FALSE(statUsable(false)) << "a row that experience does not control";
}

}  // namespace
