/*
 * Checks how a child's world placement follows from its parent's, and how reparenting converts
 * between world and local values. The fixture loads an empty scene, in which the tests hang plain
 * objects below one another. Positions are compared with NearlyEqual, since rotating and scaling
 * floats brings rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register(0, "t", [](Scene&) {});
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        scene = engine.scenes().GetSceneByBuildIndex(0);
    }
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(TransformTest, WorldPositionComposesParentPositionRotationAndScale) {
    struct Case {
        Vec3 parentPos;
        float parentRot;
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 expectedWorld;
    };
    // The child's local position is scaled, then rotated, then moved by the parent's position. In
    // the second row (1, 1, 0) doubles to (2, 2, 0), and adding (5, 1, 0) gives (7, 3, 0); in the
    // third, 90 degrees turn the x axis into the y axis.
    const Case cases[] = {
        {{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {{5, 1, 0}, 0, {2, 2, 1}, {1, 1, 0}, {7, 3, 0}},
        {{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {{3, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, {1, 1, 0}},  // a mirrored parent flips its children
    };
    for (const auto& c : cases) {
        auto* parent = scene->CreateObject("p");
        parent->transform().SetLocalPosition(c.parentPos);
        parent->transform().SetLocalRotation(c.parentRot);
        parent->transform().SetLocalScale(c.parentScale);
        auto* child = scene->CreateObject("c", &parent->transform());
        child->transform().SetLocalPosition(c.childLocal);
        EXPECT_TRUE(NearlyEqual(child->transform().position(), c.expectedWorld))
            << "child at " << child->transform().position().x << "," << child->transform().position().y;
        // And back: setting the world position gives the same local one.
        child->transform().SetPosition(c.expectedWorld);
        EXPECT_TRUE(NearlyEqual(child->transform().localPosition(), c.childLocal));
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementAndRefusesCycles) {
    auto* a = scene->CreateObject("a");
    a->transform().SetLocalPosition({4, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = scene->CreateObject("b");
    b->transform().SetLocalPosition({6, 2, 0});

    b->transform().SetParent(&a->transform());
    EXPECT_TRUE(NearlyEqual(b->transform().position(), {6, 2, 0}));
    // The local values are worked back from the world ones: (6 - 4) / 2 = 1 and (2 - 0) / 2 = 1.
    EXPECT_TRUE(NearlyEqual(b->transform().localPosition(), {1, 1, 0}));
    EXPECT_TRUE(NearlyEqual(b->transform().lossyScale(), {1, 1, 1}));
    EXPECT_EQ(a->transform().childCount(), 1);

    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr) << "an object cannot hang below its own child";

    // The local (1, 1, 0) is now read as a world position, so b jumps there from (6, 2, 0).
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(a->transform().childCount(), 0);
    EXPECT_TRUE(NearlyEqual(b->transform().position(), {1, 1, 0})) << "without keepWorld the local values stay";
}

}  // namespace
