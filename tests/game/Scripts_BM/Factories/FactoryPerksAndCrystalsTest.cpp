// Perks change a factory's capacities, speed and accepted plastics and are bought paying
// first; chrono crystals renew on the wall clock and bring production forward.

#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"
#include "Scripts_BM/Factories/FactoryBoostersCounter.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "FactoryFixture.h"

namespace {

// Runs purchases through the perk panel, with four perks prepared before the first start. Buying
// goes through the panel and the results are read from the factory's stats, so both sides have to
// agree.
class FactoryPerksTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        // Each pair is a level's value and its price. Capacity therefore costs 10 and then 30
        // gold, for values 1 and 3.
        capacity = Perk(1, FACTORY_PERK_TYPE::PRODUCTION_CAPACITY, {{1, 10}, {3, 30}});
        speed = Perk(2, FACTORY_PERK_TYPE::TIME_REDUCTION, {{25, 20}});
        autoClaim = Perk(3, FACTORY_PERK_TYPE::AUTO_CLAIM, {{0, 5}, {0, 5}});
        bottles = Perk(4, FACTORY_PERK_TYPE::ECOLOGY_BOTTLES, {{100, 5}});
        // The accepted plastic is named on the level itself, not on the perk.
        bottles->FactoryPerkLevels[0].ConcernsGroup = RESOURCE_TYPE_BM::PLA_BOTTLE;
        Restart();
    }
    // A new run; the panel lives in the scene, so it comes again too.
    void Restart() {
        Start();
        detail = scene->CreateObject("PerkPanel")->AddComponent<FactoryPerkDetail_BM>();
        detail->Factory = factory;
    }
    // Show selects the perk that UpgradePerk then acts on, so the order matters. One call buys one
    // level; reaching level 2 takes two calls.
    bool Buy(FactoryPerk_BM* perk) {
        detail->Show(perk);
        return detail->UpgradePerk();
    }
    FactoryPerk_BM *capacity = nullptr, *speed = nullptr, *autoClaim = nullptr, *bottles = nullptr;
    FactoryPerkDetail_BM* detail = nullptr;
};

TEST_F(FactoryPerksTest, BoughtLevelsRaiseTheCapacityAndTheSpeedAndSurviveARestart) {
    std::string key;
    // Nothing is queued yet and the base capacity is 2, so two units fit and a third is refused.
    EXPECT_TRUE(stats->HasProductionCapacity(2, key));
    EXPECT_FALSE(stats->HasProductionCapacity(3, key));
    EXPECT_EQ(key, "No_production_capacity");

    // Exactly the price of all three purchases: 10 + 30 for capacity and 20 for speed.
    Give(gold, 60);
    ASSERT_TRUE(Buy(capacity));
    ASSERT_TRUE(Buy(capacity));
    ASSERT_TRUE(Buy(speed));
    EXPECT_EQ(gold->Holding(), 0);
    EXPECT_EQ(store.GetInt("FactoryPerks_1_001", -1), 2);
    // The level's value replaces the earlier one: 2 + 3 = 5, where adding both levels would give
    // 6.
    EXPECT_EQ(stats->ProductionCapacity(), 5) << "level 2 of values 1 and 3";
    EXPECT_TRUE(detail->MaxxedShown);
    EXPECT_FALSE(detail->BuyShown) << "the last level bought hides the buy button";

    Restart();
    EXPECT_EQ(stats->ProductionCapacity(), 5);
    // Ten ore and fifteen bags pay for five lanterns at 2 ore and 3 plastics each. The full batch
    // also needs the capacity restored from the store.
    Give(ore, 10);
    Give(bag, 15);
    ASSERT_TRUE(Produce(lantern, 5));
    // The head of the queue takes 240 * 0.75 = 180 seconds.
    EXPECT_DOUBLE_EQ(Remaining(), 180.0) << "25 % off";
}

TEST_F(FactoryPerksTest, ARefusedPriceBuysNothing) {
    Give(gold, 9);
    EXPECT_FALSE(Buy(capacity)) << "9 of 10";
    refuseRewards = true;
    Give(gold, 1);  // the handler now drops everything
    // The single gold given while rewards were refused was lost, leaving 9. This second one brings
    // the holding to 10, so the next purchase can fail only because of the refused debit, not for
    // lack of gold.
    refuseRewards = false;
    Give(gold, 1);
    refuseRewards = true;
    EXPECT_FALSE(Buy(capacity)) << "the handler refuses the debit";
    EXPECT_EQ(gold->Holding(), 10);
    EXPECT_EQ(store.GetInt("FactoryPerks_1_001", 0), 0);
    EXPECT_EQ(stats->ProductionCapacity(), 2);
}

