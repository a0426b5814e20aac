// A factory's production on the wall clock: the start and its price, the chained finish
// times of the queue, storage and claiming, a restart on the same store and clock jumps.

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Log.h"
#include "FactoryFixture.h"

namespace {

// The arithmetic in these tests rests on a lantern taking 240 seconds and on room for two units
// both in production and in storage, unless a test raises the capacities.
class FactoryProductionTest : public FactoryFixture {
protected:
    // Enough for `units` lanterns: 2 ore and 3 plastics each.
    void GiveForLanterns(int units) {
        Give(ore, 2 * units);
        Give(bag, 3 * units);
    }
};

TEST_F(FactoryProductionTest, AStartTakesThePlasticsInEfficiencyAndListOrderAndTheResourcesForEveryUnit) {
    // The stacks are given in the reverse of the expected order, so the order of receipt cannot
    // explain the result. The price of 6 plastics is met by 2 from the first bag stack and 4 from
    // the second, leaving the cups untouched.
    Give(ore, 10);
    Give(cup, 5);     // the second accepted kind
    Give(bag2, 4);    // the first kind, second in the plastics list
    Give(bag, 2);     // the first kind, first in the list
    ASSERT_TRUE(Produce(lantern, 1, 2));  // 2 units: 4 ore and 6 plastics
    EXPECT_EQ(ore->Holding(), 6);
    EXPECT_EQ(bag->Holding(), 0) << "the first stack gives all it has";
    EXPECT_EQ(bag2->Holding(), 0);
    EXPECT_EQ(cup->Holding(), 5) << "the first kind covered the price";
    EXPECT_EQ(Queued(), 2);
    EXPECT_EQ(factory->InProduction()->GetActiveItemsCount(), 2) << "one entry per unit";
    // This is the time to the head's finish, 240 seconds, not the 480 the whole queue needs.
    EXPECT_DOUBLE_EQ(Remaining(), 240.0);
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::OPERATING);
    EXPECT_TRUE(check->CheckRunning());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Lantern"), std::string::npos);
}

TEST_F(FactoryProductionTest, WhatCannotBePaidForEveryQueuedUnitIsRefusedWithNothingTaken) {
    // The units ordered are quantity times multiplier, and each case falls short in one respect.
    // The first needs 6 plastics and has 5, the second needs 4 ore and has 3, and the third can
    // pay for 3 units but has capacity for 2.
    struct Case {
        const char* what;
        int ore, bags, quantity, multiplier;
        const char* key;
    } cases[] = {
        {"plastics for one unit, not for two", 4, 5, 1, 2, "No_plastic_resources"},
        {"ore for one unit, not for two", 3, 6, 2, 1, "No_resources"},
        {"beyond the production capacity", 6, 9, 3, 1, "No_production_capacity"},
    };
    for (const Case& c : cases) {
        Start();
        // Holdings carry over from the previous case, so the difference is given and may be
        // negative: the second case starts with 3 - 4 = -1 ore.
        Give(ore, c.ore - ore->Holding());
        Give(bag, c.bags - bag->Holding());
        std::string key;
        // The check takes the total number of units, whereas Produce takes quantity and multiplier
        // separately. Both have to reach the same refusal.
        EXPECT_FALSE(lantern->CanBeProduced(c.quantity * c.multiplier, key)) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
        EXPECT_FALSE(Produce(lantern, c.quantity, c.multiplier)) << c.what;
        EXPECT_EQ(ore->Holding(), c.ore) << c.what;
        EXPECT_EQ(bag->Holding(), c.bags) << c.what;
        EXPECT_EQ(Queued(), 0) << c.what;
    }
}

