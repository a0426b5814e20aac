/*
 * Tests damage by physical contact: units carry trigger circles, a test places them, and an engine
 * step turns a new overlap into a hit. A Target_BM takes the damage itself and raises hit or
 * destroy, which the fixture's recorders collect. The striker reports the contact on its own
 * channel, plays its sound and starts an effect, without touching health. A contact counts when it
 * begins, so units must be stepped apart before they can hit again.
 */
#include <gtest/gtest.h>

#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/UI/HealthBar.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/ParticleEffect.h"
#include "game/Scripts_BM/Characters/CombatFixture.h"

namespace {

// Strikers and targets on trigger circles, moved into each other and stepped by the engine.
class ContactDamageTest : public CombatFixture {
protected:
    // With a radius of 0.5 on both sides, two circles overlap while their centres are less than 1
    // apart. Positions such as 0.3 therefore touch a unit at 0, and 5 is well clear of it.
    static engine::CircleShape* AddTrigger(engine::GameObject& object) {
        auto* shape = object.AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->radius = 0.5f;
        return shape;
    }
    Target_BM* MakeTargetAt(float x, float full, float actual) {
        Target_BM* target = MakeTarget(full, actual);
        target->TargetCollider2D = AddTrigger(target->gameObject());
        target->transform().SetPosition({x, 0, 0});
        // MakeTarget already activated the target, but before it had a shape. Setting the state
        // again applies it to the circle just attached.
        target->SetState(TARGET_STATE::ACTIVE);
        return target;
    }
    Striker_BM* MakeStrikerAt(float x, float points, float percent = 0.0f) {
        Striker_BM* striker = MakeStriker(DAMAGE_TYPE::PHYSICAL, points, percent);
        striker->StrikerCollider2D = AddTrigger(striker->gameObject());
        striker->transform().SetPosition({x, 0, 0});
        striker->SetState(STRIKER_STATE::ACTIVE);
        return striker;
    }
    // One move is followed by one step, so the engine sees each position. Two moves without a step
    // between them would hide a separation from it.
    void MoveTo(engine::Component* c, float x) {
        c->transform().SetPosition({x, 0, 0});
        engine.Step();
    }
};

TEST_F(ContactDamageTest, OneHitPerContactBeginAndAnotherAfterLeavingAndComingBack) {
    Target_BM* target = MakeTargetAt(0, 100, 100);
    Striker_BM* striker = MakeStrikerAt(5, 10);
    engine.Step();
    EXPECT_TRUE(hits.raises.empty());

    MoveTo(striker, 0.3f);
    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_EQ(hits.raises[0].striker, striker);
    EXPECT_EQ(hits.raises[0].target, target);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 90);

    MoveTo(striker, 0.2f);  // still touching
    engine.Step();
    EXPECT_EQ(hits.raises.size(), 1u);

    // The step at 5 ends the first contact. Without it the striker would only have slid from 0.2
    // to 0.1 inside the same overlap, and no second hit would come.
    MoveTo(striker, 5);
    MoveTo(striker, 0.1f);
    EXPECT_EQ(hits.raises.size(), 2u);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 80);
}

TEST_F(ContactDamageTest, InactiveStrikersDeadAndInvulnerableTargetsMakeNoHit) {
    Target_BM* target = MakeTargetAt(0, 100, 100);
    Striker_BM* striker = MakeStrikerAt(5, 10);
    engine.Step();

    striker->SetState(STRIKER_STATE::INACTIVE);
    MoveTo(striker, 0);
    EXPECT_TRUE(hits.raises.empty());

    // Switched on over the target: the contact begins.
    striker->SetState(STRIKER_STATE::ACTIVE);
    engine.Step();
    EXPECT_EQ(hits.raises.size(), 1u);

    // Invulnerability is tested with a fresh contact, since an overlap that has already begun
    // would make no second hit anyway.
    target->Invulnerable = true;
    MoveTo(striker, 5);
    MoveTo(striker, 0);
    EXPECT_EQ(hits.raises.size(), 1u);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 90);

    target->Invulnerable = false;
    // Health is written directly, so the target is dead without any destroy having been raised.
    // The new contact must then raise neither a hit nor a destroy.
    target->actualHealth = 0;
    MoveTo(striker, 5);
    MoveTo(striker, 0);
    EXPECT_EQ(hits.raises.size(), 1u);
    EXPECT_TRUE(destroys.raises.empty());
}