TEST_F(FactoryPerksTest, AnEcologyPerkOpensItsKindAndAnAutoClaimAtLevelTwoClaimsNothingByItself) {
    auto* bottle = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, 6, "Bottle");
    bottle->ResourceType = RESOURCE_TYPE_BM::PLA_BOTTLE;
    basic->PlasticValuablesCollection->Collection.push_back(bottle);
    // The bottle joined the collections after the first start, so the game is started again before
    // anything is given or counted.
    Restart();
    Give(bottle, 4);
    // Four bottles are held, but their kind is not accepted yet, so they do not count as plastics.
    EXPECT_EQ(factory->AvailablePlasticsCount(), 0);
    Give(gold, 20);
    ASSERT_TRUE(Buy(bottles));
    EXPECT_EQ(factory->AvailablePlasticsCount(), 4);
    // The bottle kind becomes the third active one, while the bag stays first in the order in
    // which plastics are taken.
    EXPECT_EQ(stats->GetActiveEfficienciesCount(), 3);
    EXPECT_EQ(factory->FirstAcceptedPlasticKind(), RESOURCE_TYPE_BM::PLA_BAG);

    ASSERT_TRUE(Buy(autoClaim));
    EXPECT_TRUE(stats->AutomaticClaim());
    Give(ore, 2);
    Give(bag, 3);
    ASSERT_TRUE(Produce(lantern, 1));
    // One second past the lantern's 240, so the evaluation finds it finished.
    Advance(241);
    check->EvaluateProduction();
    EXPECT_EQ(lantern->Holding(), 1) << "claimed as it finished";
    EXPECT_EQ(Stored(), 0);
    // The level is compared for equality with 1: a second purchase turns the automatic claim off
    // instead of strengthening it.
    ASSERT_TRUE(Buy(autoClaim));
    EXPECT_FALSE(stats->AutomaticClaim()) << "only level 1 claims by itself";
}

TEST_F(FactoryPerksTest, TheFirstAcceptedKindIsNoneWhenNothingIsAccepted) {
    // The switched-off cup stands first, so the search has to step over it rather than take the
    // front entry.
    stats->PlasticEfficiencies = {{RESOURCE_TYPE_BM::PLA_CUP, false}, {RESOURCE_TYPE_BM::PLA_BOTTLE, true}};
    EXPECT_EQ(factory->FirstAcceptedPlasticKind(), RESOURCE_TYPE_BM::PLA_BOTTLE);
    stats->PlasticEfficiencies = {{RESOURCE_TYPE_BM::PLA_CUP, false}};
    EXPECT_EQ(factory->FirstAcceptedPlasticKind(), std::nullopt);
}

class ChronoCrystalsTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        Restart();
    }
    void Restart() {
        Start();
        engine::GameObject* row = scene->CreateObject("Crystals");
        crystals = row->AddComponent<FactoryTimeBoosters>();
        crystals->FactoryBoostersCounter = row->AddComponent<FactoryBoostersCounter>();
        crystals->Initialize(nullptr);
    }
    // Writes straight to the game record without saving, so a count found in the store afterwards
    // was put there by the code under test. A negative offset means that the renewal is already
    // due.
    void Hold(int count, double renewalFromNow) {
        GameStats& record = *Globals::GameStats;
        record.FactoryBoostersActive = count;
        record.FactoryBoostersNextRenewal = DateTime::Now().AddSeconds(renewalFromNow);
    }
    double Renewal() const { return Globals::GameStats->FactoryBoostersNextRenewal.SecondsSince(DateTime::Now()); }
    FactoryTimeBoosters* crystals = nullptr;
};