TEST_F(FactoryProductionTest, APaymentTheRewardHandlerRefusesQueuesNothingAndGivesBackWhatWasTaken) {
    GiveForLanterns(1);
    plans->Unlock(false);
    // The handler takes the plastics, then refuses the ore (as inside a level it holds debits).
    int seen = 0;
    ProcessedIndexedItemResponseList refuseOre;
    // The fixture's own handler is switched off so that the listener below is the one that moves
    // goods; otherwise it would carry out the refused ore debit.
    refuseRewards = true;
    refuseOre.AddListener([&](ProcessedIndexedItem* item, int multiplier, bool consumed) {
        ++seen;
        // Only debits of ore are dropped. Credits still pass, ore included, so that the return of
        // what was taken can arrive.
        if (item->IndexedItem != ore || !consumed) valuables.ValuableCollected(item, multiplier, consumed);
    });
    events->ItemRewardEvent->RegisterListener(&refuseOre);

    EXPECT_FALSE(Produce(lantern, 1));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(bag->Holding(), 3) << "the plastics taken are given back";
    EXPECT_EQ(ore->Holding(), 2);
    // At least three events: the plastics debit, the ore debit and the credit that gives the
    // plastics back.
    EXPECT_GT(seen, 2);

    // Decoding costs ore too, so the same listener blocks it, this time checking that the recipe's
    // status is not changed ahead of the payment.
    EXPECT_FALSE(Produce(plans, 1));
    EXPECT_EQ(plans->Status(), Blueprint::StatusUnlocked) << "a refused recipe is not marked as decoding";
    EXPECT_EQ(Queued(), 0);
    // The listener captures locals by reference and must be gone before they go out of scope.
    events->ItemRewardEvent->UnregisterListener(&refuseOre);
}

TEST_F(FactoryProductionTest, InsideALevelNothingIsBoughtAndNoDebitIsLeftHeldForTheLevelsEnd) {
    GiveForLanterns(1);
    auto* statistics = engine::AssetRegistry::Instance().Create<InGameStatistics_BM>("InGameStatistics");
    valuables.InGameStatistics = statistics;
    // While the statistics are active, debits are collected for the end of the level instead of
    // being applied, so a purchase cannot confirm that it was paid.
    statistics->SetIsActive(true);
    EXPECT_FALSE(Produce(lantern, 1));
    EXPECT_EQ(Queued(), 0);
    // An entry may remain in the list as long as it has no item or a quantity of 0; anything else
    // would be charged when the level ends, for goods that were never queued.
    for (const ProcessedIndexedItem& held : statistics->CollectedValuables)
        EXPECT_TRUE(!held.IndexedItem || held.Quantity == 0) << held.IndexedItem->name() << " is held";
    statistics->SetIsActive(false);
    // The same goods now pay for the lantern, which also shows that the refused attempt took
    // nothing.
    EXPECT_TRUE(Produce(lantern, 1));
}

TEST_F(FactoryProductionTest, AnItemThatTakesNoTimeIsCreditedAtOnceForEveryUnit) {
    Give(ore, 5);
    // Each pellet costs one ore: 5 - 2 = 3 remain. The goods go straight to the player's holdings,
    // passing neither the queue nor the storage.
    ASSERT_TRUE(Produce(pellet, 1, 2));
    EXPECT_EQ(pellet->Holding(), 2);
    EXPECT_EQ(ore->Holding(), 3);
    EXPECT_EQ(Queued(), 0);
    EXPECT_TRUE(messages.empty()) << "no start message for an instant item";
}

