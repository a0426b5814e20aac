/*
 * Checks which clip a unit's animation plays and how fast. Rigged units carry an animator whose
 * clip, position and speed the tests read back after a change of state, an attack, a new stats
 * speed or a pause. The weapon and state choose the clip, the clip's length times the action, and
 * the player's speed is the product of the base 2.9, the stats speed and, at the start of a walk,
 * a ramp that rises from one half. A pause sets that speed to 0 and a single resume brings back
 * the latest value.
 */
#include <gtest/gtest.h>

#include "game/Scripts_BM/Characters/Attached/BodyRigFixture.h"

namespace {

using S = CHARACTER_STATE_BM;
using W = WEAPON_TYPE;

class CharacterAnimation_BMTest : public BodyRigFixture {};

TEST_F(CharacterAnimation_BMTest, EachStatePlaysTheClipOfTheUnitsWeapon) {
    struct Case {
        ATTACK_TYPE kind;
        W weapon;
        // Changes the walk in the rows with an axe or a dagger, which play anim_boss_walk; a boss
        // of kind NONE with an unknown weapon keeps anim_melee_walk.
        bool boss;
        S state;
        const char* clip;
    };
    const Case cases[] = {
        {ATTACK_TYPE::RANGED, W::BOW, false, S::Idle, "anim_bow_idle"},
        {ATTACK_TYPE::RANGED, W::BOW, false, S::Moving, "anim_bow_walk"},
        {ATTACK_TYPE::RANGED, W::BOW, false, S::Hit, "anim_bow_damage"},
        {ATTACK_TYPE::MAGICAL, W::STAFF, false, S::FinishedMoving, "anim_staff_idle"},
        {ATTACK_TYPE::MAGICAL, W::STAFF, false, S::Moving, "anim_staff_walk"},
        {ATTACK_TYPE::MAGICAL, W::STAFF, false, S::Hit, "anim_staff_damage"},
        {ATTACK_TYPE::MELEE, W::AXE, false, S::Waiting, "anim_melee_idle"},
        {ATTACK_TYPE::MELEE, W::AXE, true, S::Moving, "anim_boss_walk"},
        {ATTACK_TYPE::MELEE, W::BLUNT, false, S::Moving, "anim_melee_walk"},
        {ATTACK_TYPE::MELEE, W::DAGGER, true, S::Moving, "anim_boss_walk"},
        {ATTACK_TYPE::NONE, W::UNKNOWN, true, S::Moving, "anim_melee_walk"},
        {ATTACK_TYPE::NONE, W::UNKNOWN, false, S::Hit, "anim_melee_damage"},
        {ATTACK_TYPE::MELEE, W::SWORD, false, S::Die, "anim_death1"},
        {ATTACK_TYPE::MAGICAL, W::STAFF, false, S::Casting, "anim_staff_casting"},
        {ATTACK_TYPE::RANGED, W::BOW, false, S::Throwing, "anim_throw"},
        {ATTACK_TYPE::MELEE, W::SWORD, false, S::Charge, "anim_melee_charge"},
        // The unit's kind stands in for a weapon the equipment has not named.
        {ATTACK_TYPE::RANGED, W::UNKNOWN, false, S::Moving, "anim_bow_walk"},
        {ATTACK_TYPE::MAGICAL, W::UNKNOWN, false, S::Idle, "anim_staff_idle"},
    };
    for (const Case& c : cases) {
        Character_BM* unit = MakeRiggedUnit(c.kind, c.weapon, c.boss);
        // Parks the unit first, so the state under test is entered anew and its clip is not one
        // left from the setup.
        unit->CharacterAnimation->SetState(S::Inactive);
        unit->CharacterAnimation->SetState(c.state);
        EXPECT_EQ(Playing(unit), c.clip) << "weapon " << static_cast<int>(c.weapon) << ", state "
                                         << static_cast<int>(c.state) << ", boss " << c.boss;
    }
}

TEST_F(CharacterAnimation_BMTest, AttacksPlayTheirClipAndTimeTheActionOnIt) {
    struct Case {
        W weapon;
        // Picks Attack2 over Attack1. A second attack is a 0.4 stab for a sword or an unknown
        // weapon, while an axe or a blunt weapon swings again at 0.7.
        bool second;
        const char* clip;
        float length;
    };
    const Case cases[] = {
        {W::AXE, false, "anim_melee_attack1", 0.7f},   {W::AXE, true, "anim_melee_attack2", 0.7f},
        {W::BLUNT, true, "anim_melee_attack2", 0.7f},  {W::SWORD, false, "anim_melee_attack1", 0.7f},
        {W::SWORD, true, "anim_melee_stab", 0.4f},     {W::UNKNOWN, true, "anim_melee_stab", 0.4f},
        {W::STAFF, false, "anim_staff_attack1", 1.2f}, {W::STAFF, true, "anim_staff_attack2", 1.2f},
        {W::BOW, false, "anim_bow_shoot", 0.8f},       {W::BOW, true, "anim_bow_shoot_1", 0.8f},
    };
    for (const Case& c : cases) {
        // The kind is MELEE even for the staff and bow rows, so it is the named weapon that has to
        // choose the clip.
        Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, c.weapon);
        CharacterAnimation_BM* animation = unit->CharacterAnimation;
        if (c.second)
            animation->Attack2();
        else
            animation->Attack1();
        EXPECT_EQ(Playing(unit), c.clip) << "weapon " << static_cast<int>(c.weapon);
        EXPECT_FLOAT_EQ(animation->actualAnimLength, c.length) << c.clip;
    }
    // Cast, throw and charge time themselves on their clips too.
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::SWORD);
    const std::pair<S, float> others[] = {{S::Casting, 0.9f}, {S::Throwing, 0.3f}, {S::Charge, 1.1f}};
    for (auto [state, length] : others) {
        unit->CharacterAnimation->SetState(state);
        EXPECT_FLOAT_EQ(unit->CharacterAnimation->actualAnimLength, length) << static_cast<int>(state);
    }
}

