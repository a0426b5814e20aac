/*
 * Tests health that refills by two clocks: in-game frames decide when a tick comes, and the wall
 * clock, faked here, decides how much it heals. Go takes a hero number counted from 1, caps health
 * at full, stores it with the time in that hero's slot and switches the component on if health is
 * missing. A tick adds the share of full health earned since the stored time and stores both
 * values again, so the same stretch is not paid twice.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

namespace {

using namespace std::chrono_literals;

class ReplenishTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The fake clock must be in place before DateTime::Now() fills the record below, or the
        // stored times would come from another clock.
        engine::WallClock::SetCurrent(&clock);
        GlobalParameters::Initialize(calc);
        GlobalParameters::ReplenishDurationInSeconds = 180;
        basic.Calculations = &calc;
        Globals::Config_basic = &basic;
        Globals::InGameTime = &inGame;
        GameStats& record = Globals::GameStatsOrCreate();
        // One entry for each of four heroes. The -1 is a value no refill here produces, so a slot
        // that still holds it was not written.
        record.PlayersActualHP = {-1, -1, -1, -1};
        record.PlayersLastReplenishTime.assign(4, DateTime::Now());
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            engine::GameObject* hero = s.CreateObject("hero");
            target = hero->AddComponent<Target_BM>();
            replenish = hero->AddComponent<ReplenishTargetHP_BM>();
        });
        engine.scenes().LoadScene(0);
        // The registered function, which creates the hero, has run by the end of this call. Before
        // it target and replenish are null, so the wiring has to follow.
        engine.scenes().ProcessPending();
        target->ReplenishTarget = replenish;
        replenish->Initialize(target);
        target->fullHealth = 100;
    }
    void TearDown() override {
        // The clock is a member of this fixture, so the global pointer to it is cleared before the
        // member is destroyed.
        engine::WallClock::SetCurrent(nullptr);
        GlobalParameters::ResetForTests();
        testsupport::ResetAllStatics();
    }
    void Frames(int n) {
        while (n-- > 0) engine.Step();
    }
    GameStats& Record() { return *Globals::GameStats; }

    testsupport::FakeWallClock clock;
    Calculations_default calc;
    Config_basic basic;
    CustomTime inGame;
    engine::Engine engine;
    Target_BM* target = nullptr;
    ReplenishTargetHP_BM* replenish = nullptr;
};

TEST_F(ReplenishTest, HalfTheDurationOfWallClockTimeRefillsHalfOfFullHealth) {
    target->actualHealth = 50;
    replenish->Go(2);
    EXPECT_TRUE(replenish->enabled());
    // Hero 2 is stored in slot 1, and Go writes the slot at once without waiting for a tick.
    EXPECT_EQ(Record().PlayersActualHP[1], 50);
    EXPECT_EQ(Record().PlayersLastReplenishTime[1], DateTime::Now());

    clock.Advance(90s);  // the app was closed
    // 90 of 180 seconds are half of the duration, so half of the full 100 comes back: 50 + 50 =
    // 100.
    EXPECT_FLOAT_EQ(replenish->EvaluateReplenish(2, replenish->replenishStep), 50.0f);
    Frames(62);  // one tick of in-game time
    EXPECT_FLOAT_EQ(target->ActualHealth(), 100.0f);
    EXPECT_EQ(Record().PlayersActualHP[1], 100);
    EXPECT_TRUE(replenish->enabled()) << "it notices full health at the next tick";
    Frames(62);
    EXPECT_FALSE(replenish->enabled());
    EXPECT_EQ(Record().PlayersActualHP[0], -1) << "other heroes untouched";
}

TEST_F(ReplenishTest, AClockSetBackRegainsNothing) {
    target->actualHealth = 40;
    replenish->Go(1);
    clock.Advance(-3600s);
    // A negative stretch of time counts as 0, since taking it as it stands would drain health.
    EXPECT_EQ(replenish->EvaluateReplenish(1, replenish->replenishStep), 0.0f);
    Frames(62);
    EXPECT_EQ(target->ActualHealth(), 40.0f) << "no health drained";
    EXPECT_EQ(Record().PlayersLastReplenishTime[0], DateTime::Now()) << "the new time is stored";
    // 18 of 180 seconds give 10 health, so 40 becomes 50. Had the tick kept the old stored time,
    // the clock would still be 3582 seconds behind it and nothing would heal.
    clock.Advance(18s);  // a tenth of the duration after the stored time
    Frames(62);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 50.0f);
}

TEST_F(ReplenishTest, TicksCountInGameTimeSoAPauseStopsThem) {
    target->actualHealth = 10;
    replenish->Go(1);
    // A coefficient of 0 stops in-game time while the wall clock goes on. The 36 seconds are worth
    // 20 health, paid by the first tick after the pause: 10 + 20 = 30.
    inGame.SetTimeCoef(0.0f);
    clock.Advance(36s);
    Frames(300);
    EXPECT_EQ(target->ActualHealth(), 10.0f);
    inGame.SetTimeCoef(1.0f);
    Frames(62);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 30.0f) << "the tick heals all the wall-clock time since";
}

TEST_F(ReplenishTest, HeroIndicesOutsideTheRecordStoreNothing) {
    // Valid heroes are 1 to 4. The list holds both neighbours of that range, 0 and 5, and values
    // further out.
    for (int index : {0, -1, 5, 99}) {
        // Starting above full health means the component has nothing to refill and must stay off
        // for these indices as well.
        target->actualHealth = 120;  // above full: clamped
        replenish->Go(index);
        EXPECT_EQ(replenish->EvaluateReplenish(index, 10.0f), 0.0f) << index;
        EXPECT_FALSE(replenish->enabled()) << index;
    }
    EXPECT_EQ(Record().PlayersActualHP, (std::vector<int>{-1, -1, -1, -1}));

    target->actualHealth = 120;
    // The last valid hero uses slot 3, the end of the record.
    replenish->Go(4);
    EXPECT_EQ(target->ActualHealth(), 100.0f);
    EXPECT_EQ(Record().PlayersActualHP[3], 100) << "full health: stored once";
    EXPECT_FALSE(replenish->enabled()) << "and not switched on";

    target->actualHealth = 30;
    replenish->Go(0);  // refills, stores nothing
    EXPECT_TRUE(replenish->enabled());
    clock.Advance(180s);
    Frames(62);
    EXPECT_EQ(target->ActualHealth(), 30.0f) << "without a hero there is no stored time to count from";
}

}  // namespace
