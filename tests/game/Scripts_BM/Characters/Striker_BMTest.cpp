/*
 * Checks a striker's knock-back strength and how its state switches its collision shape on and
 * off. SetState drives both Active and the shape, and WaitAndDisableCollider is a routine that
 * ends the active state once the engine has stepped.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleShape.h"
#include "game/Scripts_BM/Characters/CombatFixture.h"

namespace {

using Striker_BMTest = CombatFixture;

TEST_F(Striker_BMTest, KnockBackStrengthIsTheDefaultScaledByCoefficientAndBonus) {
    struct Case {
        bool canPush;
        float coef, bonus, expected;
    };
    // The default strength is 6, times coefficient, times 1 + bonus / 100: 6 x 0.5 x 2 = 6. A
    // bonus of -200 would give -6 and is held at 0.
    const Case cases[] = {{true, 1, 0, 6}, {true, 1, 50, 9}, {true, 0.5f, 100, 6}, {true, 1, -200, 0}, {false, 1, 50, 0}};
    Striker_BM* striker = MakeStriker(DAMAGE_TYPE::PHYSICAL, 1);
    for (const auto& c : cases) {
        striker->CanPushback = c.canPush;
        striker->KnockbackStrengthCoef = c.coef;
        striker->knockbackBonus = c.bonus;
        EXPECT_FLOAT_EQ(striker->ActualKnockbackStrength(), c.expected) << c.coef << " " << c.bonus;
        EXPECT_EQ(striker->CanKnockBack(), c.expected > 0);
    }
}

TEST_F(Striker_BMTest, OnlyAnActiveStrikerHasItsShapeSwitchedOn) {
    Striker_BM* striker = MakeStriker(DAMAGE_TYPE::MAGIC, 1);
    auto* shape = striker->gameObject().AddComponent<engine::CircleShape>();
    striker->StrikerCollider2D = shape;
    // The shape is attached first, so that Initialize can leave it off along with the striker.
    striker->Initialize(nullptr);
    EXPECT_FALSE(striker->Active());
    EXPECT_FALSE(shape->enabled());
    striker->SetState(STRIKER_STATE::ACTIVE);
    EXPECT_TRUE(striker->Active());
    EXPECT_TRUE(shape->enabled());
    striker->SetState(STRIKER_STATE::OFF);
    EXPECT_FALSE(striker->Active());
    EXPECT_FALSE(shape->enabled());
}

TEST_F(Striker_BMTest, WaitAndDisableColliderSwitchesOffAfterTheFrame) {
    Striker_BM* striker = MakeStriker(DAMAGE_TYPE::PHYSICAL, 1);
    striker->StartRoutine(striker->WaitAndDisableCollider());
    // Starting the routine changes nothing yet; it needs the step.
    EXPECT_TRUE(striker->Active());
    engine.Step();
    EXPECT_FALSE(striker->Active());
}

}  // namespace
