// The rope in a scene of its own, on the engine's physics: how a throw ends (full length or
// the ground line), the grace for contacts, the wind-back on in-game time, and the reset at
// once when the airship falls.

#include <gtest/gtest.h>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Rope/RopeDefinition.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameAssets.h"
#include "scenes/RopeScene.h"
#include "support/StaticsReset.h"

namespace {

// Each test throws the hook from a fixed airship and steps the engine through the two halves of a
// throw, the flight and the wind-back. The rope component switches itself off when the flight
// ends, which RunUntilFinished waits for; Ready turns true only once all segments are back in,
// which RunUntilReady waits for, so the two are called in that order. A throw needs a ready rope,
// and a test with several throws has to wait for the wind-back in between. Rewards are only
// counted, since no test here expects one.
class RopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        definition.SegmentDefinitions.emplace_back();  // 1 long
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            engine::GameObject* templates = s.CreateObject("templates");
            // The rope's templates hang below this inactive object, which keeps them out of the
            // running scene.
            templates->SetActive(false);
            engine::GameObject* airship = s.CreateObject("airship");
            airship->transform().SetPosition({0.0f, 4.0f, 0.0f});
            origin = &airship->transform();
            manager = s.CreateObject("ropes")->AddComponent<RopeManager>();
            rope = BuildRope(s, nullptr, &templates->transform());
            manager->RopeScript = rope;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
        manager->Initialize();
        // The offset puts the rope's origin at 4.0 - 1.5 = 2.5, the height the throws start from.
        rope->RefreshForNewGame(&definition, origin, {0.0f, -1.5f, 0.0f}, false);
        manager->ropeAvailable = true;
        rewards.AddListener([this](ProcessedIndexedItem*, int, bool) { ++credited; });
        a->events->ItemRewardEvent->RegisterListener(&rewards);
    }
    void TearDown() override {
        // Has to come first, while the events that hold the listener's address still exist. The
        // scenes then go before the registry is cleared, as their objects refer to its assets.
        a->events->ItemRewardEvent->UnregisterListener(&rewards);
        engine.scenes().UnloadAll();
        GameAssets::Reset();
        engine::AssetRegistry::Instance().Clear();
        testsupport::ResetAllStatics();
    }

    // Frames until the throw's flight is over; the number run, or -1 at the limit.
    int RunUntilFinished(int limit = 600) {
        // Steps before it looks, so a success is at least 1 and callers check for more than 0. It
        // tells the end of a flight only after a throw, since a rope that is switched off for
        // another reason looks the same.
        for (int f = 1; f <= limit; ++f) {
            engine.Step();
            if (!rope->IsActiveAndEnabled()) return f;
        }
        return -1;
    }
    int RunUntilReady(int limit = 900) {
        // 900 frames is 15 seconds, far more than the 288 that a full-length wind-back may take.
        for (int f = 1; f <= limit; ++f) {
            engine.Step();
            if (rope->Ready()) return f;
        }
        return -1;
    }
    bool Catching() const { return rope->Hook->HookCollider->Checking(); }

    engine::Engine engine;
    GameAssets* a = nullptr;
    // A member, because the rope is given its address.
    RopeDefinition definition;
    engine::Transform* origin = nullptr;
    RopeManager* manager = nullptr;
    RopeScript* rope = nullptr;
    ProcessedIndexedItemResponseList rewards;
    int credited = 0;
};

TEST_F(RopeTest, AFarThrowRunsOutToFullLengthWithTheBaseAGraceForContactsAndAFullWindBack) {
    const engine::Vec3 start = rope->transform().position();
    EXPECT_FLOAT_EQ(start.y, 2.5f) << "the rope hangs at the airship's ability origin";
    // The target lies far beyond the rope's reach and only 2 lower over 40 across, so the length
    // runs out before the ground line is met.
    manager->ThrowHook({start.x + 40.0f, 0.5f, 0.0f});
    ASSERT_FALSE(rope->Ready());
    ASSERT_GT(RunUntilFinished(), 0);
    EXPECT_EQ(rope->finishedState, 1);
    // The first counts what the throw produced, the second what is out now; they agree here
    // because the wind-back has not taken a segment in yet.
    EXPECT_EQ(rope->segmentsGenerated, 9);
    EXPECT_EQ(rope->SegmentsOut(), 9);
    EXPECT_TRUE(rope->Base->SpriteRenderer->visible) << "the base is the tenth piece";
    EXPECT_FALSE(rope->Base->Available());
    EXPECT_TRUE(Catching()) << "contacts still count for a moment";
    const int wound = RunUntilReady();
    // Nine segments, half a second each, one after the other.
    EXPECT_GE(wound, 9 * 30);
    // Half a second is 30 frames, so nine segments need at least 270; two spare frames for each
    // give 288.
    EXPECT_LE(wound, 9 * 32);
    EXPECT_FALSE(Catching());
    EXPECT_EQ(rope->SegmentsOut(), 0);
    EXPECT_FALSE(rope->Hook->SpriteRenderer->visible);
    EXPECT_EQ(rope->Hook->transform().position(), start) << "the hook is back at the origin";
    EXPECT_TRUE(rope->Base->SpriteRenderer->visible) << "the base stays at the origin";
    EXPECT_EQ(credited, 0) << "nothing was caught";
}