TEST_F(FactoryProductionTest, TheQueueFinishesInAChainWithinTheStorageRoomAndPausesWhenStorageIsFull) {
    // The capacity takes effect through Start; with room for two, the order of three would be
    // refused.
    productionCapacity = 3;
    Start();
    GiveForLanterns(3);
    ASSERT_TRUE(Produce(lantern, 3));
    const DateTime started = DateTime::Now();
    // Finish times: T, T + 240, T + 480 with T = start + 240.
    Advance(240 + 239);
    // At 479 seconds the first lantern has been due since 240, while the second is due at 480, one
    // second away.
    check->EvaluateProduction();
    EXPECT_EQ(Stored(), 1) << "the first only";
    EXPECT_EQ(Queued(), 2);
    // The stored finish time always belongs to the head, so moving the first unit out advances it
    // by one production time to 480.
    EXPECT_DOUBLE_EQ(factory->ActualFinishTime().SecondsSince(started), 480.0);
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::OPERATING);

    // Long after the whole queue: the second fits (1 + 1 < 2 fails only after it), so one
    // more moves and the third waits with its chained time, already past.
    Advance(3600);
    check->EvaluateProduction();
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Queued(), 1);
    ASSERT_EQ(factory->Finished()->GetActiveItemsCount(), 1) << "finished units of one product share a row";
    // The second unit is merged into the first one's row, summing the times as well: 2 * 240 =
    // 480.
    EXPECT_EQ(factory->Finished()->FactoryItems[0].Quantity, 2);
    EXPECT_EQ(factory->Finished()->FactoryItems[0].ProductionTimeSeconds, 480);
    EXPECT_DOUBLE_EQ(factory->ActualFinishTime().SecondsSince(started), 720.0);
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::PRODUCTION_PAUSED);
    EXPECT_FALSE(check->CheckRunning());

    // Full storage: nothing moves and the stored time stays.
    DateTime unchanged;
    // The third lantern is long overdue, yet a full storage makes the answer false. The chained
    // time must not advance meanwhile, or repeated checks would push it further on.
    EXPECT_FALSE(check->ExistsFinishedProduction(false, unchanged));
    EXPECT_DOUBLE_EQ(factory->ActualFinishTime().SecondsSince(started), 720.0);

    // The claim credits both and the paused head starts again with its whole time.
    factory->ClaimStorage();
    EXPECT_EQ(lantern->Holding(), 2);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Queued(), 1);
    // Time spent paused does not count as production: the head gets 240 seconds from the claim,
    // although its old time of 720 has long passed.
    EXPECT_DOUBLE_EQ(Remaining(), 240.0);
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::OPERATING);
}

TEST_F(FactoryProductionTest, TheTimeReductionShortensEveryEntryAfterTheHead) {
    for (int bonus : {0, 25}) {
        store.DeleteAll();
        Start();
        // This perk is made after Start, so the test links it to the factory, sets its level and
        // calls PerkUpgraded itself.
        FactoryPerk_BM* perk = Perk(1, FACTORY_PERK_TYPE::TIME_REDUCTION, {{bonus, 0}});
        factory->FactoryPerks = {perk};
        Globals::GameStats->FactoryPerks[0].assign(1, bonus > 0 ? 1 : 0);
        factory->PerkUpgraded();
        productionCapacity = 3;
        // Start has already run in this pass, so the capacities are also set directly on the
        // stats.
        stats->ProductionCapacityDefault = 3;
        stats->StorageCapacityDefault = 5;
        GiveForLanterns(3);
        ASSERT_TRUE(Produce(lantern, 3)) << bonus;
        // 240 seconds without the bonus and 180 with 25 percent.
        const double step = 240.0 * (100 - bonus) / 100.0;
        EXPECT_DOUBLE_EQ(Remaining(), step) << "the head starts with the reduced time too";
        const DateTime head = factory->ActualFinishTime();
        // With the bonus this is 361 seconds: past the second finish at 360 and short of the third
        // at 540. The stored time then lies two steps after the first finish, 540 - 180 = 360.
        Advance(step + step + 1);  // past the second, before the third
        check->EvaluateProduction();
        EXPECT_EQ(Stored(), 2) << bonus;
        EXPECT_DOUBLE_EQ(factory->ActualFinishTime().SecondsSince(head), 2 * step) << bonus;
        // Both lists are emptied so that the second pass does not meet two perks with index 1.
        perks.clear();
        factoriesConfig->PerksCollection->Collection.clear();
    }
}

