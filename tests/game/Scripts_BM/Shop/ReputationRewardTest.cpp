// The reputation chest: a claim spends the threshold and pays out the bundle drawn at the
// tap, item by item over short waits, even when the shop draws a new bundle meanwhile.

#include <gtest/gtest.h>

#include <map>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "support/SceneTest.h"

namespace {

// Sets up a reputation chest in a scene with three currencies and listeners on the three events a
// claim can raise. The tests set the points and the threshold, tap the chest, run frames and then
// read credited, said and claimCount.
class ReputationRewardTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LoadSaveTools::SetStore(&store);
        Globals::GameStatsOrCreate().LoadAll();
        currencies.Collection = {&gold, &gems, &plasticium};
        collections.CurrenciesCollection = &currencies;
        Globals::Config_collections = &collections;
        events.ItemRewardEvent = &itemReward;
        events.GlobalMessageEvent = &message;
        itemReward.RegisterListener(&credits);
        // Credits for the same item are added up, so the size of the map tells how many different
        // items were paid and each value how much of it in all.
        credits.AddListener([this](ProcessedIndexedItem* item, int, bool consumed) {
            EXPECT_FALSE(consumed);
            credited[item->IndexedItem] += item->Quantity;
        });
        message.RegisterListener(&messages);
        messages.AddListener([this](const std::string& text, ProcessedIndexedItem*) { said.push_back(text); });
        Globals::Config_events = &events;
        // The scene holds the chest, and the fixture keeps a plain pointer that is good only while
        // the scene lives.
        chest = scene->CreateObject("chest")->AddComponent<ReputationReward>();
        chest->RewardClaimed = &claimed;
        claimed.RegisterListener(&claims);
        claims.AddListener([this] { ++claimCount; });
        RewardGenerator::Initialize();
        GlobalParameters::Initialize(Calculations{});  // the balance asset's own values
    }

    engine::MemoryPreferences store;
    IndexedItem gold, gems, plasticium;
    IndexedItemCollection currencies;
    Config_collections collections;
    Config_events events;
    ProcessedIndexedItemEvent itemReward;
    ProcessedIndexedItemResponseList credits;
    GlobalMessageEvent message;
    GlobalMessageResponseList messages;
    GameEvent claimed;
    GameResponseList claims;
    ReputationReward* chest = nullptr;
    std::map<IndexedItem*, int> credited;
    std::vector<std::string> said;
    int claimCount = 0;
};

// The renewal in the middle of the claim asks for amounts of about 500, far above anything the
// chest pays, so a quantity taken from the wrong bundle would break the upper bounds at the end.
TEST_F(ReputationRewardTest, AClaimPaysTheBundleOfTheTapEvenWhenTheShopDrawsANewOneMeanwhile) {
    GameStats& stats = *Globals::GameStats;
    stats.ReputationPoints = 30;
    stats.ReputationNeededForChest = 25;
    // The tap takes the old threshold from the points, 30 - 25 = 5, and draws a new threshold from
    // the minimum up to but not including the maximum.
    chest->RewardTapped();
    EXPECT_EQ(stats.ReputationPoints, 5) << "the surplus carries over";
    EXPECT_GE(stats.ReputationNeededForChest, GlobalParameters::ReputationNeededForChestMin);
    EXPECT_LT(stats.ReputationNeededForChest, GlobalParameters::ReputationNeededForChestMax);
    // No frame has run yet, so the credits cannot depend on the waits between the items.
    EXPECT_EQ(credited.size(), 3u) << "the whole bundle is credited at the tap; the flights only show it";

    // A shop renewal between two credits replaces the shared list with a bundle of its own.
    RewardGenerator::GenerateReward(0, 1, 4, 0, 1, 3, 500, 501, 500, 501, 500, 501);
    // Runs the claim to its end while the shared list already holds the other bundle.
    engine.RunFrames(120);
    // The size is checked before the lookups below, since operator[] would add a missing item with
    // 0 and hide that it was never paid.
    ASSERT_EQ(credited.size(), 3u);
    EXPECT_GE(credited[&gold], 6);
    EXPECT_LE(credited[&gold], 11);
    EXPECT_GE(credited[&gems], 9);
    EXPECT_LE(credited[&gems], 15);
    EXPECT_GE(credited[&plasticium], 7);
    EXPECT_LE(credited[&plasticium], 12);
    EXPECT_EQ(claimCount, 1) << "with no airship to fly to, every item counts as arrived";
}

