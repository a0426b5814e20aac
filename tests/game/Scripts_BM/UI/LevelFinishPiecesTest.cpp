// The pieces of a level-result title on the frame clock: the sword that waits hidden at its
// start, the shield that grows and fades, the wings that slide in and then swing until they
// are hidden, and the fireworks that go off around the camera wherever it has moved.

#include <gtest/gtest.h>

#include <cmath>

#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

// Each test builds one kind of piece through Make, sets its extra fields, calls Initialize and
// then alternates Show or Hide with RunSeconds. Nothing moves between those calls, so a check made
// right after Show sees the state that Show itself set. The exact times inside a delay or slide
// matter, because each check relies on which stage the piece has reached by then.
class LevelFinishPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The builder runs inside ProcessPending, not at registration, so scene is null until
        // SetUp has finished its last line.
        engine.scenes().Register(0, "pieces", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    // Counts sixty steps to a second and rounds to the nearest whole step, so 0.25 gives 15 and
    // 0.45 gives 27 even when the product falls a hair below the whole number.
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Step();
    }
    // The position given here is the piece's home, the place it must end at when shown. It is set
    // before the caller runs Initialize, as are any fields a test adds, such as StartScale or
    // RotationCurve.
    template <class Piece>
    Piece* Make(engine::Vec2 home) {
        engine::GameObject* object = scene->CreateObject("piece");
        auto* piece = object->AddComponent<Piece>();
        piece->rt = object->AddComponent<engine::RectTransform>();
        piece->rt->anchoredPosition = home;
        piece->ItemImage = object->AddComponent<engine::Image>();
        return piece;
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

TEST_F(LevelFinishPiecesTest, TheSwordWaitsHiddenAtItsStartThenSlidesInAndAfterAHideStaysThere) {
    auto* sword = Make<LevelFinishItemEffectSword>({40, 10});
    sword->Initialize();
    sword->PrepareForShowing();
    // Preparing alone moves the sword from its home to the start, before any frame runs.
    EXPECT_EQ(sword->rt->anchoredPosition, (engine::Vec2{0, 500}));
    sword->Show();
    RunSeconds(0.25);
    EXPECT_FALSE(sword->ItemImage->enabled()) << "hidden through its delay";
    EXPECT_EQ(sword->rt->anchoredPosition, (engine::Vec2{0, 500}));
    RunSeconds(0.2);
    EXPECT_TRUE(sword->ItemImage->enabled());
    // Strictly between both ends at 0.45 s: the delay is over but the slide is not. By 0.75 s it
    // must match the home exactly, without a rounding remainder.
    EXPECT_GT(sword->rt->anchoredPosition.y, 10.0f);
    EXPECT_LT(sword->rt->anchoredPosition.y, 500.0f) << "on its way";
    RunSeconds(0.3);
    EXPECT_EQ(sword->rt->anchoredPosition, (engine::Vec2{40, 10}));

    sword->Hide();
    RunSeconds(0.4);
    EXPECT_FALSE(sword->ItemImage->enabled());
    EXPECT_EQ(sword->rt->anchoredPosition, (engine::Vec2{0, 500})) << "a hidden sword stays at its start";
}

TEST_F(LevelFinishPiecesTest, TheShieldGrowsAndFadesInWithItsFrontThenShrinksOutOfSight) {
    auto* shield = Make<LevelFinishItemEffectShield>({0, 0});
    shield->ShieldFgr = shield->gameObject().AddComponent<engine::Image>();
    shield->ShieldFgr->color = {1, 0, 0, 1};
    // Set before Initialize and different from the resting scale of 1, so growth and shrinkage can
    // be told apart.
    shield->StartScale = {3, 3, 1};
    shield->Initialize();
    EXPECT_FALSE(shield->ShieldFgr->enabled());
    shield->Show();
    EXPECT_TRUE(shield->ItemImage->enabled()) << "no delay";
    EXPECT_TRUE(shield->ShieldFgr->enabled());
    EXPECT_FLOAT_EQ(shield->transform().localScale().x, 3);
    EXPECT_FLOAT_EQ(shield->ItemImage->color.a, 0.1f);
    RunSeconds(0.15);
    // Halfway from 3 to 1 is 2, and the band of 0.5 on either side leaves room for easing and
    // frame steps.
    EXPECT_GT(shield->transform().localScale().x, 1.5f);
    EXPECT_LT(shield->transform().localScale().x, 2.5f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(shield->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(shield->ItemImage->color.a, 1);
    EXPECT_FLOAT_EQ(shield->ShieldFgr->color.r, 1) << "each image keeps its own colour";

    shield->Hide();
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(shield->transform().localScale().x, 3);
    // Fading out ends at 0, lower than the 0.1 that fading in starts from.
    EXPECT_FLOAT_EQ(shield->ItemImage->color.a, 0);
    EXPECT_FALSE(shield->ItemImage->enabled());
    EXPECT_FALSE(shield->ShieldFgr->enabled());
}

TEST_F(LevelFinishPiecesTest, TheWingsSlideInFromTheirOffsetThenSwingByTheCurveUntilHidden) {
    auto* wing = Make<LevelFinishItemEffectWings>({100, 50});
    // A straight line from 0 to 40 makes the expected angle easy to work out at any point of the
    // swing.
    wing->RotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 40);
    wing->Initialize();
    wing->Show();
    EXPECT_EQ(wing->rt->anchoredPosition, (engine::Vec2{80, 55})) << "20 in from the left, 5 from above";
    EXPECT_FLOAT_EQ(wing->ItemImage->color.a, 0);
    RunSeconds(0.2);
    EXPECT_FALSE(wing->ItemImage->enabled()) << "its delay";
    RunSeconds(0.45);
    EXPECT_TRUE(wing->ItemImage->enabled());
    EXPECT_EQ(wing->rt->anchoredPosition, (engine::Vec2{100, 50}));
    EXPECT_FLOAT_EQ(wing->ItemImage->color.a, 1);
    EXPECT_EQ(wing->phase, 2);

    // Half a swing: the curve at 0.5 is 20, turned by half.
    RunSeconds(1.3 / 2);
    // The tolerance of one degree covers the few frames the swing may already have run when phase
    // 2 was checked.
    EXPECT_NEAR(wing->transform().localRotation(), 10, 1);
    // A whole swing later it is at the same point of the next swing.
    RunSeconds(1.3);
    EXPECT_NEAR(wing->transform().localRotation(), 10, 1);

    // Hiding interrupts a running swing, and the wing must still return to its offset rather than
    // stop where it was.
    wing->Hide();
    RunSeconds(0.25);
    EXPECT_FALSE(wing->ItemImage->enabled());
    EXPECT_EQ(wing->rt->anchoredPosition, (engine::Vec2{80, 55}));
    EXPECT_FALSE(wing->enabled()) << "no swing once hidden";
}

TEST_F(LevelFinishPiecesTest, TheFireworksGoOffAroundTheCameraWhereverItHasMoved) {
    engine::GameObject* camera = scene->CreateObject("camera");
    engine::GameObject* titleObject = scene->CreateObject("title");
    auto* title = titleObject->AddComponent<LevelFinishEffectEntry>();
    const engine::Vec3 offsets[] = {{-2, 3, 0}, {2, 2, 0}};
    for (const engine::Vec3& offset : offsets) {
        engine::GameObject* object = scene->CreateObject("firework");
        object->transform().SetLocalPosition(offset);
        title->Particles.push_back(object->AddComponent<engine::ParticleEffect>());
    }
    title->ParticlesAnchor = &camera->transform();
    title->Initialize();
    // The move falls between Initialize and Show, so positions fixed at Initialize would leave the
    // bursts at x -2 and 2 instead of 38 and 42.
    camera->transform().SetPosition({40, 1, -10});  // the party has walked on
    title->Show();
    // 1.1 s in all, 66 steps, which has to be long enough for both fireworks to have been placed.
    RunSeconds(0.45 + 2 * 0.3 + 0.05);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::Vec3 at = title->Particles[i]->transform().position();
        EXPECT_FLOAT_EQ(at.x, 40 + offsets[i].x) << i;
        EXPECT_FLOAT_EQ(at.y, 1 + offsets[i].y) << i;
    }
}

}  // namespace