TEST_F(FactoryProductionTest, ARestartInTheMiddleLosesNothingAndTheGoodsArriveOnce) {
    GiveForLanterns(2);
    ASSERT_TRUE(Produce(lantern, 2));
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Items_LENGTH", -1), 2);
    // Kept as text to show later that the stored time really changed while the game was closed.
    const std::string finishAtStart = store.GetString("FactoryFinishTimes_1", "");
    EXPECT_FALSE(finishAtStart.empty());

    Advance(100);
    // The new run reads the queue and finish time from the store; 240 - 100 leaves 140 seconds.
    Start();  // the game is closed and opened again, half-way through the first
    EXPECT_EQ(Queued(), 2);
    EXPECT_DOUBLE_EQ(Remaining(), 140.0);
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::OPERATING);

    Advance(3600);  // closed for an hour
    // Both lanterns were due 480 seconds after the start, so starting up alone has to move them
    // into storage, without a separate evaluation.
    Start();
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Items_LENGTH", -1), 0);
    // Two queue rows have become one finished row with quantity 2, because finished units of one
    // product are grouped.
    EXPECT_EQ(store.GetInt("ItemsFinished_1_Items_LENGTH", -1), 1);
    EXPECT_EQ(store.GetInt("ItemsFinished_1_Quantities_001", -1), 2);
    EXPECT_NE(store.GetString("FactoryFinishTimes_1", ""), finishAtStart) << "the finish time moved on";
    EXPECT_EQ(factory->FactoryState(), FACTORY_STATE::IDLE);

    Start();
    factory->ClaimStorage();
    EXPECT_EQ(lantern->Holding(), 2);
    EXPECT_EQ(store.GetInt("ItemsFinished_1_Items_LENGTH", -1), 0);
    // One more start from the store shows that the claim itself was saved; otherwise the two
    // lanterns would be credited again.
    Start();
    factory->ClaimStorage();
    check->EvaluateProduction();
    EXPECT_EQ(lantern->Holding(), 2) << "claimed once, whatever runs after";
}

// The wall clock jumps a day while two lanterns are queued (the first 100 s in); the game
// runs on, or is restarted, after the jump.
TEST_F(FactoryProductionTest, ClockJumpsOfADayNeitherLoseNorDuplicateGoods) {
    // After a jump back the stored finish lies a day and 140 seconds ahead and has to be cut to at
    // most one production time. Two lanterns then need up to 480 seconds, hence the 481. After a
    // jump forward both are overdue and finish at once.
    const struct Case {
        const char* what;
        long long jump;     // seconds the clock moves
        bool restart;       // the game starts again after the jump
        int stored;         // right after the jump
        long long settle;   // then the clock runs on normally this long
        int claimedAfter;   // lanterns held once everything is claimed
    } cases[] = {
        {"back a day, running", -86400, false, 0, 481, 2},
        {"back a day, restarted", -86400, true, 0, 481, 2},
        {"forward a day, running", 86400, false, 2, 0, 2},
        {"forward a day, restarted", 86400, true, 2, 0, 2},
    };
    for (const Case& c : cases) {
        storageCapacity = 3;
        // A fresh clock and an empty store give each case the same starting point, untouched by
        // the previous jump.
        clock = testsupport::FakeWallClock();
        store.DeleteAll();
        Start();
        GiveForLanterns(2);
        ASSERT_TRUE(Produce(lantern, 2)) << c.what;
        Advance(100);
        clock.Advance(std::chrono::seconds(c.jump));
        if (c.restart) Start();
        // The running check's turns (every 0.3 s), and evaluations from elsewhere between them.
        for (int i = 0; i < 3; ++i) {
            // Sets the accumulated time beyond the check's interval, so that Update does its
            // evaluation now. Doing this three times shows that repeated corrections neither add
            // up nor move goods twice.
            check->t = 1.0f;
            check->Update();
            check->EvaluateProduction();
        }
        EXPECT_EQ(Stored(), c.stored) << c.what;
        if (c.stored < 2) {
            EXPECT_GE(Remaining(), 0.0) << c.what << ": never a negative remaining time";
            EXPECT_LE(Remaining(), 240.0) << c.what << ": at most one production time to wait";
        }
        check->ShowFinishTime();
        EXPECT_NE(check->FinishTimeText.front(), '-') << c.what;
        Advance(static_cast<double>(c.settle));
        for (int i = 0; i < 3; ++i) check->EvaluateProduction();
        factory->ClaimStorage();
        // The second claim finds an empty storage and must credit nothing.
        factory->ClaimStorage();
        EXPECT_EQ(lantern->Holding(), c.claimedAfter) << c.what;
        EXPECT_EQ(Queued() + Stored(), 0) << c.what;
    }
}

