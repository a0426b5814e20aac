/*
 * Exercises a unit's actions one at a time, from walking and attacking to being knocked back and
 * waiting, together with the hero's observer and the relay for clip events. A typical test makes a
 * unit, starts an action with Go and a callback that raises a shared counter, then steps the
 * engine by frames of 1/60 s and looks at position, timers and counter. Leaving an action's state
 * switches it off without its callback, so where a state is set it comes before Go. Many tests run
 * several rows in one scene and reset the counter or stop earlier units between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Asset.h"

#include <cmath>
#include <functional>
#include <string>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Attached/AnimationEvent_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/Attached/HeroVicinityObserver.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

using S = CHARACTER_STATE_BM;
using F = FACING_DIRECTION_BM;

class CharacterActionsTest : public UnitFixture {
protected:
    // A unit standing at `x` that no AI moves on its own.
    Character_BM* Unit(float x = 0.0f, ATTACK_TYPE kind = ATTACK_TYPE::MELEE) {
        // Kept in the fixture so a test can change the configuration of the unit just made; the
        // next call replaces it, so such changes have to come first.
        def = MakeDefinition(kind);
        return MakeUnit<EnemyAI_BM>(def, x);
    }
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
    // The current airship: one level object at `x` in the air with `health` left.
    AirshipVessel* Airship(float x, float health) {
        engine::GameObject* object = scene->CreateObject("airship");
        object->transform().SetPosition({x, 4.4f, 0.0f});
        auto* vessel = object->AddComponent<AirshipVessel>();
        vessel->Target = object->AddComponent<Target_BM>();
        vessel->Target->Initialize(nullptr, vessel);
        vessel->Target->RefreshBasicStats(10.0f, health);
        // One Airship_BM serves all calls: it is pointed at the newest vessel, and a test that
        // wants no airship has to clear actualAirship itself.
        airship.actualInstance = vessel;
        Globals_BM::actualAirship = &airship;
        return vessel;
    }
    CharacterDefinition_BM* def = nullptr;
    int calls = 0;
    Airship_BM airship;
};

// --- Walk.

struct RampRow {
    GAME_STATE game;
    int frames;
    float coef;
    bool rampOn;
};
// 0.5 + 21 x 0.025 in single precision passes 1 only at the 21st step; the 22nd frame sets
// exactly 1. Outside play the walk starts at full speed.
const RampRow kRamp[] = {
    {GAME_STATE::GAME_ON, 0, 0.5f, true},     {GAME_STATE::GAME_ON, 1, 0.525f, true},
    {GAME_STATE::GAME_ON, 20, 1.0f, true},    {GAME_STATE::GAME_ON, 21, 1.025f, true},
    {GAME_STATE::GAME_ON, 22, 1.0f, false},   {GAME_STATE::GAME_ON, 40, 1.0f, false},
    {GAME_STATE::ENCOUNTER, 0, 1.0f, false},  {GAME_STATE::ENCOUNTER, 5, 1.0f, false},
};

TEST_F(CharacterActionsTest, TheWalkRampCountsFramesFromHalfSpeed) {
    for (const RampRow& row : kRamp) {
        Globals::ActualGameState = row.game;
        Character_BM* u = Unit();
        u->SetState(S::Moving);
        u->CharacterWalk->Go(1000.0f, true, false, Count());
        Frames(row.frames);
        SCOPED_TRACE(row.frames);
        // Steps of 0.025 gather rounding error, hence the small tolerance, but once the ramp is
        // over the coefficient has to be exactly 1.
        EXPECT_NEAR(u->CharacterWalk->MotionAdjustSpeedCoef, row.coef, row.rampOn ? 2e-6f : 0.0f);
        EXPECT_EQ(u->CharacterWalk->SpeedCorrection, row.rampOn);
        // Leaving Moving ends this row's walk, so it does not run on through the frames of the
        // next rows.
        u->SetState(S::Idle);
    }
}

TEST_F(CharacterActionsTest, AWalkStepsByItsSpeedEachFrameAndEndsPastItsDestination) {
    struct Row {
        float from, to;
        F facing;
    };
    // Right, left and a walk of no length, which leaves the unit facing left.
    for (const Row row : {Row{0, 3, F::Right}, Row{0, -3, F::Left}, Row{2, 2, F::Left}}) {
        Character_BM* u = Unit(row.from);
        u->SetState(S::Moving);
        u->CharacterWalk->Go(row.to, false, false, Count());
        EXPECT_EQ(u->ActualFacingDirection(), row.facing);
        calls = 0;
        engine.Step();
        if (row.from == row.to) {
            EXPECT_FLOAT_EQ(u->transform().position().x, row.to) << "the exact x arrives in the first frame";
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(u->CharacterWalk->enabled());
            continue;
        }
        const float speed = u->CharacterWalk->Speed();
        ASSERT_GT(speed, 0.0f);
        const float sign = row.facing == F::Right ? 1.0f : -1.0f;
        EXPECT_NEAR(u->transform().position().x, row.from + sign * speed / 60.0f, 1e-5f);
        Frames(600);
        // The last step can carry the unit beyond its destination; the walk then puts it back, so
        // x is exact whatever the speed.
        EXPECT_FLOAT_EQ(u->transform().position().x, row.to);
        EXPECT_EQ(calls, 1) << "one callback per walk";
    }
}

TEST_F(CharacterActionsTest, AWalkOpeningWithAJumpRisesOneUnitAndLandsAfterHalfASecond) {
    Character_BM* u = Unit();
    // A start above 0 shows that the jump rises from, and lands on, the unit's own height: 0.3 + 1
    // = 1.3 and back to 0.3.
    u->transform().SetPosition({0, 0.3f, 0});
    u->SetState(S::Moving);
    u->CharacterWalk->Go(1000.0f, false, true, Count());
    float highest = 0.0f;
    // Sampled frame by frame, because the peak lies between start and landing. 29 frames are 0.483
    // s, just before the half second; two more make 0.517 s and the unit is down.
    for (int i = 0; i < 29; ++i) {
        engine.Step();
        highest = std::max(highest, u->transform().position().y);
    }
    EXPECT_NEAR(highest, 1.3f, 0.01f);
    EXPECT_TRUE(u->CharacterWalk->Jumping);
    Frames(2);
    EXPECT_FALSE(u->CharacterWalk->Jumping);
    EXPECT_FLOAT_EQ(u->transform().position().y, 0.3f);
}

TEST_F(CharacterActionsTest, AUnitLeavingThroughAWatchedEdgeIsPutAtItsDestination) {
    Globals_BM::ScreenWorldHalfWidth = 5.0f;
    // The unit counts as gone one unit beyond the screen's left side, not at the side itself.
    const float edge = Globals_BM::ScreenEdgeLeftX() - 1.0f;
    struct Row {
        OUT_OF_SCREEN_CHECK check;
        bool ends;
    };
    for (const Row row : {Row{OUT_OF_SCREEN_CHECK::LEFT, true}, Row{OUT_OF_SCREEN_CHECK::BOTH, true},
                          Row{OUT_OF_SCREEN_CHECK::RIGHT, false}, Row{OUT_OF_SCREEN_CHECK::NONE, false}}) {
        // Starts 0.001 inside the edge, so the first step to the left crosses it.
        Character_BM* u = Unit(edge + 0.001f);
        u->OutOfScreenCheck = row.check;
        u->SetState(S::Moving);
        calls = 0;
        u->CharacterWalk->Go(-50.0f, false, false, Count());
        engine.Step();
        EXPECT_EQ(calls, row.ends ? 1 : 0);
        // At walking speed -50 is far out of reach in one frame, so standing there proves the unit
        // was placed, not walked. The rows that watch the right side or none keep walking.
        EXPECT_EQ(u->transform().position().x == -50.0f, row.ends);
        u->SetState(S::Idle);
    }
}

TEST_F(CharacterActionsTest, HeroesLaggingBehindTheFrontMostCloseUp) {
    struct Row {
        float lag, offsetX;
        bool front;
        float coef;
    };
    const Row rows[] = {
        {1.4f, -1.0f, false, 0.2f},  {3.0f, -1.0f, false, 0.4f},  {0.8f, -1.0f, false, 0.0f},
        {1.4f, -1.0f, true, 0.0f},   {0.5f, 0.0f, false, 0.2495f},
    };
    // In these rows the coefficient is half of what the lag exceeds the offset by, and at most
    // 0.4: 1.4 - 1 = 0.4 gives 0.2, 3 - 1 = 2 stops at 0.4, and 0.8 is within the offset and gives
    // 0. With no offset a lag of 0.5 gives 0.2495, half of 0.499.
    for (const Row& row : rows) {
        Character_BM* hero = Unit(0.0f);
        def->CharacterConfig->KeepCompact = true;
        def->CharacterConfig->BaseWalkSpeedGame = 0.0f;  // stands, so the lag stays put
        hero->SetPositionOffset({row.offsetX, 0});
        // Made after the changes to def, since Unit points def at a new definition. The fourth row
        // makes the hero its own front, with nobody to catch up with.
        Character_BM* front = row.front ? hero : Unit(row.lag);
        Globals_BM::FrontMostPlayer = front;
        hero->SetState(S::Moving);
        hero->CharacterWalk->Go(1000.0f, false, false, Count());
        Frames(29);
        EXPECT_EQ(hero->CharacterWalk->StayNearEachOtherCoef, 0.0f) << "checked only past half a second";
        Frames(2);
        EXPECT_NEAR(hero->CharacterWalk->StayNearEachOtherCoef, row.coef, 1e-5f) << row.lag;
        hero->SetState(S::Idle);
    }
}

// --- Attack, cast and throw: clip-length timers on the animation's speed.

TEST_F(CharacterActionsTest, ActionTimersRunDownAtTheBaseAnimationSpeedAndCallBackOnce) {
    // 1 clip second at 2.9 x the frame time: below 0 in the 21st frame.
    const std::function<void(Character_BM*, std::function<void()>)> starts[] = {
        [](Character_BM* u, std::function<void()> cb) { u->CharacterAttack->Go(u->Striker, nullptr, 1.0f, cb); },
        [](Character_BM* u, std::function<void()> cb) {
            u->CharacterCast->Go(nullptr, 1, false, {}, {}, 1.0f, cb);
        },
        [](Character_BM* u, std::function<void()> cb) { u->CharacterThrow->Go({}, {}, 5, 0, 1, nullptr, 1.0f, cb); },
    };
    // No state is set here, so Go alone must get each timer running.
    for (const auto& start : starts) {
        Character_BM* u = Unit();
        calls = 0;
        start(u, Count());
        // After 20 frames 20 x 2.9 / 60 = 0.967 of the clip second has run; the next frame brings
        // it to 1.015.
        Frames(20);
        EXPECT_EQ(calls, 0);
        engine.Step();
        EXPECT_EQ(calls, 1);
        Frames(60);
        EXPECT_EQ(calls, 1) << "one callback per Go";
    }
}

TEST_F(CharacterActionsTest, AnImmediateCastRunsNoTimerAndNeverCallsBack) {
    Character_BM* u = Unit();
    // The true makes the cast immediate; the second vector is the target, which is stored all the
    // same.
    u->CharacterCast->Go(nullptr, 1, true, {1, 2, 0}, {3, 4, 0}, 1.0f, Count());
    EXPECT_FALSE(u->CharacterCast->enabled());
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(u->CharacterCast->TargetPos.x, 3.0f);
}

TEST_F(CharacterActionsTest, AnActionSwitchedOffByAChangeOfStateNeverCallsBack) {
    Character_BM* u = Unit();
    const std::function<void()> starts[] = {
        [&] { u->SetState(S::Moving); u->CharacterWalk->Go(3.0f, false, false, Count()); },
        [&] { u->SetState(S::Attack); u->CharacterAttack->Go(u->Striker, nullptr, 1.0f, Count()); },
        [&] { u->SetState(S::Casting); u->CharacterCast->Go(1.0f, Count()); },
        [&] { u->SetState(S::Throwing); u->CharacterThrow->Go(1.0f, Count()); },
        [&] { u->SetState(S::Hit); u->CharacterPushBack->Go(6.0f, Count()); },
        [&] { u->SetState(S::Waiting); u->CharacterWait->Go(Count()); },
    };
    // Two frames are too few for any of these to end by itself, while 200 frames, 3.3 s, outlast
    // the one-second timers and the wait, so a callback that survived the change to Idle would
    // show up in the count.
    for (const auto& start : starts) {
        start();
        Frames(2);
        u->SetState(S::Idle);
        Frames(200);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(CharacterActionsTest, TheThrowingEventFiresAProjectileFromTheStoredPool) {
    engine::GameObject* arrow = scene->CreateObject("Arrow");
    arrow->AddComponent<ProjectileController>();
    ProjectileControllersPool pool;
    pool.Template = arrow;
    pool.Initialize(nullptr);
    Character_BM* u = Unit();
    // Go only stores the start, the target, the spell level 3 and the pool; they reach the
    // projectile when ThrowProjectile is called.
    u->CharacterThrow->Go({1, 2, 0}, {6, 0, 0}, 7.0f, 10.0f, 3, &pool, 1.0f, Count());
    ProjectileController* shot = pool.Pool.at(0)->ObjectInPool;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->FiredByCharacter, nullptr) << "nothing leaves before the event";
    u->CharacterThrow->ThrowProjectile();
    EXPECT_EQ(shot->FiredByCharacter, u);
    EXPECT_FLOAT_EQ(shot->StartPos().y, 2.0f);
    EXPECT_FLOAT_EQ(shot->TargetPos().x, 6.0f);
    EXPECT_EQ(shot->BuffsSpellLevel, 3);
    EXPECT_EQ(shot->ProjectilesPool, &pool);
    Frames(30);
    EXPECT_EQ(calls, 1) << "the timer still ends the throw";
}

// --- Charge and knock-back.

TEST_F(CharacterActionsTest, AChargeRushesAlongPlusXForItsDurationThenCallsBackOnce) {
    struct Row {
        float duration, animationSpeed;
        int framesToEnd;  // the frame that calls back
    };
    // 1 s at speed 1; 1 s at speed 2 lasts half; no length and a frozen player both mean 0.5 s.
    // In single precision 60 steps of 1/60 sum to exactly 1 (not past it), 30 steps of 1/30
    // to just above 1.
    for (const Row row : {Row{1.0f, 1.0f, 61}, Row{1.0f, 2.0f, 30}, Row{0.0f, 1.0f, 30}, Row{1.0f, 0.0f, 30}}) {
        Character_BM* u = Unit(1.0f);
        u->SetFacingDirection(F::Left);
        u->CharacterAnimation->actualAnimationSpeed = row.animationSpeed;
        calls = 0;
        u->CharacterCharge->Go(row.duration, Count());
        Frames(10);
        // The charge moves at 7.5 units a second, so 10 frames take it from 1 to 2.25 even though
        // the unit faces left.
        EXPECT_NEAR(u->transform().position().x, 1.0f + 10 * 7.5f / 60.0f, 1e-4f) << "facing does not matter";
        // With the 10 frames above this stops one frame before the end: for 30, 10 + 19 = 29, and
        // the single step below is the 30th.
        Frames(row.framesToEnd - 11);
        EXPECT_EQ(calls, 0);
        const float before = u->transform().position().x;
        engine.Step();
        EXPECT_EQ(calls, 1) << row.duration << " " << row.animationSpeed;
        EXPECT_FLOAT_EQ(u->transform().position().x, before) << "the last step is not applied";
        Frames(30);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(u->CharacterCharge->Running());
    }
}

TEST_F(CharacterActionsTest, AKnockBackFollowsTheCurveAwayFromTheRestingFacing) {
    characters.PushBackCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    for (const F rest : {F::Left, F::Right}) {
        Character_BM* u = Unit(0.0f);
        u->DefaultFacingDirection = rest;
        u->SetState(S::Hit);
        calls = 0;
        u->CharacterPushBack->Go(6.0f, Count());
        engine.Step();
        const float sign = rest == F::Left ? 1.0f : -1.0f;
        EXPECT_NEAR(u->transform().position().x, sign * 6.0f / 60.0f, 1e-5f) << "full curve at t 0";
        // The 60 samples 1 - i / 60 add up to 30.5, and 6 / 60 x 30.5 = 3.05, a little over the
        // exact area of 3.
        Frames(59);
        // 6 x the area under the line 1 -> 0 over one second, sampled at the start of each frame.
        EXPECT_NEAR(u->transform().position().x, sign * 3.05f, 1e-3f);
        // 60 frames of 1/60 s add up to 1 but not past it, as with the charge, so the end comes in
        // the 61st frame.
        EXPECT_EQ(calls, 0);
        engine.Step();
        EXPECT_EQ(calls, 1);
        Frames(30);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(CharacterActionsTest, AKnockBackStrengthTakesTheTargetsBonusForItsDamageType) {
    struct Row {
        DAMAGE_TYPE type;
        bool useDefault;
        float strikerCoef;
        float expected;
    };
    // Default 6; physical bonus +50 %, piercing bonus -200 % (floored at 0); magic takes none.
    // Without the default the striker's own strength counts: 6 x 2, then +50 %.
    const Row rows[] = {{DAMAGE_TYPE::PHYSICAL, true, 2.0f, 9.0f},
                        {DAMAGE_TYPE::PIERCING, true, 1.0f, 0.0f},
                        {DAMAGE_TYPE::MAGIC, true, 1.0f, 6.0f},
                        {DAMAGE_TYPE::PHYSICAL, false, 2.0f, 18.0f}};
    for (const Row& row : rows) {
        Character_BM* u = Unit();
        Character_BM* attacker = Unit(2.0f);
        // The bonuses belong to the unit that is hit, the damage type and strength to the
        // attacker.
        u->Target->knockbackBonusPhysical = 50.0f;
        u->Target->knockbackBonusPiercing = -200.0f;
        attacker->Striker->DamageType = row.type;
        attacker->Striker->KnockbackStrengthCoef = row.strikerCoef;
        u->CharacterPushBack->Go(attacker->Striker, row.useDefault, Count());
        // BaseSpeed is worked out within Go, so no frame is needed: 6 x 1.5 = 9 ignores the
        // striker's 2, 6 x 2 x 1.5 = 18 uses it, and 6 x -1 = -6 becomes 0.
        EXPECT_FLOAT_EQ(u->CharacterPushBack->BaseSpeed, row.expected);
        u->CharacterPushBack->Cancel();
    }
}

TEST_F(CharacterActionsTest, ACancelledKnockBackDropsItsCallback) {
    Character_BM* u = Unit();
    u->SetState(S::Hit);
    u->CharacterPushBack->Go(6.0f, Count());
    Frames(5);
    // The unit stays in Hit, so it is Cancel and not a change of state that ends the knock-back.
    u->CharacterPushBack->Cancel();
    Frames(120);
    EXPECT_EQ(calls, 0);
}

// --- Wait.

TEST_F(CharacterActionsTest, AWaitEndsAfterItsDurationOfInGameTimeOnly) {
    CustomTime clock;
    Globals::InGameTime = &clock;
    Character_BM* u = Unit();
    u->CharacterWait->Go(Count());
    clock.SetTimeCoef(0.0f);
    Frames(600);
    EXPECT_EQ(calls, 0) << "a pause freezes the wait";
    clock.SetTimeCoef(0.5f);
    // At half time a frame counts 1/120 s: 179 frames make 1.49 s and 181 make 1.508 s, so the
    // wait lasts about 1.5 s.
    Frames(179);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(200);
    EXPECT_EQ(calls, 1);
}

// --- Vicinity observer.

TEST_F(CharacterActionsTest, AHeroTooFarAheadOfTheAirshipWaits) {
    auto* airships = engine::AssetRegistry::Instance().Create<Config_airships_BM>("Config_airships_BM");
    Globals_BM::Config_airships_BM = airships;
    struct Row {
        float heroX, offsetX;
        bool waits;
    };
    // Airship at 1: allowed up to 1 + 2 + offset.
    for (const Row row : {Row{3.5f, 0, true}, Row{2.9f, 0, false}, Row{2.5f, -1, true}, Row{1.9f, -1, false}}) {
        Character_BM* hero = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), row.heroX);
        hero->SetPositionOffset({row.offsetX, 0});
        auto* observer = hero->gameObject().AddComponent<HeroVicinityObserver>();
        observer->Initialize(hero);
        hero->SetState(S::Moving);
        // The airship's x is passed in, so no airship is built. With an offset of -1 the limit is
        // 1 + 2 - 1 = 2: a hero at 2.5 waits, one at 1.9 walks on.
        observer->Observe(1.0f);
        EXPECT_EQ(hero->ActualState() == S::Waiting, row.waits) << row.heroX;
    }
}

TEST_F(CharacterActionsTest, TheObserverWatchesOnlyAMovingHeroInPlay) {
    Character_BM* hero = Unit();
    auto* observer = hero->gameObject().AddComponent<HeroVicinityObserver>();
    observer->Initialize(hero);
    EXPECT_FALSE(observer->enabled());
    observer->SetState(S::Moving);
    EXPECT_TRUE(observer->enabled());
    observer->SetState(S::Waiting);
    EXPECT_FALSE(observer->enabled());
    // In an encounter the same change to Moving that switched the observer on in play leaves it
    // off.
    Globals::ActualGameState = GAME_STATE::ENCOUNTER;
    observer->SetState(S::Moving);
    EXPECT_FALSE(observer->enabled());
}

// --- The airship as a target.

TEST_F(CharacterActionsTest, AShooterThatDrawsTheAirshipAimsAtItsHullUnlessItIsOverheadOrDown) {
    struct Row {
        bool canTarget;
        float probability, airshipX, airshipHealth;
        bool atAirship;
    };
    // Shooter at 0, its foe at 3; the least distance to the airship in x is 0.25.
    const Row rows[] = {
        {true, 1.0f, 2.0f, 10.0f, true},   {true, 1.0f, -0.3f, 10.0f, true}, {true, 1.0f, 0.2f, 10.0f, false},
        {true, 1.0f, 2.0f, 0.0f, false},   {true, 0.0f, 2.0f, 10.0f, false}, {false, 1.0f, 2.0f, 10.0f, false},
    };
    for (const Row& row : rows) {
        // Chances of 0 and 1 take the luck out of the draw, and 0 for ranged units and casters
        // keeps that other preference from choosing the target.
        GlobalParameters::ShootAirshipProbability = row.probability;
        GlobalParameters::ShootAirshipMinDistance = 0.25f;
        GlobalParameters::ShootRangedOrCasterProbability = 0.0f;
        engine::GameObject* arrow = scene->CreateObject("Arrow");
        arrow->AddComponent<ProjectileController>();
        ProjectileControllersPool pool;
        pool.Template = arrow;
        pool.Initialize(nullptr);
        CharacterDefinition_BM* shooterDef = MakeDefinition(ATTACK_TYPE::RANGED, 5.0f);
        shooterDef->CharacterConfig->CanTargetAirship = row.canTarget;
        Character_BM* shooter = MakeUnit<EnemyAI_BM>(shooterDef, 0.0f);
        ASSERT_NE(shooter->EquippedWeapon(), nullptr);
        // A shot from an attack comes out of the weapon's pool, whereas a throw is given its pool
        // in Go.
        shooter->EquippedWeapon()->ProjectilesPool = &pool;
        Character_BM* foe = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 3.0f);
        AirshipVessel* vessel = Airship(row.airshipX, row.airshipHealth);

        // Go is given the foe; drawing the airship replaces it, which shows both in where the shot
        // goes and in Target_enemy. An airship at -0.3 is 0.3 away and can be aimed at, one at 0.2
        // is nearer than 0.25 and cannot.
        shooter->CharacterAttack->Go(nullptr, foe->Target, 1.0f, Count());
        shooter->CharacterAttack->FireProjectile();
        const ProjectileController* shot = pool.Pool.at(0)->ObjectInPool;
        ASSERT_EQ(shot->FiredByCharacter, shooter) << row.airshipX;
        const engine::Vec3 expected = row.atAirship ? vessel->transform().position() : foe->transform().position();
        EXPECT_EQ(shot->TargetPos(), expected) << "airship at " << row.airshipX << ", health " << row.airshipHealth;
        EXPECT_EQ(shooter->CharacterAttack->Target_enemy, row.atAirship ? vessel->Target : foe->Target);
        vessel->gameObject().SetActive(false);
    }
}

TEST_F(CharacterActionsTest, EachFrameAMovingHeroFarAheadOfALivingAirshipStopsForIt) {
    struct Row {
        float heroX, airshipHealth;
        bool withAirship;
        GAME_STATE stateWhileWalking;  // the game's state after the hero set off in the fight
        bool waits;
    };
    // Airship at 1: a hero waits beyond 1 + 2, only while the fight goes on.
    const Row rows[] = {
        {3.5f, 10.0f, true, GAME_STATE::GAME_ON, true},         {2.9f, 10.0f, true, GAME_STATE::GAME_ON, false},
        {3.5f, 0.0f, true, GAME_STATE::GAME_ON, false},         {3.5f, 10.0f, false, GAME_STATE::GAME_ON, false},
        {3.5f, 10.0f, true, GAME_STATE::LEVEL_FINISHED, false}, {3.5f, 10.0f, true, GAME_STATE::ENCOUNTER, false},
    };
    const GAME_STATE before = Globals::ActualGameState;
    for (const Row& row : rows) {
        // Each row sets off in play, since the row before may have left another state and the
        // observer needs play to switch on.
        Globals::ActualGameState = GAME_STATE::GAME_ON;
        // Cleared for the row without an airship, which would otherwise still find the one from
        // the row before.
        Globals_BM::actualAirship = nullptr;
        if (row.withAirship) Airship(1.0f, row.airshipHealth);
        Character_BM* hero = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), row.heroX);
        // Put into the hero's field, so that the hero's own SetState reaches the observer.
        hero->HeroVicinityObserver = hero->gameObject().AddComponent<HeroVicinityObserver>();
        hero->HeroVicinityObserver->Initialize(hero);
        hero->SetState(S::Moving);
        ASSERT_TRUE(hero->HeroVicinityObserver->enabled()) << "the unit's own change of state switches it on";
        hero->CharacterWalk->Go(1000.0f, true, false, Count());
        // Changed once the observer is on and without a new unit state, so the check made in the
        // next frame has to look at the game's state afresh.
        Globals::ActualGameState = row.stateWhileWalking;
        Frames(1);
        EXPECT_EQ(hero->ActualState() == S::Waiting, row.waits)
            << row.heroX << " " << row.airshipHealth << " " << ToString(row.stateWhileWalking);
        hero->gameObject().SetActive(false);
    }
    Globals::ActualGameState = before;
}

// --- Clip-event relay.

TEST_F(CharacterActionsTest, TheRelayPassesClipEventsToTheUnitsOperations) {
    Character_BM* u = Unit(0.0f, ATTACK_TYPE::RANGED);
    auto* relay = u->gameObject().AddComponent<AnimationEvent_BM>();
    int shots = 0, throws = 0;
    u->GoSpecialAttack = [&] { ++shots; };
    u->GoSpecialThrow = [&] { ++throws; };
    const engine::AnimationEventArg none;
    // The result tells whether the event's name is known, not whether something ran: an unbound
    // relay still returns true.
    EXPECT_TRUE(relay->OnAnimationEvent("OnHitting", none));
    EXPECT_EQ(shots, 0) << "an unbound relay does nothing";
    relay->Initialize(u);
    EXPECT_TRUE(relay->OnAnimationEvent("OnHitting", none));
    EXPECT_TRUE(relay->OnAnimationEvent("OnThrowProjectile", none));
    EXPECT_TRUE(relay->OnAnimationEvent("OnCastSpell", none));
    EXPECT_FALSE(relay->OnAnimationEvent("OnFootstep", none));
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(throws, 1);
}

}  // namespace
