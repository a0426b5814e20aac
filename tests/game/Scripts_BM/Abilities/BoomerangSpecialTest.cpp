// A boomerang's first hit: the striker's damage is raised before each throw and given back a
// frame after the first target is struck; a pool's copy works on its own striker only.

#include <gtest/gtest.h>

#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts_BM/Abilities/BoomerangSpecial.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/StaticsReset.h"

namespace {

// The registered scene callback builds one boomerang and one arrow, and fills `original` and
// `plain`. A test body can use those pointers only because SetUp has already loaded the scene.
class BoomerangSpecialTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        boomerang.Weapon = PROJECTILE_WEAPON::BOOMERANG;
        boomerang.MotionKind = PROJECTILE_MOTION_KIND::Boomerang;
        arrow.Weapon = PROJECTILE_WEAPON::ARROW;
        engine.scenes().Register(0, "throw", [this](engine::Scene& s) {
            original = boomerang.Build(s, nullptr)->GetComponent<ProjectileController>();
            plain = arrow.Build(s, nullptr)->GetComponent<ProjectileController>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Raises the striker's own hit event directly, with no target and a zero value, so no physics
    // contact is needed to count as a hit.
    static void Hit(ProjectileController& p) { p.Striker->OnHitEventTarget->Raise(p.Striker, nullptr, 0.0f); }
    static void Throw(ProjectileController& p) {
        if (p.BeforeFiringProjectile) p.BeforeFiringProjectile->Invoke();
    }

    ProjectileTemplate boomerang, arrow;
    engine::Engine engine;
    ProjectileController* original = nullptr;
    ProjectileController* plain = nullptr;
};

TEST_F(BoomerangSpecialTest, TheFirstHitOfEachThrowTakesTheRaisedDamageAndTheWayBackTheNormalOne) {
    ASSERT_NE(original->GetComponent<BoomerangSpecial>(), nullptr);
    EXPECT_EQ(plain->GetComponent<BoomerangSpecial>(), nullptr) << "only boomerangs";
    // What a pool hands out is a copy.
    ProjectileController* copy = engine::GameObject::Instantiate(original->gameObject())->GetComponent<ProjectileController>();
    ASSERT_NE(copy->Striker, original->Striker);
    // The template gets 4 points, a figure the copy never holds, so the last check would notice a
    // raise or a give-back that reached the wrong striker.
    original->Striker->Refresh(nullptr, 4.0f, 1.0f);

    // The second round shows that the raise is armed again by each throw. Refresh puts 10 points
    // and 5 percent back first, and the throw multiplies both by 1.9, giving 19 and 9.5.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        copy->Striker->Refresh(nullptr, 10.0f, 5.0f);
        Throw(*copy);
        EXPECT_FLOAT_EQ(copy->Striker->DamagePoints(), 19.0f);
        EXPECT_FLOAT_EQ(copy->Striker->DamagePercent(), 9.5f);
        Hit(*copy);
        Hit(*copy);  // a second target in the same frame
        EXPECT_FLOAT_EQ(copy->Striker->DamagePoints(), 19.0f) << "the same frame still strikes hard";
        // The give-back needs frames to run; right after the hits the striker still holds 19.
        engine.RunFrames(2);
        EXPECT_FLOAT_EQ(copy->Striker->DamagePoints(), 10.0f);
        EXPECT_FLOAT_EQ(copy->Striker->DamagePercent(), 5.0f);
        // No throw came before this hit, so the damage has to stay at 10 through the following
        // frames.
        Hit(*copy);  // on the way back
        engine.RunFrames(2);
        EXPECT_FLOAT_EQ(copy->Striker->DamagePoints(), 10.0f);
    }
    EXPECT_FLOAT_EQ(original->Striker->DamagePoints(), 4.0f) << "the template's striker is its own";
}

}  // namespace