TEST_F(RopeTest, TheGraceForContactsLastsAQuarterSecondAfterAFullLengthThrowAndNoneAfterALanding) {
    struct Case {
        const char* what;
        float targetDx;
        int state;
    };
    // The near target is 2 across and 2 down, a throw at 45 degrees that meets the ground line
    // before the length is used up.
    for (const Case c : {Case{"full length", 40.0f, 1}, Case{"landing", 2.0f, 2}}) {
        SCOPED_TRACE(c.what);
        // The second pass depends on the first having wound back completely.
        ASSERT_TRUE(rope->Ready());
        const engine::Vec3 start = rope->transform().position();
        manager->ThrowHook({start.x + c.targetDx, 0.5f, 0.0f});
        ASSERT_GT(RunUntilFinished(), 0);
        EXPECT_EQ(rope->finishedState, c.state);
        if (c.state == 2) {
            // At most, not equal: a physics step can carry the hook past the line before the
            // landing is noticed.
            EXPECT_LE(rope->Hook->transform().position().y, rope->StopPositionY);
            EXPECT_LT(rope->segmentsGenerated, 9);
            EXPECT_FALSE(Catching());
        } else {
            // A quarter second is 15 frames: after 14 the contacts still count, after 16 they no
            // longer do.
            engine.RunFrames(14);  // under a quarter second
            EXPECT_TRUE(Catching());
            engine.RunFrames(2);
            EXPECT_FALSE(Catching());
        }
        const int out = rope->segmentsGenerated;
        const int wound = RunUntilReady();
        // The full-length case has already spent 16 frames on the grace above, before this count
        // began: 9 * 30 - 16 = 254. For a landing the bound is merely looser.
        EXPECT_GE(wound, out * 30 - 16);
        EXPECT_LE(wound, out * 32);
    }
}

TEST_F(RopeTest, DuringAPauseTheHookStillFliesButTheWindBackWaits) {
    const engine::Vec3 start = rope->transform().position();
    // In-game time stands still from before the throw, so whatever moves from here on does not
    // depend on it.
    a->inGameTime->SetTimeCoef(0.0f);
    manager->ThrowHook({start.x + 40.0f, 0.5f, 0.0f});
    ASSERT_GT(RunUntilFinished(), 0) << "the physics runs on";
    const int out = rope->SegmentsOut();
    ASSERT_GT(out, 0);
    // Two seconds would be enough to wind in about four segments if time were running.
    engine.RunFrames(120);
    EXPECT_EQ(rope->SegmentsOut(), out) << "nothing is wound back in a pause";
    EXPECT_FALSE(rope->Ready());
    a->inGameTime->SetTimeCoef(1.0f);
    EXPECT_GT(RunUntilReady(), 0);
    EXPECT_EQ(rope->SegmentsOut(), 0);
}

TEST_F(RopeTest, TheAirshipsFallResetsTheRopeAtOnceWithoutPayingAndNoNewThrowFollows) {
    // Static, because the rope may hold its address until the fixture is torn down, after this
    // body has ended.
    static Currency plastic;
    const engine::Vec3 start = rope->transform().position();
    manager->ThrowHook({start.x + 40.0f, 0.5f, 0.0f});
    engine.RunFrames(8);
    ASSERT_GT(rope->SegmentsOut(), 0) << "the rope is out";
    // Set by hand so that there is something to pay for; without a catch, the zero credits at the
    // end would prove nothing.
    rope->caughtProcessedItem = ProcessedIndexedItem(&plastic, 3);  // a catch on the hook
    rope->Hook->ShowCatch(nullptr, nullptr);

    manager->AirshipDestroyed();
    // No step has run since the call, so the whole reset has to happen inside it.
    EXPECT_TRUE(rope->Ready());
    EXPECT_FALSE(rope->IsActiveAndEnabled());
    EXPECT_EQ(rope->SegmentsOut(), 0);
    EXPECT_FALSE(rope->Base->SpriteRenderer->visible);
    EXPECT_FALSE(rope->Hook->SpriteRenderer->visible);
    EXPECT_FALSE(rope->Hook->CaughtSpriteRenderer->visible) << "nothing is left hanging";
    EXPECT_FALSE(Catching());
    EXPECT_EQ(rope->Hook->transform().position(), start);

    manager->ThrowHook({start.x + 4.0f, 0.5f, 0.0f});
    EXPECT_TRUE(rope->Ready()) << "no throw until a new airship";
    // Ten seconds, longer than any wind-back, so a late payment or a delayed throw would show.
    engine.RunFrames(600);
    EXPECT_EQ(credited, 0);
    EXPECT_EQ(rope->SegmentsOut(), 0);
}

}  // namespace