TEST_F(CharacterAnimation_BMTest, AboutOneAttackInFiveIsTheSecondOne) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::SWORD);
    int second = 0;
    for (int i = 0; i < 500; ++i) {
        unit->CharacterAnimation->Attack();
        if (Playing(unit) == "anim_melee_stab") ++second;
    }
    // One in five of 500 is 100, with a standard deviation of about 9 (the root of 500 x 0.2 x
    // 0.8), so the limits lie more than four deviations away and a fair draw hardly ever fails.
    EXPECT_GT(second, 60);
    EXPECT_LT(second, 140);
}

TEST_F(CharacterAnimation_BMTest, IdleAndWalkFadeInFromARandomPointWhileHitsAndAttacksRestart) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::AXE);
    engine::Animator& player = Player(unit);
    unit->CharacterAnimation->SetState(S::Idle);
    unit->CharacterAnimation->SetState(S::Moving);
    EXPECT_TRUE(player.IsFading()) << "idle to walk cross-fades";
    EXPECT_GE(player.NormalizedTime(), 0.0f);
    EXPECT_LE(player.NormalizedTime(), 0.5f);

    unit->CharacterAnimation->SetState(S::Hit);
    EXPECT_FALSE(player.IsFading()) << "a hit cuts in";
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0.0f);

    unit->CharacterAnimation->Attack1();  // an axe swing starts from its beginning too
    EXPECT_FALSE(player.IsFading());
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0.0f);

    // The random starts are spread over the first half, not all at the same point.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // The hit in between makes each change to Idle a new start with a new draw.
        unit->CharacterAnimation->SetState(S::Hit);
        unit->CharacterAnimation->SetState(S::Idle);
        lowest = std::min(lowest, player.NormalizedTime());
        highest = std::max(highest, player.NormalizedTime());
    }
    // With starts spread evenly over 0 to 0.5, each has three chances in ten of lying below 0.15
    // and the same above 0.35; that all 40 miss one of these ranges is less likely than one in a
    // million.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.35f);
    EXPECT_LE(highest, 0.5f);

    unit->CharacterAnimation->SetState(S::Inactive);
    EXPECT_EQ(player.CurrentClip(), nullptr) << "a parked unit plays nothing";
}

TEST_F(CharacterAnimation_BMTest, TheStatsSpeedScalesTheBaseSpeedOfThePlayer) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::SWORD);
    EXPECT_FLOAT_EQ(Player(unit).speed(), 2.9f);
    unit->CharacterAnimation->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(Player(unit).speed(), 1.45f);
    EXPECT_FLOAT_EQ(unit->CharacterAnimation->actualAnimationSpeed, 1.45f);
}

