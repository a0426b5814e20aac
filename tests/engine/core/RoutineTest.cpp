/*
 * Runs coroutines on an owner component and checks on which frame each kind of wait ends and what
 * cancels it. The fixture loads an empty scene and puts the owner there; short coroutine functions
 * await one thing each and then set a flag of the caller's. A test starts one of them and steps
 * the engine until the flag is set or a frame limit is reached. Flags and clocks are passed by
 * pointer, so they must outlive the routine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Owner : public Component {};

// A clock whose step the test sets.
class TestClock : public Clock {
public:
    float step = 0;
    float DeltaTime() const override { return step; }
};

// The members are public because the cancel functions reach them through a RoutineTest reference,
// which protected access from a derived test class would not allow.
class RoutineTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.scenes().Register(0, "t", [](Scene&) {});
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        object = engine.scenes().GetSceneByBuildIndex(0)->CreateObject("owner");
        owner = object->AddComponent<Owner>();
    }

    // Steps until `done` is set, at most `limit` frames; returns the frame count it took.
    long long FramesUntil(const bool& done, int limit = 1000) {
        const long long start = engine.frameCount();
        // The flag is a reference, so the loop sees the routine set it; if that never happens, it
        // gives up after `limit` steps.
        for (int i = 0; i < limit && !done; ++i) engine.Step();
        return engine.frameCount() - start;
    }

    Engine engine;
    GameObject* object = nullptr;
    Owner* owner = nullptr;
};

Routine AfterRealSeconds(double s, bool* done) {
    co_await WaitRealSeconds(s);
    *done = true;
}

Routine AfterClockSeconds(const Clock* c, double s, bool* done) {
    co_await WaitSeconds(*c, s);
    *done = true;
}

Routine AfterFrames(int n, bool* done) {
    co_await WaitFrames(n);
    *done = true;
}

// The condition is taken by value, so a temporary lambda may be passed in, but whatever it
// captures by reference must still exist while the routine waits.
Routine AfterCondition(std::function<bool()> f, bool* done) {
    co_await WaitUntil(std::move(f));
    *done = true;
}

TEST_F(RoutineTest, EachWaitEndsOnTheExpectedFrame) {
    // At 60 frames a second, 0.1 s is 6 frames.
    bool done = false;
    owner->StartRoutine(AfterRealSeconds(0.1, &done));
    EXPECT_FALSE(done) << "the wait holds within the starting call";
    EXPECT_EQ(FramesUntil(done), 6);

    done = false;
    owner->StartRoutine(AfterFrames(3, &done));
    EXPECT_EQ(FramesUntil(done), 3);

    done = false;
    owner->StartRoutine(AfterRealSeconds(0, &done));
    EXPECT_EQ(FramesUntil(done), 1) << "a zero wait still yields one frame";

    done = false;
    int calls = 0;
    // The condition counts its own calls, so ending on frame 4 also shows that it is asked once a
    // frame and not within the starting call.
    owner->StartRoutine(AfterCondition([&] { return ++calls == 4; }, &done));
    EXPECT_EQ(FramesUntil(done), 4);
}

TEST_F(RoutineTest, AClockWaitCountsOnlyWhatTheClockAdvances) {
    TestClock clock;
    clock.step = 0;  // paused
    bool done = false;
    owner->StartRoutine(AfterClockSeconds(&clock, 0.1, &done));
    engine.RunFrames(100);
    EXPECT_FALSE(done) << "a paused clock holds the step";
    clock.step = engine.deltaTime() * 0.5f;  // half speed: 12 frames for 0.1 s
    EXPECT_EQ(FramesUntil(done), 12);
}

TEST_F(RoutineTest, ARoutineRunsUpToItsFirstWaitInsideStart) {
    std::vector<int> steps;
    // The vector comes in as a parameter because parameters are copied into the coroutine's own
    // frame, while captures would stay in the lambda object.
    auto body = [](std::vector<int>* out) -> Routine {
        out->push_back(1);
        co_await NextFrame();
        out->push_back(2);
    };
    owner->StartRoutine(body(&steps));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    engine.Step();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(owner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, CancelledStepsNeverCallBack) {
    struct Case {
        const char* what;
        std::function<void(RoutineTest&)> cancel;
        bool destroys = false;
    };
    const Case cases[] = {
        {"component disabled", [](RoutineTest& t) { t.owner->SetEnabled(false); }},
        {"object deactivated", [](RoutineTest& t) { t.object->SetActive(false); }},
        {"object destroyed", [](RoutineTest& t) { GameObject::Destroy(t.object); }, true},
        {"stopped", [](RoutineTest& t) { t.owner->StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        // GoogleTest has already run this once; running it again gives each case a new owner, as
        // the case before may have left the old one disabled or destroyed.
        SetUp();
        bool done = false;
        // 0.05 s is 3 frames, so the cancel after one step falls in the middle of the wait, and
        // the 30 frames that follow would be ample to finish it.
        owner->StartRoutine(AfterRealSeconds(0.05, &done));
        engine.Step();
        c.cancel(*this);
        engine.RunFrames(30);
        EXPECT_FALSE(done) << c.what;
        // After destruction the owner pointer refers to nothing and must not be asked.
        if (!c.destroys) {
            EXPECT_EQ(owner->RunningRoutines(), 0) << c.what;
        }
    }
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerEndsAtThatWait) {
    int after = 0;
    auto body = [](Owner* self, int* afterCount) -> Routine {
        co_await NextFrame();
        self->SetEnabled(false);  // cancels this very routine once it next waits
        co_await NextFrame();
        ++*afterCount;
    };
    owner->StartRoutine(body(owner, &after));
    engine.RunFrames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(owner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerIsRefused) {
    owner->SetEnabled(false);
    bool done = false;
    owner->StartRoutine(AfterFrames(1, &done));
    engine.RunFrames(3);
    EXPECT_FALSE(done);
}

}  // namespace
