/*
 * Checks how a unit finds something to hit: how far it reaches, when its seeker runs, how the
 * ability and attack searches differ, and what silence does to an ability try. The tests build a
 * unit that attacks the foes set, enter foes there, then either ask the seeker directly or let
 * frames pass and count OnTargetFound. Searches go by the front of a set, so a foe has to be added
 * and the front recomputed before it can be found.
 */
#include <gtest/gtest.h>

#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

using S = CHARACTER_STATE_BM;

class TargetSeeker_BMTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        foes = r.Create<TargetsRuntimeSet_BM>("Foes");
        empty = r.Create<TargetsRuntimeSet_BM>("Empty");
    }
    Character_BM* Seeker(ATTACK_TYPE kind, float range, float speed) {
        CharacterDefinition_BM* def = MakeDefinition(kind, range);
        def->CharacterConfig->BaseWalkSpeedGame = speed;
        def->TargetsToAttack = {foes};
        return MakeUnit<EnemyAI_BM>(def);
    }
    Character_BM* Foe(float x, float speed) {
        CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
        def->CharacterConfig->BaseWalkSpeedGame = speed;
        Character_BM* foe = MakeUnit<EnemyAI_BM>(def, x);
        foes->Add(foe->Target);
        // Done by hand so that the new foe can be found at once, without waiting for a periodic
        // update.
        foes->RecomputeFrontAndRear();
        return foe;
    }
    // Walking with the swing of the worked example: animation speed 2.9, melee clip 0.5.
    static void Walking(Character_BM& u) {
        // The destination is the unit's own place, so it counts as walking and yet keeps the x
        // that the case gave it. The product 2.9 x 0.5 = 1.45 is the divisor in the reach worked
        // out below.
        u.MoveTo(u.transform().position().x, 0, 0, true, true, false);
        u.SetState(S::Moving);
        u.CharacterWalk->SetDestination(u.transform().position().x);
        u.CharacterAnimation->actualAnimationSpeed = 2.9f;
        u.CharacterAnimation->AnimLengthAttackMelee = 0.5f;
    }
    TargetsRuntimeSet_BM* foes = nullptr;
    TargetsRuntimeSet_BM* empty = nullptr;
};

// Reach 0.8 x (2 / 1.45 + 1 / 1.45) + 1 = 2.655 from the foe's edge (radius 0.5).
TEST_F(TargetSeeker_BMTest, AMeleeUnitsReachGrowsByBothSidesSwingTravelARangedOneIsItsWeaponsRange) {
    struct Case {
        ATTACK_TYPE kind;
        float foeX;
        bool found;
    };
    // With the radius taken off, the melee foes are 2.65 and 2.67 away, on either side of 2.655.
    // The ranged ones are 0.99 and 1.01 away, on either side of the range of 1, although both
    // units walk just as fast.
    const Case cases[] = {{ATTACK_TYPE::MELEE, 3.15f, true},
                          {ATTACK_TYPE::MELEE, 3.17f, false},
                          {ATTACK_TYPE::RANGED, 1.49f, true},
                          {ATTACK_TYPE::RANGED, 1.51f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foeX);
        // The foe of the case before would otherwise stay in the set and could be its front.
        foes->Clear();
        Character_BM* u = Seeker(c.kind, 1.0f, 2.0f);
        Character_BM* foe = Foe(c.foeX, 1.0f);
        Walking(*foe);
        Walking(*u);
        EXPECT_EQ(u->TargetSeeker->GetAttackTarget(), c.found ? foe->Target : nullptr);
    }
}

TEST_F(TargetSeeker_BMTest, ASeekerOnlyRunsWhileItsArmedUnitWalksInPlayAndTellsOfTheFirstTargetInReach) {
    Character_BM* unarmed = Seeker(ATTACK_TYPE::NONE, 1.0f, 2.0f);
    Foe(0.5f, 1.0f);
    unarmed->SetState(S::Moving);
    EXPECT_FALSE(unarmed->TargetSeeker->enabled()) << "no weapon, no seeking";

    Character_BM* u = Seeker(ATTACK_TYPE::RANGED, 3.0f, 2.0f);
    int found = 0;
    // Attacking from inside the listener takes the unit out of walking, which switches the seeker
    // off; that is why the count stays at one.
    u->TargetSeeker->OnTargetFound.Listeners.push_back([&](Target_BM* t) {
        ++found;
        u->Attack(t);
    });
    u->MoveTo(-5, 0, 0, false, true, false);
    EXPECT_TRUE(u->TargetSeeker->enabled());
    Frames(3);
    EXPECT_EQ(found, 0) << "the seeker waits 0.1 s before it looks";
    Frames(6);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(u->ActualState(), S::Attack);
    EXPECT_FALSE(u->TargetSeeker->enabled());
    // Ten frames are 0.17 s, longer than the wait of 0.1 s, so a seeker still running would have
    // reported again.
    Frames(10);
    EXPECT_EQ(found, 1);
}

TEST_F(TargetSeeker_BMTest, TheAbilitySearchEndsAtASetWithoutFrontTheAttackSearchSkipsIt) {
    Character_BM* u = Seeker(ATTACK_TYPE::RANGED, 3.0f, 2.0f);
    Character_BM* foe = Foe(1.0f, 1.0f);
    // Only the order of the two sets changes between the checks: with the empty one first the
    // ability search gives up before it reaches the foe.
    u->TargetSeeker->Targets = {empty, foes};
    u->TargetSeeker->AbilityFireDistance = 4.0f;
    Walking(*u);
    EXPECT_EQ(u->TargetSeeker->GetAbilityTarget(), nullptr);
    EXPECT_EQ(u->TargetSeeker->GetAttackTarget(), foe->Target);
    u->TargetSeeker->Targets = {foes, empty};
    EXPECT_EQ(u->TargetSeeker->GetAbilityTarget(), foe->Target);
    // The foe stands exactly 1 away and an equal distance fails. Its edge is only 0.5 away and
    // would have passed, so this distance goes to the foe's centre, unlike the attack's.
    u->TargetSeeker->AbilityFireDistance = 1.0f;
    EXPECT_EQ(u->TargetSeeker->GetAbilityTarget(), nullptr) << "the distance must be below the reach";
}

TEST_F(TargetSeeker_BMTest, ASilencedUnitSpendsItsAbilityTryAndStillAttacksInTheSameFrame) {
    CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::RANGED, 3.0f);
    def->TargetsToAttack = {foes};
    def->AutomaticAbilities = {AutomaticAbility{nullptr, 4.0f, 5.0f, false}};
    def->AutomaticAbilityProbabFixed = 1.0f;
    Character_BM* u = MakeUnit<EnemyAI_BM>(def);
    Foe(1.0f, 1.0f);
    int found = 0;
    u->TargetSeeker->OnTargetFound.Listeners.push_back([&](Target_BM*) { ++found; });
    u->CharacterStats->Silence = true;
    u->MoveTo(-5, 0, 0, false, true, false);
    // The try is granted as the walk begins, before any frame has run.
    ASSERT_EQ(u->TargetSeeker->AutomaticAbilityAttempts(), 1);
    // Eight frames are 0.13 s: enough for the first look after 0.1 s, too few for a second wait.
    // That one look uses up the try without firing and still reports the target.
    Frames(8);
    EXPECT_EQ(u->TargetSeeker->AutomaticAbilityAttempts(), 0);
    EXPECT_FALSE(u->TargetSeeker->AbilityFired);
    EXPECT_EQ(found, 1);
}

}  // namespace
