/*
 * Drives an Animator frame by frame on a small object tree and checks what it writes to transforms
 * and renderers, which events it sends, and how clips are loaded from JSON. Each test builds
 * clips, starts one with Play or CrossFade, steps the engine a counted number of frames, and
 * compares the pose, the normalised time or the recorded events with values worked out by hand.
 * The arithmetic rests on fixed steps of 1/60 s unless a test sets another frame rate. Pose checks
 * need at least one frame after Play, because Play alone moves nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "support/StaticsReset.h"

using namespace engine;

namespace {

// Records every event it is sent, with the frame it came in.
class Recorder : public Component, public AnimationEventReceiver {
public:
    struct Call {
        std::string function;
        AnimationEventArg arg;
        long long frame;
    };
    // The call is stored before onEvent runs, so an event whose callback switches clips still
    // shows up in calls. The result tells the animator whether this receiver knew the event; when
    // no receiver did, the event's name is logged.
    bool OnAnimationEvent(std::string_view function, const AnimationEventArg& arg) override {
        calls.push_back({std::string(function), arg, Time::frameCount()});
        if (onEvent) onEvent(function);
        return handles;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.function);
        return names;
    }
    std::vector<Call> calls;
    bool handles = true;
    std::function<void(std::string_view)> onEvent;
};

AnimationTrack Track(std::string path, AnimatedProperty property, AnimationCurve curve) {
    return AnimationTrack{std::move(path), property, std::move(curve)};
}

// Leaves the argument empty; a test that needs a payload fills in arg on the returned event.
AnimationEvent Event(float time, std::string function) { return AnimationEvent{time, std::move(function), {}}; }

// Builds Rig > Body > ArmL, with the Animator and the first Recorder on Rig. Track paths start
// below the rig, so the arm is "Body/ArmL" and the empty path is the rig itself.
class AnimatorTest : public ::testing::Test {
protected:
    // Statics are reset before the scene is built as well as after the test, since loaded clips go
    // into a global registry and one test expects to find it empty.
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "t", [&](Scene& s) {
            rig = s.CreateObject("Rig");
            body = s.CreateObject("Body", &rig->transform());
            arm = s.CreateObject("ArmL", &body->transform());
            renderer = arm->AddComponent<SpriteRenderer>();
            animator = rig->AddComponent<Animator>();
            recorder = rig->AddComponent<Recorder>();
        });
        engine.scenes().LoadScene(0);
        // The object pointers are filled in by the scene's builder, so no test may use them, or
        // call Clip, before this has returned.
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // The fixture owns the clip and the animator is handed a plain pointer. Holding each clip by
    // unique_ptr keeps that pointer valid when the vector grows, and a clip replaced under the
    // same name stays alive until the fixture goes.
    AnimationClip* Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks = {},
                        std::vector<AnimationEvent> events = {}) {
        auto clip = std::make_unique<AnimationClip>();
        clip->SetName(std::move(name));
        clip->SetLength(length);
        clip->SetLoop(loop);
        for (auto& t : tracks) clip->AddTrack(std::move(t));
        for (auto& e : events) clip->AddEvent(std::move(e));
        clips.push_back(std::move(clip));
        animator->AddClip(clips.back().get());
        return clips.back().get();
    }
    // A clip whose arm x reads its own time in seconds.
    AnimationClip* Ramp(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
        // The curve rises by 1 a second from 0, so the arm's x shows which time was sampled. For a
        // clip of one second that is the normalised time as well.
        return Clip(std::move(name), length, loop,
                    {Track("Body/ArmL", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, length, length))},
                    std::move(events));
    }
    // At the usual 60 frames a second, 30 frames are half a second of play at speed 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    float ArmX() const { return arm->transform().localPosition().x; }

    Engine engine;
    GameObject* rig = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> clips;
};

// Room for the float rounding that adds up when many steps of 1/60 are summed.
constexpr float kTol = 1e-4f;

TEST_F(AnimatorTest, PlaysFromANormalisedTimeWrapsLoopsAndHoldsTheEndOfOthers) {
    Ramp("loop", 1, true);
    Ramp("once", 1, false);
    struct Case {
        const char* clip;
        float start;
        int frames;
        float normalized;  // afterwards; the arm's x reads the same in seconds
        bool playing;
    };
    // Each end is the start plus frames / 60, as both clips last one second: 0.75 + 0.5 = 1.25
    // wraps to 0.25, and 1.5 wraps to 0.5 before 6 frames add 0.1. For "once" the start is clamped
    // instead, so -1 begins at 0 and 2 at the end.
    const Case cases[] = {
        {"loop", 0.25f, 30, 0.75f, true},
        {"loop", 0.75f, 30, 0.25f, true},  // wrapped into the second pass
        {"loop", 1.5f, 6, 0.6f, true},     // the start wraps too
        {"loop", 0, 0, 0, true},           // nothing moves before the next frame
        {"once", 0, 30, 0.5f, true},
        {"once", 0.5f, 60, 1, false},      // stops at its end
        {"once", 2, 1, 1, false},          // the start clamps to the end
        {"once", -1, 6, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " from " + std::to_string(c.start) + " for " + std::to_string(c.frames));
        // Clears the pose of the case before, so that a stale x can't pass for a fresh one.
        arm->transform().SetLocalPosition({});
        animator->Play(c.clip, c.start);
        Frames(c.frames);
        EXPECT_EQ(animator->CurrentClip()->name(), c.clip);
        EXPECT_NEAR(animator->NormalizedTime(), c.normalized, kTol);
        // With no frame run the arm still stands where it was put, whatever the start time, so its
        // x says nothing.
        if (c.frames > 0) {
            EXPECT_NEAR(ArmX(), c.normalized, kTol);
        }
        // A clip that ran to its end is no longer playing but is still the current clip, as the
        // name check above shows for "once".
        EXPECT_EQ(animator->IsPlaying(c.clip), c.playing);
    }
}

TEST_F(AnimatorTest, TracksDriveTheirTargetsByPath) {
    // The first track has an empty path and turns the rig itself. The last one names an object
    // that doesn't exist; the other tracks must still be applied.
    Clip("pose", 1, true,
         {Track("", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90)),
          Track("Body", AnimatedProperty::PositionY, AnimationCurve::Constant(2)),
          Track("Body", AnimatedProperty::ScaleY, AnimationCurve::Constant(3)),
          Track("Body/ArmL", AnimatedProperty::ScaleX, AnimationCurve::Constant(-1)),
          Track("Body/ArmL", AnimatedProperty::Visible, AnimationCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}})),
          Track("Body/Nowhere", AnimatedProperty::PositionX, AnimationCurve::Constant(5))});
    // Values other than the default in x and z show that a track for y writes its own axis and
    // leaves the rest alone.
    body->transform().SetLocalPosition({7, 0, 1});
    animator->Play("pose", 0.25f);
    Frames(1);
    // The clip starts at 0.25 and one frame adds 1/60, so the angle is 90 * 0.2667 = 24 degrees.
    EXPECT_NEAR(rig->transform().localRotation(), 90 * (0.25f + 1 / 60.0f), kTol);
    EXPECT_EQ(body->transform().localPosition(), (Vec3{7, 2, 1}));  // only y is animated
    EXPECT_EQ(body->transform().localScale(), (Vec3{1, 3, 1}));
    EXPECT_EQ(arm->transform().localScale(), (Vec3{-1, 1, 1}));
    EXPECT_TRUE(renderer->visible);
    // Sixteen frames in all bring the time to 0.25 + 16/60 = 0.517, just past the key that hides
    // the arm.
    Frames(15);  // past 0.5: the step track switches
    EXPECT_FALSE(renderer->visible);
}

TEST_F(AnimatorTest, CrossFadeBlendsLinearlyOverTheOutgoingClipsLength) {
    // "idle" turns the arm and holds the body at 0; "walk" moves the body to 10 and widens the
    // arm, which "idle" leaves alone.
    Clip("idle", 1, true,
         {Track("Body", AnimatedProperty::PositionX, AnimationCurve::Constant(0)),
          Track("Body/ArmL", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 60)),
          Track("Body/ArmL", AnimatedProperty::Visible, AnimationCurve::Constant(1))});
    Clip("walk", 1, true,
         {Track("Body", AnimatedProperty::PositionX, AnimationCurve::Constant(10)),
          Track("Body/ArmL", AnimatedProperty::Visible, AnimationCurve::Constant(0)),
          Track("Body/ArmL", AnimatedProperty::ScaleX, AnimationCurve::Constant(3))});
    struct Case {
        int frames;  // into the fade of 0.5 s (30 frames)
        // Values at weight w = frames / 30. After 6 frames w is 0.2: x is 10 * 0.2 = 2, and the
        // scale goes from 1 towards 3 and reads 1.4. "walk" has no rotation track, so the arm
        // turns back to the 15 degrees it had when the fade began: 21 - 6 * 0.2 = 19.8.
        float bodyX, armScaleX, armRotation;
        // A flag can't be blended: the outgoing clip's value holds below half weight, and at 15 of
        // 30 frames the incoming one already counts.
        bool visible;  // switches at the fade's midpoint
        bool fading;
    };
    // The arm's rotation was 15 when the fade began, and "idle" keeps turning it by 1 a frame.
    const Case cases[] = {
        {6, 2, 1.4f, 21 + (15 - 21) * 0.2f, true, true},
        {15, 5, 2, (30 + 15) / 2.0f, false, true},
        {30, 10, 3, 15, false, false},
        {45, 10, 3, 15, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // "idle" has no scale track, so the 3 left by the last case would stay and become the
        // value the next fade starts from.
        arm->transform().SetLocalScale({1, 1, 1});
        animator->Play("idle");
        // A quarter of a second of "idle" turns the arm to 60 * 0.25 = 15 degrees, the angle the
        // table builds on.
        Frames(15);
        animator->CrossFade("walk", 0.5f);
        // The incoming clip counts as the playing one from the call on, before any frame of the
        // fade has run.
        EXPECT_TRUE(animator->IsPlaying("walk"));
        EXPECT_FALSE(animator->IsPlaying("idle"));
        Frames(c.frames);
        EXPECT_NEAR(body->transform().localPosition().x, c.bodyX, kTol);
        EXPECT_NEAR(arm->transform().localScale().x, c.armScaleX, kTol);
        EXPECT_NEAR(arm->transform().localRotation(), c.armRotation, 1e-3f);
        EXPECT_EQ(renderer->visible, c.visible);
        EXPECT_EQ(animator->IsFading(), c.fading);
        EXPECT_EQ(animator->CurrentClip()->name(), "walk");
    }
}

TEST_F(AnimatorTest, CrossFadeStartsAtItsOffsetAndOnlyTheIncomingClipFiresEvents) {
    Ramp("idle", 1, true, {Event(0.6f, "IdleStep")});
    Ramp("attack", 1, false, {Event(0.3f, "Hit")});
    animator->Play("idle");
    Frames(30);
    recorder->calls.clear();
    animator->CrossFade("attack", 0.5f, 0.2f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, kTol);
    // The fade lasts 30 frames, so it is still running here: "idle" goes from 0.5 to 0.83 and
    // "attack" from 0.2 to 0.53. Both cross their event, and the outgoing one must stay silent.
    Frames(20);  // "idle" passes 0.6 and "attack" 0.3 while fading
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Hit"});
}

TEST_F(AnimatorTest, CrossFadeToThePlayingClipRestartsItFromItsCurrentPose) {
    Ramp("attack", 1, false, {Event(0.2f, "Hit")});
    animator->Play("attack");
    Frames(40);
    ASSERT_EQ(recorder->calls.size(), 1u);
    // One clip is now sampled at two times: the old pass runs on as the outgoing side while
    // NormalizedTime follows the new pass from 0.
    animator->CrossFade("attack", 0.25f);
    EXPECT_TRUE(animator->IsPlaying("attack"));
    EXPECT_NEAR(animator->NormalizedTime(), 0, kTol);
    Frames(6);
    // The old pass at 46/60 blends into the new one at 6/60 with weight 6/15.
    const float old = 46 / 60.0f, fresh = 6 / 60.0f;
    // This comes to 0.7667 - 0.6667 * 0.4 = 0.5, a value neither pass has by itself at this frame.
    EXPECT_NEAR(ArmX(), old + (fresh - old) * 0.4f, kTol);
    Frames(34);
    EXPECT_NEAR(animator->NormalizedTime(), 40 / 60.0f, kTol);
    // The second "Hit" comes from the new pass crossing 0.2; the old pass was already beyond it
    // when the fade began.
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderAtEverySpeed) {
    // Two events share a time (kept in the order given); one sits at each end of the clip.
    Ramp("swing", 1, true,
         {Event(0.37f, "B"), Event(0, "Start"), Event(0.13f, "A"), Event(0.37f, "C"), Event(0.91f, "D"),
          Event(1, "End")});
    const std::vector<std::string> pass = {"A", "B", "C", "D", "End", "Start"};
    // The first pass opens with "Start" alone. After that each wrap gives "End" of the pass just
    // over and then "Start" of the next, which is why "Start" closes the repeated list.
    std::vector<std::string> expected = {"Start"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
    struct Case {
        float speed;
        int frameRate;
        int frames;
        float normalized;  // where it ends, past the second pass
    };
    // At 64 frames a second the steps are exact, so frames end right on the pass boundaries.
    const Case cases[] = {{0.5f, 60, 246, 0.05f}, {1, 60, 123, 0.05f}, {3, 60, 41, 0.05f}, {1, 64, 132, 0.0625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.frameRate) + " fps");
        engine.SetTargetFrameRate(c.frameRate);
        // Emptied before Play, so that the "Start" at time 0 is counted with the new run and
        // nothing is left from the case before.
        recorder->calls.clear();
        animator->SetSpeed(c.speed);
        animator->Play("swing");
        Frames(c.frames);
        EXPECT_EQ(recorder->Names(), expected);
        EXPECT_NEAR(animator->NormalizedTime(), c.normalized, 1e-3f);
    }
}

TEST_F(AnimatorTest, AFrameLongerThanAPassFiresEveryPass) {
    // 6 ms a pass, 16.7 ms a frame: A at 1, 7, 13, 19 ... ms; B at 5, 11, 17 ... ms. The
    // clip that does not loop stops at its end, and an event at the very end still fires.
    struct Case {
        bool loop;
        std::vector<AnimationEvent> events;
        std::vector<std::string> first, second;  // events of the first and second frame
    };
    // The first frame covers 0 to 16.7 ms and ends just before the B at 17 ms, so the second one
    // opens with that B and runs to the A at 31 ms; the next B, at 35 ms, lies past its end at
    // 33.3 ms.
    const Case cases[] = {
        {true, {Event(0.001f, "A"), Event(0.005f, "B")}, {"A", "B", "A", "B", "A"}, {"B", "A", "B", "A", "B", "A"}},
        {false, {Event(0.001f, "A"), Event(0.005f, "B"), Event(0.006f, "End")}, {"A", "B", "End"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        const std::string name = c.loop ? "fast loop" : "fast once";
        Ramp(name, 0.006f, c.loop, c.events);
        recorder->calls.clear();
        animator->Play(name);
        Frames(1);
        EXPECT_EQ(recorder->Names(), c.first);
        recorder->calls.clear();
        Frames(1);
        EXPECT_EQ(recorder->Names(), c.second);
    }
}

TEST_F(AnimatorTest, FrozenPlaybackStandsStillAndFiresNothing) {
    Ramp("idle", 1, true, {Event(0, "Start"), Event(0.2f, "Step")});
    // Starting at 0.1 skips the event at 0, so "Start" must not show up even after playback
    // resumes.
    animator->Play("idle", 0.1f);
    animator->SetSpeed(0);
    Frames(60);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_NEAR(animator->NormalizedTime(), 0.1f, kTol);
    EXPECT_NEAR(ArmX(), 0.1f, kTol);  // the pose is still applied
    animator->SetSpeed(-2);           // backwards is not supported: frozen
    EXPECT_EQ(animator->speed(), 0);
    Frames(60);
    EXPECT_TRUE(recorder->calls.empty());
    animator->SetSpeed(1);
    // Seven frames reach 0.1 + 7/60 = 0.217. Six would end right at 0.2, where rounding decides
    // whether "Step" has been passed.
    Frames(7);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Step"});
}

TEST_F(AnimatorTest, EventsReachEveryEnabledReceiverOnTheRootAndStopWhenPlaybackChanges) {
    // Added after the fixture's recorder, and so it hears each event second; the last part of this
    // test depends on that order.
    auto* second = rig->AddComponent<Recorder>();
    auto* disabled = rig->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    auto* onChild = body->AddComponent<Recorder>();
    AnimationEvent hit = Event(0.1f, "Hit");
    hit.arg = {"melee", 2.5f};
    // Seven frames are 0.117 s, enough for "Hit" at 0.1 and "Unknown" at 0.105 but far from
    // "Late", so the callback below stays idle in the first half.
    Ramp("attack", 1, false, {hit, Event(0.105f, "Unknown"), Event(0.5f, "Late")});
    Ramp("idle", 1, true);
    // Calls Play from inside the animator's own event dispatch, the case in which the rest of that
    // frame's events must be given up.
    recorder->onEvent = [&](std::string_view f) {
        if (f == "Late") animator->Play("idle");
    };
    // Both enabled receivers turn the events down. If either returned true, the warning looked for
    // below would not be due.
    recorder->handles = second->handles = false;  // nobody knows these
    Clip("attack2", 1, false, {}, {Event(0.5f, "Late"), Event(0.51f, "Dropped")});
    LogCapture log;
    animator->Play("attack");
    Frames(7);
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].arg.stringValue, "melee");
    EXPECT_EQ(recorder->calls[0].arg.floatValue, 2.5f);
    EXPECT_EQ(second->Names(), (std::vector<std::string>{"Hit", "Unknown"}));
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(onChild->calls.empty());
    EXPECT_TRUE(log.Contains("'Unknown'"));

    // "Late" makes the first receiver switch clips: the second never hears it, and the
    // event after it in the same frame is dropped.
    recorder->calls.clear();
    second->calls.clear();
    // At speed 60 a frame of 1/60 s advances a full second, so "Late" at 0.5 and "Dropped" at 0.51
    // fall into the same frame.
    animator->SetSpeed(60);  // one frame covers the whole clip
    animator->Play("attack2");
    Frames(1);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Late"});
    EXPECT_TRUE(second->calls.empty());
    EXPECT_TRUE(animator->IsPlaying("idle"));
}

TEST_F(AnimatorTest, ListsClipLengthsInOrderAndIgnoresUnknownNames) {
    Ramp("idle", 1.5f, true);
    Ramp("attack", 0.6f, false);
    Ramp("idle", 2, true);  // replaces the first, in place
    std::vector<std::pair<std::string, float>> lengths;
    for (const auto& l : animator->ClipLengths()) lengths.emplace_back(l.name, l.length);
    // The new "idle" takes over the old one's place at the front with its own length of 2; adding
    // a clip under a known name neither moves it to the back nor lists it twice.
    EXPECT_EQ(lengths, (std::vector<std::pair<std::string, float>>{{"idle", 2}, {"attack", 0.6f}}));
    EXPECT_EQ(animator->GetClipLength("attack"), 0.6f);
    EXPECT_EQ(animator->GetClipLength("missing"), 0);

    LogCapture log;
    animator->Play("attack");
    animator->Play("missing");
    animator->CrossFade("missing", 0.1f);
    // A name that isn't known is logged and changes nothing: the clip started before goes on as
    // the current one.
    EXPECT_EQ(animator->CurrentClip()->name(), "attack");
    EXPECT_TRUE(log.Contains("'missing'"));
    animator->Stop();
    // Unlike a clip that reaches its end, which remains current, Stop leaves no current clip at
    // all.
    EXPECT_EQ(animator->CurrentClip(), nullptr);
    EXPECT_FALSE(animator->IsPlaying("attack"));
}

// ---- the loader ----

TEST_F(AnimatorTest, LoadsClipsFromJsonAndPlaysThem) {
    // The events are given out of time order, slopes are left out where they don't matter, and
    // "death" has neither loop, tracks nor events, so the optional fields are covered too.
    std::istringstream in(R"({"clips": [
        {"name": "walk", "length": 0.5, "loop": true,
         "tracks": [{"path": "Body/ArmL", "property": "position.x",
                     "keys": [{"time": 0, "value": 0, "out": 2}, {"time": 0.5, "value": 1, "in": 2}]},
                    {"path": "Body/ArmL", "property": "visible",
                     "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}],
         "events": [{"time": 0.4, "function": "Step", "string": "left", "float": 0.5},
                    {"time": 0.1, "function": "Lift"}]},
        {"name": "death", "length": 1.25}
    ]})");
    // Filled beforehand to show that a successful load clears the message and doesn't just leave
    // it alone.
    std::string error = "stale";
    const std::vector<AnimationClip*> loaded = LoadAnimationClips(in, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(loaded.size(), 2u);
    // The registry and the returned list refer to the same clip object, not to two copies.
    EXPECT_EQ(AssetRegistry::Instance().Find<AnimationClip>("walk"), loaded[0]);
    const AnimationClip& walk = *loaded[0];
    EXPECT_TRUE(walk.loop());
    EXPECT_FALSE(loaded[1]->loop());
    EXPECT_EQ(loaded[1]->length(), 1.25f);
    ASSERT_EQ(walk.tracks().size(), 2u);
    EXPECT_EQ(walk.tracks()[1].property, AnimatedProperty::Visible);
    ASSERT_EQ(walk.events().size(), 2u);  // sorted by time
    EXPECT_EQ(walk.events()[0].function, "Lift");
    EXPECT_EQ(walk.events()[1].arg.stringValue, "left");
    EXPECT_EQ(walk.events()[1].arg.floatValue, 0.5f);

    for (AnimationClip* clip : loaded) animator->AddClip(clip);
    // The curve climbs from 0 to 1 in 0.5 s, an average slope of 2, which is also the slope at
    // both keys, so x = 2t. Six frames later t is 0.35 s and x is 0.7.
    animator->Play("walk", 0.5f);  // 0.25 s: the slopes make the x curve a straight line
    Frames(6);
    EXPECT_NEAR(ArmX(), 0.7f, kTol);
    EXPECT_TRUE(renderer->visible);
    // Starting at 0.25 s passes over "Lift" at 0.1, and "Step" at 0.4 is still ahead.
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{});
    Frames(18);  // to 0.65 s: 0.1 into the second pass
    // "Step" fires at 0.4 s, the clip wraps at 0.5 s, and "Lift" follows in the next pass, so the
    // order here is the reverse of the order within the clip.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Step", "Lift"}));
}

TEST_F(AnimatorTest, LoaderRejectsAMalformedDocumentWithAMessage) {
    // Wraps the given fields in a document with a single clip named "c", so that a case shows just
    // the part that is wrong.
    auto clip = [](const std::string& fields) { return R"({"clips": [{"name": "c", )" + fields + "}]}"; };
    struct Case {
        std::string json;
        std::string message;  // a fragment of the error
    };
    // Clips, tracks, keys and events are counted from 1 in the messages, and a clip goes by its
    // name once it has one. The misspelt "lenght" case also lacks a length, yet the unknown field
    // is what gets reported. Times must lie within the clip: 1.5 in a clip of length 1 is refused,
    // and so is -0.1.
    const Case cases[] = {
        {R"({"clips": [)", "not valid JSON"},
        {R"([])", "not an object"},
        {R"({"clip": []})", "unknown field 'clip'"},
        {R"({"clips": [{"length": 1}]})", "clip 1: missing 'name'"},
        {clip(R"("loop": true)"), "clip 'c': missing 'length'"},
        {clip(R"("length": 0)"), "'length' must be above 0"},
        {clip(R"("length": "1")"), "'length' is not a number"},
        {clip(R"("length": 1, "loop": 1)"), "'loop' is not true or false"},
        {clip(R"("lenght": 1)"), "unknown field 'lenght'"},
        {clip(R"("length": 1, "tracks": [{"path": "A", "property": "rot", "keys": [{"time": 0, "value": 1}]}])"),
         "clip 'c': track 1: unknown property 'rot'"},
        {clip(R"("length": 1, "tracks": [{"path": "A", "property": "rotation", "keys": []}])"), "track 1: no keys"},
        {clip(R"("length": 1, "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 1}]}])"),
         "track 1: missing 'path'"},
        {clip(R"("length": 1, "tracks": [{"path": "", "property": "rotation", "keys": [{"time": 1.5, "value": 1}]}])"),
         "track 1: key 1: time 1.5"},
        {clip(R"("length": 1, "events": [{"time": 0.5}])"), "event 1: missing 'function'"},
        {clip(R"("length": 1, "events": [{"time": -0.1, "function": "F"}])"), "lies outside the clip"},
        {clip(R"("length": 1, "events": [{"time": 0.1, "function": "F", "float": "x"}])"), "'float' is not a number"},
        {R"({"clips": [{"name": "c", "length": 1}, {"name": "c", "length": 2}]})", "clip 'c': the name is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const AnimationClipParse parsed = ParseAnimationClips(c.json);
        EXPECT_FALSE(parsed.ok());
        // One error discards the whole document: in the last case the first clip "c" is well
        // formed, and still none is returned.
        EXPECT_TRUE(parsed.clips.empty());
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }

    LogCapture log;
    // Picks the case with length 0 by its position in the table; moving or inserting cases before
    // it changes which error the checks below must name.
    std::istringstream in(cases[5].json);
    std::string error;
    EXPECT_TRUE(LoadAnimationClips(in, &error).empty());
    EXPECT_NE(error.find("'length' must be above 0"), std::string::npos);
    // A failed load registers nothing. This holds only because SetUp cleared the registry of clips
    // from other tests.
    EXPECT_TRUE(AssetRegistry::Instance().All<AnimationClip>().empty());
    EXPECT_TRUE(log.Contains("'length' must be above 0"));
}

}  // namespace
