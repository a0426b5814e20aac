/*
 * Tests how a unit's state drives its other components. SetState keeps the previous state,
 * switches off action scripts that do not fit the new one, and sets target, striker and seeker
 * from the unit state together with the global game state. MoveTo, Hit, Die and Attack work
 * through these states. The tests then let frames or seconds pass until a walk, knock-back or
 * swing has run out and the AI chooses again, which it must not do for a dead or parked unit. The
 * final test clones a unit and checks where its part pointers lead.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

using S = CHARACTER_STATE_BM;

// These are the starting states for the switching test. A state added here also needs a row in
// kSwitchingTable, or it is tested only as a state to leave and not as one to enter.
constexpr S kAllStates[] = {S::Inactive, S::AI,     S::Idle,    S::Moving,   S::FinishedMoving, S::Hit,
                            S::Die,      S::Attack, S::Casting, S::Throwing, S::Charge,         S::Waiting};

// Which action scripts are still on after a change into a state, all having been on before.
struct Switched {
    S to;
    // The flags are the expected enabled values after the change. Walking has two columns because
    // Attack treats the attack types differently: a melee unit keeps its walk on while attacking,
    // a ranged one does not.
    bool walkMelee, walkRanged, attack, pushBack, charge, cast, thrown;
};

// clang-format off
constexpr Switched kSwitchingTable[] = {
    //  to                  walk(melee) walk(ranged) attack push  charge cast   throw
    {S::Inactive,           false,      false,       false, false, false, false, false},
    {S::AI,                 false,      false,       false, false, false, false, false},
    {S::Idle,               false,      false,       false, false, false, false, false},
    {S::Moving,             true,       true,        false, false, false, false, false},
    {S::FinishedMoving,     false,      false,       false, false, false, false, false},
    {S::Hit,                false,      false,       false, true,  false, false, false},
    {S::Die,                false,      false,       false, true,  false, false, false},
    {S::Attack,             true,       false,       true,  false, false, false, false},
    {S::Casting,            false,      false,       false, false, false, true,  false},
    {S::Throwing,           false,      false,       false, false, false, false, true},
    {S::Charge,             false,      false,       false, false, true,  false, false},
    {S::Waiting,            false,      false,       false, false, false, false, false},
};
// clang-format on

class Character_BMTest : public UnitFixture {
protected:
    // Turning everything on first makes the table meaningful: a script found off afterwards can
    // only have been switched off by the change under test.
    void AllScriptsOn(Character_BM& u) {
        for (engine::Component* c : std::vector<engine::Component*>{u.CharacterWalk, u.CharacterAttack, u.CharacterPushBack,
                                                                     u.CharacterCharge, u.CharacterCast, u.CharacterThrow})
            c->SetEnabled(true);
    }
};

TEST_F(Character_BMTest, EveryChangeOfStateSwitchesOffTheActionsThatDoNotBelongToTheNewState) {
    // Both units go through the same changes, since the expected walk flag depends on the attack
    // type.
    Character_BM* melee = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    Character_BM* ranged = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::RANGED));
    for (const Switched& row : kSwitchingTable)
        for (S from : kAllStates) {
            // A repeated state switches no scripts, so it would fail the table. That case has its
            // own test below.
            if (from == row.to) continue;
            SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << " to " << static_cast<int>(row.to));
            for (Character_BM* u : {melee, ranged}) {
                u->SetState(from);
                // This has to follow SetState(from), because entering the starting state switches
                // scripts off as well.
                AllScriptsOn(*u);
                u->SetState(row.to);
                EXPECT_EQ(u->ActualState(), row.to);
                EXPECT_EQ(u->PreviousState(), from);
                EXPECT_EQ(u->CharacterWalk->enabled(), u == melee ? row.walkMelee : row.walkRanged);
                EXPECT_EQ(u->CharacterAttack->enabled(), row.attack);
                EXPECT_EQ(u->CharacterPushBack->enabled(), row.pushBack);
                EXPECT_EQ(u->CharacterCharge->enabled(), row.charge);
                EXPECT_EQ(u->CharacterCast->enabled(), row.cast);
                EXPECT_EQ(u->CharacterThrow->enabled(), row.thrown);
            }
        }
}

TEST_F(Character_BMTest, TheSameStateAgainSwitchesNoScriptButReappliesTheHitBoxesForTheGameState) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    u->SetState(S::Moving);
    AllScriptsOn(*u);
    ASSERT_TRUE(u->Target->Active());
    ASSERT_TRUE(u->Striker->Active());
    ASSERT_TRUE(u->TargetSeeker->enabled());

    // Changing the global game state does not reach the unit by itself. The repeated SetState
    // below is what makes it read the new value.
    Globals::ActualGameState = GAME_STATE::GAME_PAUSED;
    u->SetState(S::Moving);
    EXPECT_TRUE(u->CharacterCharge->enabled()) << "no script is switched by the same state";
    EXPECT_TRUE(u->CharacterAttack->enabled());
    // MakeUnit leaves the unit Idle, so Idle came before the first Moving. A repeated state must
    // not push Moving into the history as its own predecessor.
    EXPECT_EQ(u->PreviousState(), S::Idle);
    EXPECT_FALSE(u->Target->Active()) << "outside play the target is off";
    EXPECT_FALSE(u->Striker->Active());
    EXPECT_FALSE(u->TargetSeeker->enabled());
}

// Target and striker by unit state in play; the striker keeps its state during actions.
TEST_F(Character_BMTest, TargetAndStrikerFollowTheUnitStateInPlay) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    struct Row {
        S state;
        // The striker has two expectations because some states leave it as it was. Attack, for
        // example, expects true after Moving and false after Idle, while Moving turns it on from
        // either and Die turns it off.
        bool target, strikerFromActive, strikerFromInactive, seeker;
    };
    const Row rows[] = {
        {S::Inactive, false, false, false, false}, {S::AI, false, false, false, false},
        {S::Die, false, false, false, false},      {S::Idle, false, false, false, false},
        {S::FinishedMoving, false, false, false, false}, {S::Moving, true, true, true, true},
        {S::Hit, true, true, false, false},        {S::Attack, true, true, false, false},
        {S::Casting, true, true, false, false},    {S::Waiting, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // Moving is the state that turns the striker on, so it prepares the first half of the row.
        // For the Moving row itself the next call is a mere repeat.
        u->SetState(S::Moving);  // striker ACTIVE
        u->SetState(row.state);
        EXPECT_EQ(u->Target->Active(), row.target);
        EXPECT_EQ(u->Striker->Active(), row.strikerFromActive);
        EXPECT_EQ(u->TargetSeeker->enabled(), row.seeker);
        // Idle turns the striker off, so a striker found on after the next change was switched on
        // by the row's state and not left over.
        u->SetState(S::Idle);  // striker INACTIVE
        u->SetState(row.state);
        EXPECT_EQ(u->Striker->Active(), row.strikerFromInactive);
    }
    // At the level's end target and striker part ways for the same unit state. A pause, as tested
    // above, turns both off.
    Globals::ActualGameState = GAME_STATE::LEVEL_FINISHED;
    u->SetState(S::Moving);
    EXPECT_TRUE(u->Target->Active()) << "the target stays hittable at the level's end";
    EXPECT_FALSE(u->Striker->Active()) << "but strikes only in play";
}

// The two offsets work differently. An x offset of -1000 or less adds the formation's -1.2 to the
// requested x, and any other value tried here leaves x alone. The y offset is itself the new y,
// unless it is -1000 or less, when the formation's 0.3 is used.
TEST_F(Character_BMTest, MoveToAddsTheFormationOffsetOnlyWhenAskedWithMinus1000) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    u->SetPositionOffset({-1.2f, 0.3f});
    struct Case {
        float x, offX, offY;
        float wantX, wantY;
    };
    // The first case gives 5 - 1.2 = 3.8 and takes y from the formation. The -2000 case shows that
    // the limit is a threshold and not one exact value, and -999 lies just above it, so x stays 5.
    const Case placed[] = {{5, -1000, -1000, 3.8f, 0.3f}, {5, 0, 0.1f, 5, 0.1f}, {5, -2000, 2, 3.8f, 2},
                           {5, -999, -1000, 5, 0.3f}};
    for (const Case& c : placed) {
        // The fourth argument asks for an immediate move: the unit is placed at once and no frame
        // has to pass.
        u->MoveTo(c.x, c.offX, c.offY, true, true, false);
        EXPECT_NEAR(u->transform().position().x, c.wantX, 1e-5f);
        EXPECT_NEAR(u->transform().position().y, c.wantY, 1e-5f);
        EXPECT_EQ(u->ActualState(), S::Idle) << "an immediate move changes no state";
    }
    // Without the immediate flag the same offset rule applies, but the result becomes the walk's
    // destination: 5 - 1.2 = 3.8.
    u->MoveTo(5, -1000, -1000, false, true, false);
    EXPECT_EQ(u->ActualState(), S::Moving);
    EXPECT_NEAR(u->CharacterWalk->Destination, 3.8f, 1e-5f);
}

TEST_F(Character_BMTest, AWalkEndsOnceAtItsDestinationAndARedirectKeepsTheOneCallback) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    CharacterEvent finished;
    int arrivals = 0;
    CharacterResponseList listener;
    listener.AddListener([&](CharacterControl*) { ++arrivals; });
    finished.RegisterListener(&listener);
    u->OnCharacterFinishedMoving = &finished;

    // The first destination is replaced after ten frames, before the walk is over. If the redirect
    // began a second walk with its own callback, arrivals could reach 2.
    u->MoveTo(3, 0, 0, false, true, false);
    Frames(10);
    u->MoveTo(1, 0, 0, false, true, false);  // already Moving: only the destination changes
    EXPECT_EQ(u->ActualState(), S::Moving);
    // Two seconds are more than this walk needs, so a second arrival would also have shown up by
    // now.
    Seconds(2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(u->ActualState(), S::FinishedMoving);
    EXPECT_NEAR(u->transform().position().x, 1.0f, 1e-4f);
}

// A hit knocks a unit back and the AI takes over again afterwards; without a striker a hit
// changes nothing at all.
TEST_F(Character_BMTest, AHitKnocksBackThenHandsBackToTheAIAndAHitWithoutStrikerIsIgnored) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    Character_BM* foe = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 2.0f);
    CharacterCharacterEvent hit;
    std::vector<Character_BM*> attackers;
    CharacterCharacterResponseList listener;
    listener.AddListener([&](Character_BM*, Character_BM* by, float) { attackers.push_back(by); });
    hit.RegisterListener(&listener);
    u->OnCharacterHit = &hit;

    // A missing striker means nobody to name as attacker, so neither the event is raised nor the
    // state changed.
    u->Hit(nullptr, u->Target, 3);
    EXPECT_TRUE(attackers.empty());
    EXPECT_EQ(u->ActualState(), S::Idle);

    u->Hit(foe->Striker, u->Target, 3);
    ASSERT_EQ(attackers.size(), 1u);
    // The event carries the unit that owns the striker, not the striker itself.
    EXPECT_EQ(attackers[0], foe);
    EXPECT_EQ(u->ActualState(), S::Hit);
    // The wait is taken from the configuration plus a small margin, so the test holds when the
    // knock-back duration changes.
    Seconds(characters.KnockbackDuration + 0.1f);
    EXPECT_EQ(u->ActualState(), S::Moving) << "the enemy AI walks on after the knock-back";
}

TEST_F(Character_BMTest, ADeathWithoutKnockBackRaisesDeathAndDeathFinishedAtOnce) {
    CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
    // With this off there is no knock-back to wait for, so both events must come inside the Die
    // call, without a single frame passing.
    def->CharacterConfig->PushBackOnDie = false;
    Character_BM* u = MakeUnit<EnemyAI_BM>(def);
    Character_BM* foe = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 2.0f);
    CharacterCharacterEvent death, deathFinished;
    std::vector<std::pair<int, float>> raised;
    CharacterCharacterResponseList onDeath, onFinished;
    // The numbers 1 and 2 mark which channel raised. Both listeners write to one list, so the
    // comparison below checks order and damage together.
    onDeath.AddListener([&](Character_BM*, Character_BM*, float d) { raised.push_back({1, d}); });
    onFinished.AddListener([&](Character_BM*, Character_BM*, float d) { raised.push_back({2, d}); });
    death.RegisterListener(&onDeath);
    deathFinished.RegisterListener(&onFinished);
    u->OnCharacterDeath = &death;
    u->OnCharacterDeathFinished = &deathFinished;

    u->Die(foe->Striker, u->Target, 7);
    // Only the first event carries the blow's 7 points. The finished event reports 0.
    EXPECT_EQ(raised, (std::vector<std::pair<int, float>>{{1, 7.0f}, {2, 0.0f}}));
    EXPECT_EQ(u->Attacker(), foe);
    EXPECT_FALSE(u->IsAlive());
}

// The fallen stay fallen: whatever was under way when a unit died or was parked must not
// hand it back to its AI (which would write state AI, and AI counts as alive).
TEST_F(Character_BMTest, ADeadOrParkedUnitNeverComesBackToLife) {
    struct Case {
        const char* what;
        bool pushBackOnDie;
        // A plain function pointer is enough because the lambdas capture nothing and receive both
        // units as arguments.
        void (*interrupt)(Character_BM&, Character_BM&);
    };
    const Case cases[] = {
        {"charge, then death", true, [](Character_BM& u, Character_BM& foe) { u.Die(foe.Striker, u.Target, 1); }},
        {"charge, then parked", true, [](Character_BM& u, Character_BM&) { u.Deactivate(false); }},
        {"knock-back, then death without knock-back", false,
         [](Character_BM& u, Character_BM& foe) {
             // The hit comes while the unit charges, so the knock-back has to end the charge. Its
             // own end would normally hand the unit back to the AI, and the death right after it
             // must stop that.
             u.Hit(foe.Striker, u.Target, 1);
             u.Die(foe.Striker, u.Target, 1);
         }},
        {"knock-back, then death with knock-back", true,
         [](Character_BM& u, Character_BM& foe) {
             u.Hit(foe.Striker, u.Target, 1);
             u.Die(foe.Striker, u.Target, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
        def->CharacterConfig->PushBackOnDie = c.pushBackOnDie;
        Character_BM* u = MakeUnit<EnemyAI_BM>(def);
        Character_BM* foe = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 3.0f);
        u->SpecialAttack(SPECIAL_ATTACK_TYPES::CHARGE);
        ASSERT_TRUE(u->CharacterCharge->Running());
        // Two frames put the interruption in the middle of a running charge instead of at its very
        // start.
        Frames(2);
        c.interrupt(*u, *foe);
        // The state is read rather than written out because the cases die or are parked, and need
        // not end in the same state. What matters is that it stays unchanged from here on.
        const S fallen = u->ActualState();
        EXPECT_FALSE(u->CharacterCharge->Running());
        Seconds(3);  // longer than any charge or knock-back
        EXPECT_EQ(u->ActualState(), fallen);
        EXPECT_FALSE(u->IsAlive());
        // This asks the unit for a decision directly, which covers callers other than a charge or
        // knock-back that has run out.
        u->WhatToDo();
        EXPECT_EQ(u->ActualState(), fallen) << "a decision asked of the fallen does nothing";
    }
}

TEST_F(Character_BMTest, PausingTwiceNeedsOnlyOneResumeToMoveAgain) {
    Character_BM* u = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    const float speed = u->CharacterAnimation->actualAnimationSpeed;
    // A starting speed of 0 would make the later comparisons pass without proving that the pause
    // stopped or restored anything.
    ASSERT_GT(speed, 0.0f);
    u->MoveTo(10, 0, 0, false, true, false);
    u->PauseGame();
    // Pausing sets the animation speed to 0. If the second pause stored the speed again, it would
    // store that 0, and the resume would leave the animation frozen.
    u->PauseGame();
    Frames(10);
    EXPECT_FLOAT_EQ(u->transform().position().x, 0.0f) << "a paused unit stands";
    EXPECT_FLOAT_EQ(u->CharacterAnimation->actualAnimationSpeed, 0.0f);
    u->UnpauseGame();
    EXPECT_FALSE(u->Paused());
    EXPECT_FLOAT_EQ(u->CharacterAnimation->actualAnimationSpeed, speed);
    Frames(10);
    EXPECT_GT(u->transform().position().x, 0.0f);
    // The walk speeds up from its start-up pace meanwhile; the player follows it.
    const float walking = u->CharacterAnimation->actualAnimationSpeed;
    u->UnpauseGame();  // a second resume changes nothing
    EXPECT_FLOAT_EQ(u->CharacterAnimation->actualAnimationSpeed, walking);
}

TEST_F(Character_BMTest, AMeleeAttackStrikesForOneSwingThenAsksTheAIAgain) {
    Character_BM* u = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    // The attack is ordered without a target, so the swing runs but nothing is left to fight when
    // it ends.
    u->Attack(nullptr);
    EXPECT_EQ(u->ActualState(), S::Attack);
    EXPECT_FALSE(u->Striker->Active()) << "off for the frame before the swing";
    // The striker goes on one frame after the order. Off and on again counts as a new contact for
    // a target that already overlaps it.
    Frames(1);
    EXPECT_TRUE(u->Striker->Active());
    // The wait is one animation length plus a margin, long enough for the swing to end and the AI
    // to decide. A second swing would raise the count checked below.
    Seconds(u->CharacterAnimation->actualAnimLength + 0.1f);
    EXPECT_EQ(u->ActualState(), S::Moving) << "no target in reach: the hero walks on";
    EXPECT_EQ(u->CharacterAttack->Swings(), 1);
}

TEST_F(Character_BMTest, AnEncounterSpeedsTheHeroUpAndSendsItToTheEncounterUntilShown) {
    Character_BM* u = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    u->SetState(S::Moving);  // the stats answer a speed only while the walk is on
    // The normal speed is measured before the encounter as the base for the factor. The unit then
    // returns to Idle, so the Moving state seen later must come from EncounterInit.
    const float walking = u->CharacterStats->MovingSpeed();
    ASSERT_GT(walking, 0.0f);
    u->SetState(S::Idle);
    Globals::ActualGameState = GAME_STATE::ENCOUNTER;
    Globals_BM::actualEncounterPos = {20, 0, 0};
    u->EncounterInit(nullptr);
    EXPECT_EQ(u->ActualState(), S::Moving);
    // The hero stops 7 short of the encounter: 20 - 7 = 13.
    EXPECT_NEAR(u->CharacterWalk->Destination, 13.0f, 1e-5f);
    EXPECT_NEAR(u->CharacterStats->MovingSpeed(), walking * 1.9f, 1e-4f);
    u->EncounterShow();
    EXPECT_NEAR(u->CharacterStats->MovingSpeed(), walking, 1e-4f);
    // The encounter starts again but is not shown this time, so only the return to the main menu
    // can take the speed-up back.
    u->EncounterInit(nullptr);
    u->MainMenuInit();
    // The coefficient is read directly because the moving speed depends on whether the walk is on.
    EXPECT_NEAR(u->CharacterStats->SpeedCoefEncounter(), 1.0f, 1e-6f);
}

TEST_F(Character_BMTest, ACopiedUnitUsesItsOwnPartsAndSharesOnlyWhatLiesOutsideIt) {
    Character_BM* u = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE));
    // The tools are added by hand because the loop below demands that the original has every
    // listed part.
    u->CharacterTools = u->gameObject().AddComponent<CharacterTools_BM>();
    // The hero-window button lives on a canvas of its own, not under the unit.
    engine::GameObject* canvas = scene->CreateObject("hero button");
    u->PlayerInfoButton = canvas->AddComponent<PlayerInfoButton_BM>();

    engine::GameObject* copyObject = engine::GameObject::Instantiate(u->gameObject());
    auto* copy = copyObject->GetComponent<Character_BM>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, u);
    // Each pair holds the original's pointer and the copy's pointer to the same part. A new part
    // kept in a pointer on the unit belongs in this list too, or a copy that shares it would go
    // unnoticed.
    const std::vector<std::pair<engine::Component*, engine::Component*>> parts = {
        {u->CharacterAI, copy->CharacterAI},         {u->CharacterStats, copy->CharacterStats},
        {u->CharacterEquip, copy->CharacterEquip},   {u->CharacterAnimation, copy->CharacterAnimation},
        {u->CharacterWalk, copy->CharacterWalk},     {u->CharacterAttack, copy->CharacterAttack},
        {u->CharacterPushBack, copy->CharacterPushBack}, {u->CharacterBuff, copy->CharacterBuff},
        {u->CharacterCharge, copy->CharacterCharge}, {u->CharacterCast, copy->CharacterCast},
        {u->CharacterThrow, copy->CharacterThrow},   {u->TargetSeeker, copy->TargetSeeker},
        {u->CharacterWait, copy->CharacterWait},     {u->Target, copy->Target},
        {u->Striker, copy->Striker},                 {u->CharacterTools, copy->CharacterTools},
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [original, copied] = parts[i];
        ASSERT_NE(original, nullptr) << "part " << i;
        ASSERT_NE(copied, nullptr) << "part " << i;
        EXPECT_NE(copied, original) << "part " << i << " still points at the original unit";
        // A part different from the original's is not enough: it must also sit on the copied
        // object itself.
        EXPECT_EQ(&copied->gameObject(), copyObject) << "part " << i;
    }
    // The button is not under the copied object, so Instantiate has nothing to replace it with and
    // the pointer stays the same.
    EXPECT_EQ(copy->PlayerInfoButton, u->PlayerInfoButton);
}

}  // namespace