// A tap is refused while a claim runs, even with points to spare, and is accepted again once the
// claim has ended.
TEST_F(ReputationRewardTest, ASecondTapWhileAClaimRunsPaysNothingMore) {
    GameStats& stats = *Globals::GameStats;
    stats.ReputationPoints = 200;  // enough for two chests, whatever the next threshold
    stats.ReputationNeededForChest = 25;
    chest->RewardTapped();
    // A full copy taken right after the first tap: a single extra unit of any currency makes the
    // later comparison fail.
    const std::map<IndexedItem*, int> once = credited;
    const int thresholdAfterOne = stats.ReputationNeededForChest;
    // Tapped once more before any frame has run and again after 30 frames, so both the start and
    // the middle of the claim are covered.
    chest->RewardTapped();
    engine.RunFrames(30);
    chest->RewardTapped();
    EXPECT_EQ(credited, once);
    // Only one threshold has been spent, 200 - 25 = 175. The unchanged threshold below shows that
    // a refused tap does not draw a new one either.
    EXPECT_EQ(stats.ReputationPoints, 175);
    EXPECT_EQ(stats.ReputationNeededForChest, thresholdAfterOne);

    engine.RunFrames(120);  // the claim has ended: the surplus may open the chest again
    chest->RewardTapped();
    // The second chest costs the threshold drawn by the first claim, not the 25 the test began
    // with.
    EXPECT_EQ(stats.ReputationPoints, 175 - thresholdAfterOne);
    EXPECT_GT(credited[&gold], once.at(&gold));
}

// With 24 points against 25 the tap falls one short: it sends one message and leaves the points,
// the threshold and the credits as they were.
TEST_F(ReputationRewardTest, ATapWithTooFewPointsOnlySaysSo) {
    GameStats& stats = *Globals::GameStats;
    stats.ReputationPoints = 24;
    stats.ReputationNeededForChest = 25;
    chest->RewardTapped();
    // The frames give a claim started by mistake the time to pay or to announce itself before the
    // checks.
    engine.RunFrames(120);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(credited.empty());
    EXPECT_EQ(stats.ReputationPoints, 24);
    EXPECT_EQ(stats.ReputationNeededForChest, 25);
    EXPECT_EQ(claimCount, 0);
}

// Follows a claim with everything the flights need: a camera, a collector to fly to and a pool of
// icons. Payment comes at the tap, the announcement only after the last landing.
TEST_F(ReputationRewardTest, TheItemsFlyToTheAirshipAndTheClaimIsAnnouncedOnceTheLastHasLanded) {
    // The open chest sparkles; a shut one does not.
    chest->ChestOpenPS = scene->CreateObject("sparkles")->AddComponent<engine::ParticleEffect>();
    GameStats& stats = *Globals::GameStats;
    stats.ReputationPoints = 30;
    stats.ReputationNeededForChest = 25;
    // 30 points cover the threshold of 25, so the refresh starts the effect.
    chest->RefreshStatus();
    EXPECT_TRUE(chest->ChestOpenPS->IsPlaying());

    // A camera, an airship with its collector, and the pool of flying items.
    Globals::GameCamera = scene->CreateObject("camera")->AddComponent<engine::Camera>();
    engine::GameObject* vesselObject = scene->CreateObject("vessel");
    vesselObject->transform().SetPosition({3, 2, 0});
    auto* vessel = vesselObject->AddComponent<AirshipVessel>();
    vessel->Collectors.push_back(vesselObject->AddComponent<Collector>());
    Airship_BM airship;
    airship.actualInstance = vessel;
    // The global points to a local object, so it has to be cleared before this test returns.
    Globals_BM::actualAirship = &airship;
    engine::GameObject* icon = scene->CreateObject("icon", &chest->transform());
    icon->AddComponent<engine::RectTransform>();
    auto* move = icon->AddComponent<MoveToFactory_BM>();
    move->SpriteRenderer = icon->AddComponent<engine::Image>();
    // The template is switched off, and the test counts flights through the pool rather than
    // through this icon.
    icon->SetActive(false);
    auto* pool = engine::AssetRegistry::Instance().Create<MoveToFactoryPool_BM>("TestChestFlights");
    pool->Template = icon;
    // Nothing is made in advance, so the three flights counted below have to be made as they are
    // asked for.
    pool->HowManyInit = 0;
    pool->Root = &chest->transform();
    chest->ClaimingReplenishRewardsPool = pool;

    chest->RewardTapped();
    EXPECT_EQ(credited.size(), 3u) << "paid at the tap";
    // Long enough for the third flight to start, two gaps of 0.075 s or 0.15 s after the first,
    // and too short for any of them to land. That is why three are in use at once.
    engine.RunFrames(12);
    EXPECT_EQ(pool->InUse(), 3) << "one flight per item, started 0.075 s apart";
    EXPECT_EQ(claimCount, 0) << "announced only once every item has landed";
    engine.RunFrames(120);
    EXPECT_EQ(pool->InUse(), 0) << "the landed items are back in the pool";
    // Three landings lead to one announcement, not one for each item.
    EXPECT_EQ(claimCount, 1);
    EXPECT_FALSE(chest->ChestOpenPS->IsPlaying()) << "5 points left: the chest is shut again";
    chest->ClaimingReplenishRewardsPool = nullptr;  // the pool is an asset: it goes before the scene
    // The airship and its vessel are about to go, so the global must not keep pointing to them.
    Globals_BM::actualAirship = nullptr;
    Globals::GameCamera = nullptr;
}

}  // namespace
