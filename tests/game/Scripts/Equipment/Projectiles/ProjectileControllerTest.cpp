/*
 * Fires pooled projectiles through real trigger shapes and follows each from its launch to its
 * return to the pool. The fixture loads one template from JSON, builds a pool of a single copy and
 * puts a target on the flight line at x 5. A test takes the copy, fires it and steps the engine;
 * the flight ends by distance, any strike window or finish effect runs after it, and then the copy
 * goes back and the callback runs. Much of the checking is that both happen exactly once, also
 * when the pool is cleared half way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionStraight.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts_BM/Characters/CombatFixture.h"

namespace {

// Counts what the pool takes back.
class CountingPool : public ProjectileControllersPool {
public:
    int returns = 0;
    // Counts first and then does the real work, so the copy still becomes available again and can
    // be taken for the next shot.
    void ReturnToPoolCustom(ProjectileController* object) override {
        ++returns;
        ProjectileControllersPool::ReturnToPoolCustom(object);
    }
};

// A pool of bolts flying straight along y 0 over real trigger shapes, with a target at x 5.
class ProjectileControllerTest : public CombatFixture {
protected:
    // At 60 steps a second a speed of 15 moves the bolt 0.25 per step. The target's circle begins
    // at x 4.5 and the bolt has a radius of 0.2, so they meet from about x 4.3, shortly before the
    // flight ends.
    void SetUp() override {
        CombatFixture::SetUp();
        Globals::InGameTime = &inGame;
        std::vector<ProjectileTemplate*> loaded;
        const ContentReport report = ProjectilesLoader::LoadText("test.json", R"([
            {"Name": "TestBolt", "Index": 1, "Weapon": "BOLT", "Sprite": "bolt",
             "Motion": {"Kind": "Straight", "BaseSpeed": 15, "MaxDistance": 5.1}, "HitRadius": 0.2}
        ])", {}, &loaded);
        ASSERT_TRUE(report.Ok()) << report.Message();
        ASSERT_EQ(loaded.size(), 1u);
        templateObject = loaded[0]->Build(*scene);
        // The template waits at x -50, as does the unused copy, far from the flight line, so
        // neither can touch the target.
        templateObject->transform().SetPosition({-50, 0, 0});
        pool.Template = templateObject;
        // A single copy means that the next Take after a return gives the same object, which the
        // tests on reuse depend on.
        pool.HowManyInit = 1;
        pool.InitPosition = {-50, 30, 0};
        pool.Initialize(nullptr);
        target = MakeTarget(100, 100);
        auto* shape = target->gameObject().AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->radius = 0.5f;
        // An enemy's hit box: the shots here are fired by no unit, so on the heroes' side.
        shape->layer = 3;
        shape->layerMask = 1u << 2;
        target->TargetCollider2D = shape;
        target->transform().SetPosition({5, 0, 0});
        engine.Step();
    }

    // Gives null when the pool has no entry to hand out; whether the entry was newly created makes
    // no difference here.
    ProjectileController* Take() {
        bool created = false;
        PooledObject<ProjectileController>* entry = pool.GetInstance(created);
        return entry ? entry->ObjectInPool : nullptr;
    }
    // Fires for no unit, at level 1, from the origin towards x 10. That point lies beyond the
    // range of 5.1, so the distance ends the flight and not the arrival.
    void Shoot(ProjectileController* p, float points = 10) {
        p->Fire(nullptr, {0, 0, 0}, {10, 0, 0}, points, 0, 1, &pool, [this] { ++callbacks; });
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Finds the pool entry that holds this projectile. One that the pool does not know counts as
    // not available.
    bool Available(ProjectileController* p) const {
        for (const auto& e : pool.Pool)
            if (e->ObjectInPool == p) return e->Available;
        return false;
    }

    CustomTime inGame;
    CountingPool pool;
    engine::GameObject* templateObject = nullptr;
    Target_BM* target = nullptr;
    int callbacks = 0;
};

TEST_F(ProjectileControllerTest, ABoltHitsTheTargetThroughItsTriggerAndReturnsOnTheFrameItsFlightEnds) {
    ProjectileController* bolt = Take();
    ASSERT_NE(bolt, nullptr);
    std::vector<std::pair<engine::Vec3, engine::Vec3>> finished;
    Vector3Vector3ResponseList onFinish;
    onFinish.AddListener([&](engine::Vec3 a, engine::Vec3 b) { finished.emplace_back(a, b); });
    bolt->OnProjectileFinish = &onFinish;

    Shoot(bolt, 12);
    EXPECT_TRUE(bolt->SpriteRenderer->enabled());
    EXPECT_TRUE(bolt->Striker->Active());
    int frame = 0;
    // The cap of 100 frames turns a flight that never ends into a failed check and not a hang.
    while (bolt->MotionScript->IsOn() && frame < 100) {
        engine.Step();
        ++frame;
    }
    EXPECT_EQ(frame, 21);  // 5.1 is first exceeded by the 21st step of 0.25
    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_EQ(hits.raises[0].striker, bolt->Striker);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 88);
    // Back in the same frame: no end effects to wait for.
    EXPECT_TRUE(Available(bolt));
    EXPECT_EQ(pool.returns, 1);
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(finished.size(), 1u);
    // The second value is the point aimed at, x 10, even though the bolt stopped near x 5.
    EXPECT_TRUE(engine::NearlyEqual(finished[0].second, {10, 0, 0}));
    EXPECT_FALSE(bolt->SpriteRenderer->enabled());
    EXPECT_FALSE(bolt->Striker->Active());
    // Ten idle frames would bring out a second return or callback from a step still running.
    Steps(10);
    EXPECT_EQ(pool.returns, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ProjectileControllerTest, AStrikeOnFinishShotFliesThroughHarmlesslyAndStrikesOnlyInItsEndWindow) {
    ProjectileController* bomb = Take();
    bomb->StrikeOnFinish = true;
    auto* motion = static_cast<ProjectileMotionStraight*>(bomb->MotionScript);
    motion->MaxDistance = 5.0f;  // ends over the target after passing through it

    // Fired from behind: it crosses a first target mid-flight.
    Target_BM* passed = MakeTarget(100, 100);
    auto* shape = passed->gameObject().AddComponent<engine::CircleShape>();
    shape->isTrigger = true;
    passed->TargetCollider2D = shape;
    passed->transform().SetPosition({2, 0, 0});
    bomb->Fire(nullptr, {0, 0, 0}, {10, 0, 0}, 10, 0, 1, &pool, [this] { ++callbacks; });
    // The striker stays off during the flight, which is why the target at x 2 keeps its full 100
    // health.
    EXPECT_FALSE(bomb->Striker->Active());
    while (bomb->MotionScript->IsOn()) engine.Step();
    EXPECT_FLOAT_EQ(passed->ActualHealth(), 100);
    // The flight is over but the copy is still held: it must not be handed out again before its
    // strike window has passed.
    EXPECT_TRUE(bomb->endStepRunning);
    EXPECT_FALSE(Available(bomb));

    // The striker is live now, and the first step over the target takes 10 from its 100.
    engine.Step();
    EXPECT_FLOAT_EQ(target->ActualHealth(), 90);
    // Starts at 1 because the step above already belongs to the strike window.
    int frames = 1;
    while (!Available(bomb) && frames < 60) {
        engine.Step();
        ++frames;
    }
    EXPECT_GE(frames, 6);  // 0.1 s of real time at 60 Hz
    EXPECT_LE(frames, 8);
    EXPECT_EQ(pool.returns, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(hits.raises.size(), 1u);
}

// Two end steps run side by side here. The copy may return only when the later one is done, and
// once in all, not once for each step.
TEST_F(ProjectileControllerTest, AStrikeWindowAndAFinishEffectReturnOnceAfterBothEnded) {
    ProjectileController* p = Take();
    p->StrikeOnFinish = true;
    auto* effect = p->gameObject().AddComponent<engine::ParticleEffect>();
    p->EffectOnFinish = effect;
    Shoot(p);
    while (p->MotionScript->IsOn()) engine.Step();
    EXPECT_TRUE(effect->IsPlaying());
    Steps(20);  // the strike window is long over; the effect still plays
    EXPECT_FALSE(Available(p));
    EXPECT_FALSE(p->Striker->Active()) << "the striker stays live after its window";
    EXPECT_EQ(callbacks, 0);
    // The effect is now the only thing holding the copy back, so a single frame after it stops is
    // enough for the return.
    effect->Stop();
    engine.Step();
    EXPECT_TRUE(Available(p));
    Steps(20);
    EXPECT_EQ(pool.returns, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ProjectileControllerTest, ClearingThePoolCancelsTheShotWhereverItIs) {
    struct Case {
        const char* name;
        bool strikeOnFinish;
        bool effect;
        // With 21 frames of flight, 5 is in mid-air, 22 is one frame into the strike window, which
        // lasts about 6, and 25 is a few frames into the finish effect.
        int framesBeforeClear;  // 21 frames of flight
    };
    const Case cases[] = {
        {"in flight", false, false, 5},
        {"in its strike window", true, false, 22},
        {"while its finish effect plays", false, true, 25},
        {"in both end steps", true, true, 22},
    };
    for (const Case& c : cases) {
        ProjectileController* p = Take();
        ASSERT_NE(p, nullptr) << c.name;
        p->StrikeOnFinish = c.strikeOnFinish;
        engine::ParticleEffect* effect = nullptr;
        if (c.effect) {
            // The pool gives the same copy in each case, so an effect added by an earlier case is
            // used again and not added twice.
            effect = p->gameObject().GetComponent<engine::ParticleEffect>();
            if (!effect) effect = p->gameObject().AddComponent<engine::ParticleEffect>();
        }
        p->EffectOnFinish = effect;
        callbacks = 0;
        pool.returns = 0;
        Shoot(p);
        Steps(c.framesBeforeClear);
        EXPECT_FALSE(Available(p)) << c.name;
        // Clearing has to stop the motion and every running end step as well as return the copy. A
        // step left running could return it again later, in the middle of its next shot.
        pool.ClearPool();
        EXPECT_EQ(pool.returns, 1) << c.name;
        EXPECT_FALSE(p->MotionScript->IsOn()) << c.name;
        EXPECT_EQ(p->RunningRoutines(), 0) << c.name;
        Steps(60);
        EXPECT_EQ(pool.returns, 1) << c.name << ": returned again by a cancelled end step";
        EXPECT_EQ(callbacks, 0) << c.name << ": called back after it was cleared";

        // The same copy serves the next shot, which comes back once and calls back once.
        ASSERT_EQ(Take(), p) << c.name;
        // Makes the next shot a plain one. Its return brings the count to 2, one from the clearing
        // and one from its own flight, while the callback count is 1 because the cleared shot
        // never called back.
        p->StrikeOnFinish = false;
        p->EffectOnFinish = nullptr;
        Shoot(p);
        Steps(40);
        EXPECT_EQ(pool.returns, 2) << c.name;
        EXPECT_EQ(callbacks, 1) << c.name;
    }
}

TEST_F(ProjectileControllerTest, TheStrikersBuffsTakeTheLevelOfTheShot) {
    ProjectileController* p = Take();
    auto* buff = p->gameObject().AddComponent<BuffController>();
    p->Striker->Buffs = {buff};
    // The sixth argument is the level. It reaches both the projectile and the buffs on its
    // striker, and an empty callback is accepted.
    p->Fire(nullptr, {0, 0, 0}, {10, 0, 0}, 1, 0, 4, &pool, {});
    EXPECT_EQ(buff->Level(), 4);
    EXPECT_EQ(p->BuffsSpellLevel, 4);
}

TEST_F(ProjectileControllerTest, AProjectileWithoutAPoolStaysWhereItsFlightEnded) {
    ProjectileController* p = Take();
    // Without a pool the callback still runs, but there is nowhere to return to. The bolt rests at
    // 20 x 0.25 = 5.0, because the step that would pass 5.1 ends the flight without moving it.
    p->Fire(nullptr, {0, 0, 0}, {10, 0, 0}, 1, 0, 1, nullptr, [this] { ++callbacks; });
    Steps(30);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(pool.returns, 0);
    EXPECT_NEAR(p->transform().position().x, 5.0f, 0.01f);
}

// One template's shots serve both sides: a shot meets what its firer's weapon meets (the
// unit hit boxes of the other side), and a shot fired by no unit (the airship's) fights on
// the heroes' side, whatever it was built for.
TEST_F(ProjectileControllerTest, AShotMeetsWhatItsFirersWeaponMeets) {
    // A shape's layer says what it is and its mask which layers it meets. The target is an enemy
    // body that meets hero weapons, so only a shot on the hero weapon layer can hit it.
    constexpr int HeroWeapon = 2, EnemyBody = 3, EnemyWeapon = 4, HeroBody = 1;
    auto* enemyBox = static_cast<engine::CircleShape*>(target->TargetCollider2D);
    enemyBox->layer = EnemyBody;
    enemyBox->layerMask = 1u << HeroWeapon;
    // The units stand at y 40, away from the flight line, so their own weapon shapes cannot add to
    // the hits.
    auto unitWithWeapon = [this](int layer, int meets) {
        engine::GameObject* object = scene->CreateObject("unit");
        object->transform().SetPosition({0, 40, 0});
        auto* unit = object->AddComponent<Character_BM>();
        unit->Striker = object->AddComponent<Striker_BM>();
        auto* shape = object->AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->layer = layer;
        shape->layerMask = 1u << meets;
        unit->Striker->StrikerCollider2D = shape;
        return unit;
    };
    Character_BM* hero = unitWithWeapon(HeroWeapon, EnemyBody);
    Character_BM* enemy = unitWithWeapon(EnemyWeapon, HeroBody);
    ProjectileController* bolt = Take();
    ASSERT_NE(bolt, nullptr);
    // The same shape is watched through all the cases, so each Fire has to overwrite what the shot
    // before it left there.
    const engine::Shape* shot = bolt->Striker->StrikerCollider2D;
    // Built to meet nothing, so only the firing decides what it meets.
    bolt->Striker->StrikerCollider2D->layer = 7;
    bolt->Striker->StrikerCollider2D->layerMask = 0;

    struct Case {
        const char* firer;
        Character_BM* unit;
        int layer;
        std::uint32_t mask;
        std::size_t hitsAfter;
    };
    // The hits are a running total: the hero makes 1, the enemy adds none, the shot without a unit
    // makes 2 and the last one 3. Returning to the hero at the end shows that the earlier firers
    // left nothing behind.
    const Case cases[] = {
        {"a hero", hero, HeroWeapon, 1u << EnemyBody, 1},
        {"an enemy", enemy, EnemyWeapon, 1u << HeroBody, 1},  // passes through its own side
        {"nobody", nullptr, HeroWeapon, 1u << EnemyBody, 2},
        {"a hero again", hero, HeroWeapon, 1u << EnemyBody, 3},
    };
    for (const Case& c : cases) {
        bolt->Fire(c.unit, {0, 0, 0}, {10, 0, 0}, 5, 0, 1, &pool, nullptr);
        EXPECT_EQ(shot->layer, c.layer) << c.firer;
        EXPECT_EQ(shot->layerMask, c.mask) << c.firer;
        // Thirty steps outlast the 21 of the flight, so the bolt is back in the pool before it is
        // fired again.
        Steps(30);
        EXPECT_EQ(hits.raises.size(), c.hitsAfter) << "fired by " << c.firer;
        ASSERT_TRUE(Available(bolt)) << c.firer;
    }
}

}  // namespace
