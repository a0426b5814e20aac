/*
 * Follows one floating number through its life: taken hidden from its pool, shown at a place,
 * moved and faded along curves, then handed back. The fixture builds a template in a scene and
 * gives it to the pool; the tests take an instance, call Show with that same pool and step the
 * engine, reading position, colour and availability from the instance. The pool can be initialised
 * only after the scene has loaded, because the template is created while the scene is built.
 */
#include <gtest/gtest.h>

#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

class HitInfo_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            auto* object = s.CreateObject("number");
            auto* info = object->AddComponent<HitInfo_BM>();
            info->HitInfoCanvas = object->AddComponent<engine::Canvas>();
            info->hitInfoText = object->AddComponent<engine::Text>();
            info->hitInfoOutline = object->AddComponent<TextOutline>();
            // Straight curves make the expected values easy to work out: halfway through, both
            // motion curves give 0.5 and the colour curve, which runs from 1 down to 0, gives an
            // alpha of 0.5.
            info->MotionCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
            info->MotionCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
            info->ColorCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
            info->SetEnabled(false);  // the template itself never runs
            pool.Template = object;
            pool.InitPosition = {50, 50, 0};
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        pool.Initialize(nullptr);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    HitInfoPool_BM pool;
};

TEST_F(HitInfo_BMTest, ANumberRisesFadesAndGoesBackToItsPoolAfterItsDuration) {
    bool created = false;
    auto* entry = pool.GetInstance(created);
    ASSERT_NE(entry, nullptr);
    HitInfo_BM* info = entry->ObjectInPool;
    EXPECT_FALSE(info->HitInfoCanvas->enabled());  // hidden since it was made

    const engine::Color yellow{1, 0.5f, 0, 1};
    info->Show({2, 3, 4}, -12.5f, "", yellow, &pool);
    // The amount loses its fraction and keeps its sign: -12.5 reads -12, not -13.
    EXPECT_EQ(info->hitInfoText->text, "-12");
    EXPECT_TRUE(info->HitInfoCanvas->enabled());
    // The height may lie anywhere from 1.05 to 1.95, so the check at mid-flight works from the
    // instance's own value and not from a fixed number.
    EXPECT_GE(info->modifiedHeight, 1.5f * 0.7f);
    EXPECT_LE(info->modifiedHeight, 1.5f * 1.3f);

    // Half of its 0.5 s.
    for (int i = 0; i < 15; ++i) engine.Step();
    const engine::Vec3 mid = info->transform().position();
    // The whole sideways drift is 0.5, so halfway x is 2 + 0.25 = 2.25.
    EXPECT_NEAR(mid.x, 2 + 0.5f * 0.5f, 1e-3f);
    EXPECT_NEAR(mid.y, 3 + 0.5f * info->modifiedHeight, 1e-3f);
    EXPECT_FLOAT_EQ(mid.z, 4);
    EXPECT_NEAR(info->hitInfoText->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(info->hitInfoOutline->effectColor.a, 0.5f, 1e-3f);
    EXPECT_FALSE(entry->Available);

    // Together with the first 15 this makes 35 frames, five more than the 30 that 0.5 s takes. The
    // number then rests at the pool's InitPosition.
    for (int i = 0; i < 20; ++i) engine.Step();
    EXPECT_TRUE(entry->Available);
    EXPECT_FALSE(info->HitInfoCanvas->enabled());
    EXPECT_FALSE(info->enabled());
    const engine::Vec3 rest = info->transform().position();
    EXPECT_FLOAT_EQ(rest.x, 50);
    EXPECT_FLOAT_EQ(rest.y, 50);
}

TEST_F(HitInfo_BMTest, AGivenTextIsShownAsItIs) {
    bool created = false;
    HitInfo_BM* info = pool.GetInstance(created)->ObjectInPool;
    // The text wins over the amount, so the 7 is not shown. The colour is read before any step,
    // while no fade has begun.
    info->Show({0, 0, 0}, 7, "Evaded", {1, 1, 1, 1}, &pool);
    EXPECT_EQ(info->hitInfoText->text, "Evaded");
    EXPECT_FLOAT_EQ(info->hitInfoText->color.g, 1);
}

}  // namespace
