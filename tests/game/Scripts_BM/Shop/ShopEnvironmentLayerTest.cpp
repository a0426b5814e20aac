// The shop laying out one background layer of the area across its renderers.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/StaticsReset.h"

namespace {

// Three renderers share one layer. The test checks their places for a layer with a picture, then
// that they are switched off for a layer that has none or does not exist.
TEST(ShopEnvironmentLayerTest, ALayerIsLaidSideBySideAroundTheMiddleAtItsHeightAndALayerWithoutAPictureIsOff) {
    testsupport::ResetAllStatics();
    engine::Engine engine;
    engine::Scene scene{0, "shop"};
    engine::Sprite hills;
    hills.size = {4, 2};
    Area_BM area;
    area.AreaLayers = {{&hills, 1.5f}, {nullptr, 0.0f}};
    Globals_BM::ActualArea = &area;
    std::vector<engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) renderers.push_back(scene.CreateObject("Layer")->AddComponent<engine::SpriteRenderer>());

    Shop_BM::RefreshEnvironmentLayer(0, renderers);
    // The picture is 4 wide, so the renderers stand 4 apart, with the middle one half a width, 2,
    // to the left of zero.
    const float expectedX[] = {-6, -2, 2};  // a picture's width apart, the middle one's left edge at the centre
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(renderers[i]->enabled());
        EXPECT_EQ(renderers[i]->sprite, &hills);
        EXPECT_FLOAT_EQ(renderers[i]->transform().localPosition().x, expectedX[i]) << i;
        EXPECT_FLOAT_EQ(renderers[i]->transform().localPosition().y, 1.5f) << i;
    }
    // Layer 1 exists without a picture, 2 is one past the end and -1 lies before the start.
    for (const int layer : {1, 2, -1}) {  // no picture; no such layer
        // Switched on again for each layer, so that finding them off proves this call did it and
        // not the one before.
        for (auto* renderer : renderers) renderer->SetEnabled(true);
        Shop_BM::RefreshEnvironmentLayer(layer, renderers);
        for (auto* renderer : renderers) EXPECT_FALSE(renderer->enabled()) << layer;
    }
    // The area is a local object, so the global must let go of it before the test ends.
    Globals_BM::ActualArea = nullptr;
}

}  // namespace