TEST_F(ChronoCrystalsTest, CrystalsRenewOnePerPeriodUpToTheMaximum) {
    // The period is 120 minutes and the maximum 3. In the first case renewals fell due 130 and 10
    // minutes ago, giving two crystals and the next one in 110 minutes. In the second, three fell
    // due within five hours, which fills the stock, so the counter stops and the old time is left
    // alone.
    const struct Case {
        int held;
        double renewalFromNow;
        int heldAfter;
        double renewalAfter;  // seconds from now; NAN: left where it was
        bool counter;
        std::vector<float> icons;
    } cases[] = {
        {0, -130 * 60.0, 2, 110 * 60.0, true, {-10, 0}},
        {0, -5 * 3600.0, 3, -5 * 3600.0, false, {-10, 0, 10}},
        {2, 10 * 60.0, 2, 10 * 60.0, true, {-10, 0}},
        {3, -60.0, 3, -60.0, false, {-10, 0, 10}},
        {1, 3 * 86400.0, 1, 120 * 60.0, true, {-5}},  // a clock that was ahead: one period at most
    };
    for (const Case& c : cases) {
        Hold(c.held, c.renewalFromNow);
        crystals->Evaluate();
        EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, c.heldAfter) << c.held << " held";
        // The store is checked only when the count changed; otherwise it could still hold the
        // value of an earlier case.
        if (c.heldAfter != c.held) {
            EXPECT_EQ(store.GetInt("FactoryBoostersActive", -1), c.heldAfter) << c.held << " held: a renewal is saved";
        }
        EXPECT_NEAR(Renewal(), c.renewalAfter, 1.0) << c.held << " held";
        EXPECT_EQ(crystals->FactoryBoostersCounter->Running(), c.counter) << c.held << " held";
        // There is one position per held crystal, so the list's length follows the count as well.
        EXPECT_EQ(crystals->IconPositions, c.icons) << c.held << " held";
        EXPECT_EQ(crystals->AdButtonShown, false);
    }
}

TEST_F(ChronoCrystalsTest, ACrystalBringsTheQueueForwardAndStartsARenewalWhenFull) {
    storageCapacity = 3;
    Restart();
    Give(ore, 4);
    Give(bag, 6);
    ASSERT_TRUE(Produce(lantern, 2));
    Advance(240 - 180);  // the first has 3 minutes left, the second 4 more
    // The stock is full and the renewal time an hour old. Counting on from that time would leave
    // 60 minutes; a use from a full stock must start a new period of 120.
    Hold(3, -3600);
    // A crystal without a bonus shifts the queue by 4 minutes. After 60 seconds the two lanterns
    // have 180 and 420 seconds left; taking off 240 puts the first in the past and leaves the
    // second 180.
    ASSERT_TRUE(crystals->UseSpeedBooster(factory));
    EXPECT_EQ(Stored(), 1) << "the first finishes at once";
    EXPECT_NEAR(Remaining(), 180.0, 1e-6) << "the second now finishes in 3 minutes";
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, 2);
    EXPECT_NEAR(Renewal(), 120 * 60.0, 1.0) << "a fresh period from the first use";
}

TEST_F(ChronoCrystalsTest, WithoutACrystalOrWithoutProductionNothingMoves) {
    Give(ore, 2);
    Give(bag, 3);
    EXPECT_FALSE(crystals->UseSpeedBooster(factory)) << "nothing in production";
    ASSERT_TRUE(Produce(lantern, 1));
    Hold(0, 600);
    // Kept for an exact comparison, as a refused use must not touch the finish time at all.
    const DateTime before = factory->ActualFinishTime();
    EXPECT_FALSE(crystals->UseSpeedBooster(factory));
    EXPECT_EQ(factory->ActualFinishTime(), before) << "the finish time stays when no crystal is held";
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, 0);

    // The renewal is still 10 minutes ahead, so this evaluation adds nothing and the empty stock
    // brings up the ad button.
    crystals->Evaluate();
    EXPECT_TRUE(crystals->AdButtonShown);
    crystals->AdFailedToShow();
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, 0);
    // A completed ad fills the stock from 0 to the maximum of 3, while the failed one before it
    // granted nothing.
    crystals->AdSuccessfullyShown();
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, 3);
    EXPECT_FALSE(crystals->AdButtonShown);
}

TEST_F(ChronoCrystalsTest, TheChronoBonusAddsItsMinutesToEveryCrystal) {
    Perk(1, FACTORY_PERK_TYPE::CHRONO_EFFICIENCY, {{2, 0}});
    Restart();
    // The level is set directly in the record, first index factory and second index perk, both one
    // less than their Index. PerkUpgraded must follow so that the factory takes the new level into
    // account.
    Globals::GameStats->FactoryPerks[0][0] = 1;
    factory->PerkUpgraded();
    // The usual 4 minutes plus the perk's 2.
    EXPECT_EQ(FactoryTimeBooster::TimeShiftInMinutes(factory), 6);
    Give(ore, 2);
    Give(bag, 3);
    ASSERT_TRUE(Produce(lantern, 1));
    Hold(1, 600);
    ASSERT_TRUE(crystals->UseSpeedBooster(factory));
    // The shift of 360 seconds exceeds the 240 left. With the queue emptied there is no next entry
    // to chain, so the finish time stays 120 seconds in the past.
    EXPECT_NEAR(Remaining(), 240.0 - 360.0, 1e-6);
    EXPECT_EQ(Stored(), 1);
}

}  // namespace