TEST_F(ContactDamageTest, TheContactDealsPointsPlusAPercentOfCurrentHealthThroughArmour) {
    defaultArmour.DamagePhysical = 50;
    // Full and current health differ on purpose. A percentage of the full 80 would give 10 + 16 =
    // 26, halved to 13, instead of the expected 10.
    Target_BM* target = MakeTargetAt(0, 80, 50);
    // The striker is created already overlapping, so the first step is enough to begin the
    // contact.
    MakeStrikerAt(0.2f, 10, 20);  // 10 + 20 % of 50 = 20, halved by the armour
    engine.Step();
    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_FLOAT_EQ(hits.raises[0].damage, 10);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 40);
}

TEST_F(ContactDamageTest, AKillingContactRaisesDestroyAndNotHit) {
    Target_BM* target = MakeTargetAt(0, 100, 5);
    MakeStrikerAt(0.2f, 10);
    engine.Step();
    EXPECT_TRUE(hits.raises.empty());
    ASSERT_EQ(destroys.raises.size(), 1u);
    // Ten points against five health leave 0, not -5.
    EXPECT_FLOAT_EQ(target->ActualHealth(), 0);
}

TEST_F(ContactDamageTest, ACloneOfAUnitTemplateIsHitOnItsOwnShape) {
    // The templates stand at 20 and 30, far from each other and from the clones, so they cannot
    // take part in the contact near 0.
    Target_BM* original = MakeTargetAt(20, 100, 100);
    auto* bar = original->gameObject().AddComponent<HealthBar>();
    original->HealthBar = bar;
    Striker_BM* originalStriker = MakeStrikerAt(30, 10);

    Target_BM* target = engine::GameObject::Instantiate(original->gameObject())->GetComponent<Target_BM>();
    Striker_BM* striker = engine::GameObject::Instantiate(originalStriker->gameObject())->GetComponent<Striker_BM>();
    // The part pointers must lead to the clone's own object. If they still named the template's
    // parts, a state change on the clone would switch the template's shape.
    EXPECT_EQ(&target->TargetCollider2D->gameObject(), &target->gameObject());
    EXPECT_EQ(&target->HealthBar->gameObject(), &target->gameObject());
    EXPECT_EQ(&striker->StrikerCollider2D->gameObject(), &striker->gameObject());

    target->transform().SetPosition({0, 0, 0});
    target->NewGameInit(100, 100, false);
    striker->transform().SetPosition({5, 0, 0});
    engine.Step();
    striker->SetState(STRIKER_STATE::INACTIVE);
    MoveTo(striker, 0.2f);
    EXPECT_TRUE(hits.raises.empty());  // the clone's own shape is off
    striker->SetState(STRIKER_STATE::ACTIVE);
    engine.Step();
    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_EQ(hits.raises[0].target, target);
    EXPECT_FLOAT_EQ(original->ActualHealth(), 100);
}

// The damage reported here is the raw 10 + 20 % of 50 = 20. The bare target keeps its 50 health,
// which shows that the striker only announces the blow.
TEST_F(ContactDamageTest, TheStrikerSideReportsTheContactAndLeavesHealthToTheTarget) {
    basic.PaticlesZoffset = 2.0f;
    engine::AudioClip clip;
    auto* effectTemplate = scene->CreateObject("spark");
    effectTemplate->AddComponent<engine::ParticleEffect>();
    ParticlesPool sparks;
    // The pool needs its template before Initialize is called.
    sparks.Template = effectTemplate;
    sparks.Initialize(nullptr);
    StrikerTargetEvent contacts;
    ChannelRecorder reported{contacts};

    // A bare framework target: it has health but runs no damage of its own.
    auto* targetObject = scene->CreateObject("post");
    auto* target = targetObject->AddComponent<Target>();
    target->TargetCollider2D = AddTrigger(*targetObject);
    target->NewGameInit(80, 50, false);
    target->SetState(TARGET_STATE::ACTIVE);

    Striker_BM* striker = MakeStrikerAt(4, 10, 20);
    striker->HitSound = &clip;
    striker->OnHitEventTarget = &contacts;
    striker->OnHitParticlePool = &sparks;
    engine.Step();
    MoveTo(striker, 0.25f);

    ASSERT_EQ(reported.raises.size(), 1u);
    EXPECT_EQ(reported.raises[0].striker, striker);
    EXPECT_EQ(reported.raises[0].target, target);
    EXPECT_FLOAT_EQ(reported.raises[0].damage, 20);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 50);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], &clip);
    ASSERT_EQ(sparks.Pool.size(), 1u);
    EXPECT_TRUE(sparks.Pool[0]->ObjectInPool->IsPlaying());
    const engine::Vec3 at = sparks.Pool[0]->SceneObject->transform().position();
    // The effect appears at the striker's x of 0.25, not at the target's 0 or the midpoint 0.125.
    // Its z comes from the configured offset.
    EXPECT_FLOAT_EQ(at.x, 0.25f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
}

}  // namespace