TEST_F(CharacterAnimation_BMTest, PausingTwiceAndResumingOnceMovesTheClipAgainAtTheSavedSpeed) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::SWORD);
    engine::Animator& player = Player(unit);
    unit->CharacterAnimation->SetState(S::Hit);  // a clip from its start, no ramp
    unit->CharacterAnimation->SetSpeed(0.5f);
    unit->PauseGame();
    // The second pause finds a speed of 0 and must not save it, or the resume would leave the clip
    // standing.
    unit->PauseGame();
    EXPECT_FLOAT_EQ(player.speed(), 0.0f);
    const float frozen = player.NormalizedTime();
    Frames(5);
    EXPECT_FLOAT_EQ(player.NormalizedTime(), frozen) << "a paused unit's clip stands still";

    unit->CharacterAnimation->SetSpeed(0.8f);  // a speed change during the pause waits for the resume
    EXPECT_FLOAT_EQ(player.speed(), 0.0f);

    unit->UnpauseGame();
    // 2.9 x 0.8 = 2.32: the speed given during the pause replaces the saved 1.45 and is taken from
    // the base, not multiplied on top of the 0.5.
    EXPECT_FLOAT_EQ(player.speed(), 2.9f * 0.8f);
    Frames(2);
    EXPECT_GT(player.NormalizedTime(), frozen) << "one resume after two pauses moves it again";
    unit->UnpauseGame();
    EXPECT_FLOAT_EQ(player.speed(), 2.9f * 0.8f);
}

TEST_F(CharacterAnimation_BMTest, TheWalkClipRampsUpFromHalfSpeedFrameByFrameAndAPauseHoldsTheRamp) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, W::SWORD);
    engine::Animator& player = Player(unit);
    unit->CharacterAnimation->SetState(S::Moving);
    Frames(1);
    EXPECT_NEAR(player.speed(), 2.9f * 0.5f, 1e-5f);
    unit->PauseGame();
    // 30 frames would be enough to finish the ramp if it went on during the pause.
    Frames(30);
    EXPECT_FLOAT_EQ(player.speed(), 0.0f) << "a frozen unit does not ramp";
    unit->UnpauseGame();
    // Read straight after the resume, with no frame in between: the one frame of walking has moved
    // the ramp a single step, from 0.5 to 0.525.
    EXPECT_NEAR(player.speed(), 2.9f * 0.525f, 1e-5f) << "the ramp goes on where it stood";
    float last = player.speed();
    int frames = 0;
    // From 0.525 there are (1 - 0.525) / 0.025 = 19 steps to full speed; the limits below leave
    // room for rounding, and the cap of 100 keeps a stuck ramp from looping for ever.
    while (player.speed() < 2.9f && frames < 100) {
        Frames(1);
        ++frames;
        EXPECT_GE(player.speed(), last);
        last = player.speed();
    }
    EXPECT_FLOAT_EQ(player.speed(), 2.9f);
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 22);

    // A hit in the middle of a ramp plays at full speed.
    unit->CharacterAnimation->SetState(S::Idle);
    unit->CharacterAnimation->SetState(S::Moving);
    // Far too short for the ramp to end, so the full speed after the hit comes from dropping the
    // ramp.
    Frames(2);
    unit->CharacterAnimation->SetState(S::Hit);
    Frames(1);
    EXPECT_FLOAT_EQ(player.speed(), 2.9f);
}

TEST_F(CharacterAnimation_BMTest, WithoutAPlayerTheLengthsStayAndNothingPlays) {
    CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
    Character_BM* unit = MakeUnit<EnemyAI_BM>(def);
    // Set by hand beforehand, so it would show if Initialize overwrote the length without a clip
    // to measure.
    unit->CharacterAnimation->AnimLengthAttackMelee = 0.25f;
    unit->CharacterAnimation->Initialize(unit);
    EXPECT_FLOAT_EQ(unit->CharacterAnimation->AnimLengthAttackMelee, 0.25f);
    unit->CharacterAnimation->SetState(S::Moving);
    EXPECT_TRUE(unit->CharacterAnimation->ActualClip.empty());
    Frames(3);  // the ramp has no player to drive
}

}  // namespace
