// The developer's rope launcher: one copy of the template per press of the pointer.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts_BM/Rope/ThrowHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScreenLayout.h"
#include "support/SceneTest.h"

namespace {

// Drives the launcher with simulated pointer presses, running one engine step after each change so
// the component can react to it. `CurrentRope` tells the copies apart: it stays the same while the
// pointer is held and changes with the next press.
class ThrowHookTest : public testsupport::SceneTest {};

TEST_F(ThrowHookTest, EachPressMakesOneRopeAtTheLauncherAndHoldingMakesNoMore) {
    engine::GameObject* rope = scene->CreateObject("Rope");
    // Away from the launcher, so a copy's position shows which of the two it was placed at.
    rope->transform().SetPosition({-5, -5, 0});
    engine::GameObject* launcher = scene->CreateObject("Launcher");
    launcher->transform().SetPosition({3, 1, 0});
    auto* hook = launcher->AddComponent<ThrowHook>();
    hook->RopeTemplate = rope;
    engine.Step();
    EXPECT_EQ(hook->CurrentRope, nullptr) << "no press yet";

    // With no interface elements in the list, the press lands on none.
    const std::vector<engine::UiElement> nothing;
    engine::PointerDispatch pointer;
    pointer.Down(nothing, {100, 100});
    engine.Step();
    engine::GameObject* first = hook->CurrentRope;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, rope);
    EXPECT_EQ(first->transform().position(), (engine::Vec3{3, 1, 0}));
    EXPECT_EQ(rope->transform().position(), (engine::Vec3{-5, -5, 0})) << "the template stays";

    engine.Step();
    EXPECT_EQ(hook->CurrentRope, first) << "a held pointer is one press";

    pointer.Up(nothing, {100, 100});
    // The release gets a step of its own, so the next Down counts as a new press.
    engine.Step();
    pointer.Down(nothing, {100, 100});
    engine.Step();
    EXPECT_NE(hook->CurrentRope, nullptr);
    EXPECT_NE(hook->CurrentRope, first);
    pointer.Up(nothing, {100, 100});
}

}  // namespace