TEST_F(FactoryProductionTest, AnEmptyQueueStartsNowEvenWhenTheStoredTimeLiesAhead) {
    // A clock moved back after the last production left the stored time a day ahead.
    factory->UpdateProductionTime(DateTime::Now().AddSeconds(86400));
    GiveForLanterns(1);
    ASSERT_TRUE(Produce(lantern, 1));
    // Chaining onto the stale time would give 86400 + 240 = 86640 seconds.
    EXPECT_DOUBLE_EQ(Remaining(), 240.0);
}

TEST_F(FactoryProductionTest, StartingBehindARunningQueueKeepsItsFinishTime) {
    GiveForLanterns(2);
    ASSERT_TRUE(Produce(lantern, 1));
    Advance(60);
    // The second order joins behind a head that has run for 60 seconds. Its 240 - 60 = 180 must
    // stay; restarting it would show 240.
    ASSERT_TRUE(Produce(lantern, 1));
    EXPECT_DOUBLE_EQ(Remaining(), 180.0);
}

TEST_F(FactoryProductionTest, SavesFromBeforeTheFactoriesUnlockTheFactoriesWhoseLocationIsFinished) {
    auto& r = engine::AssetRegistry::Instance();
    auto* encounters = r.Create<Config_encounters_BM>("Config_encounters_BM");
    // Finishing the location with index 3 is what opens factory 1.
    encounters->Factory_1 = 3;
    Globals_BM::Config_encounters_BM = encounters;
    auto* story = r.Create<IndexedItemCollection>("Story");
    story->Index = 1;
    for (int i = 1; i <= 4; ++i) {
        auto* location = r.Create<Location_BM>("Location" + std::to_string(i));
        location->Index = i;
        story->Collection.push_back(location);
    }
    collections->LocationsCollections = {story};

    // The stored number is the last finished location: 2 lies before the gate at 3, while 3 and 4
    // have reached or passed it.
    for (auto [finished, unlocked] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{4, 1}}) {
        store.DeleteAll();
        store.SetInt("FinishedLocations_LENGTH", 1);
        store.SetInt("FinishedLocations_001", finished);
        // Started without unlocking the factory, so that an unlocked state can only come from
        // UnlockFinishedGates. The store is filled beforehand because Start reads it.
        Start(false);
        FactoriesManager_BM::UnlockFinishedGates();
        EXPECT_EQ(factory->Unlocked(), unlocked == 1) << finished;
        EXPECT_EQ(store.GetInt("FactoriesLevels_001", 0), unlocked) << finished;
    }
}

TEST_F(FactoryProductionTest, AStoredFinishedEntryWhoseItemIsGoneIsSkippedNotCreditedAsNothing) {
    FactoryItemsList_BM* storage = factory->Finished();
    storage->AddItem(true, lantern, 1, 1, 2, 480);
    FactoryProductionItem_BM ghost(true, lantern, 1, 1, 1, 240);
    // No item has index 42. The entry was built from a real lantern, so the claim has to look the
    // item up by its index to notice that it is missing.
    ghost.IndexedItemIndex = 42;
    storage->AddEntry(ghost);
    engine::LogCapture log;
    factory->ClaimStorage();
    // Only the valid row's 2 units are credited; counting the broken row as a lantern would give
    // 3.
    EXPECT_EQ(lantern->Holding(), 2);
    EXPECT_TRUE(log.Contains("does not exist"));
}

