#pragma once
// A test with every static reset and one loaded empty scene on its own engine; suites add
// their objects to `scene`.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/StaticsReset.h"

namespace testsupport {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllStatics();
        engine.scenes().Register(0, "t", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { ResetAllStatics(); }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

}  // namespace testsupport