TEST_F(FactoryProductionTest, ARecipeIsMarkedAsDecodingOnlyWhenPaidAndIsDecodedWhenClaimed) {
    Give(ore, 2);
    EXPECT_FALSE(Produce(plans, 1)) << "a recipe never received cannot be decoded";
    plans->Unlock(false);
    std::string key;
    EXPECT_TRUE(plans->CanBeDecoded(key));
    EXPECT_EQ(key, "Produce");
    // Two units would be affordable with 2 ore, so the refusal comes from the recipe and not from
    // the price.
    EXPECT_FALSE(Produce(plans, 2)) << "a single-use recipe is decoded once";
    ASSERT_TRUE(Produce(plans, 1));
    EXPECT_EQ(plans->Status(), Blueprint::StatusBeingDecoded);
    EXPECT_FALSE(Produce(plans, 1)) << "not twice while it decodes";
    // One decoding took 1 of the 2 ore, and the refused repeats took none.
    EXPECT_EQ(ore->Holding(), 1);
    Advance(101);
    // The evaluation moves the finished recipe into storage, where the claim then finds it;
    // without it the claim could come up empty.
    check->EvaluateProduction();
    factory->ClaimStorage();
    EXPECT_EQ(plans->Status(), Blueprint::StatusDecoded);
}

TEST_F(FactoryProductionTest, TheChecksNameWhyAnItemCannotBeMade) {
    std::string key;
    EXPECT_FALSE(Factory_BM::CanItemBeProcessed(nullptr, 1, 1, lantern->ResourceRequirements, nullptr, key));
    EXPECT_EQ(key, "Factory_error");
    // Unlocking is saved, so the store has to be emptied for Start(false) to leave the factory
    // locked.
    store.DeleteAll();
    Start(false);
    EXPECT_FALSE(lantern->CanBeProduced(1, key));
    EXPECT_EQ(key, "Factory_locked");
    Start();
    const std::vector<ResourceRequirements> none;
    const ResourceRequirements noPlastics(nullptr, 0, 0);
    // With no resources listed and no plastics asked for, the product would cost nothing, and that
    // is refused rather than made for free.
    EXPECT_FALSE(Factory_BM::CanItemBeProcessed(factory, 1, 1, none, &noPlastics, key));
    EXPECT_EQ(key, "No_resources_defined");
    Give(ore, 4);
    Give(bag, 3);
    Give(cup, 2);
    // Plastics are counted across the accepted kinds, 3 bags + 2 cups = 5. The 4 ore would be
    // enough, so the plastics decide the key.
    EXPECT_FALSE(lantern->CanBeProduced(2, key)) << "5 plastics of 6";
    EXPECT_EQ(key, "No_plastic_resources");
    EXPECT_TRUE(lantern->CanBeProduced(1, key));
    // The key is also set on success, so callers can use it as the text in both outcomes.
    EXPECT_EQ(key, "Produce");
}

TEST_F(FactoryProductionTest, RemainingTimesShowTheirCeilingAndNeverANegativeSpan) {
    // Seconds are rounded up before being split: 250.4 becomes 251, which is 4 minutes 11. Hours
    // appear once there is at least one, and a negative span is shown as zero.
    const struct Case {
        double seconds;
        const char* text;
    } cases[] = {{250.4, "04:11"}, {3723.0, "01:02:03"}, {3722.2, "01:02:03"}, {59.0, "00:59"},
                 {0.0, "00:00"},   {-40.0, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(FactoriesCheckState_BM::FormatRemaining(c.seconds), c.text) << c.seconds;
}

}  // namespace
