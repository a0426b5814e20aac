// The background layers' content: the shipped layers and every area's pictures load, and a
// bad entry is a fault that names its file and entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Environment/BackgroundLayersLoader_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "engine/render/Sprite.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

TEST(BackgroundLayersLoader_BMTest, TheShippedLayersDrawBehindTheUnitsAndEveryAreaDressesThemAll) {
    // Clearing first makes the result independent of what an earlier test left behind.
    testsupport::ResetAllStatics();
    GameAssets::Reset();
    GameAssets& a = GameAssets::Create();
    // Everything below reads the loaded content, so a failed load stops here with its own message.
    ASSERT_TRUE(a.contentOk) << a.contentMessage;
    ASSERT_EQ(a.backgroundLayers.size(), 4u);
    int drifting = 0;
    for (const auto& layer : a.backgroundLayers) {
        EXPECT_LT(layer.SpriteSortingOrder, 0) << layer.Name;
        // The comparison counts as 1 or 0, so this adds up the layers that scroll by themselves.
        drifting += layer.AutomaticScrollSpeed != 0.0f;
    }
    EXPECT_EQ(drifting, 1) << "the clouds";
    ASSERT_NE(a.collections->AreasCollection, nullptr);
    ASSERT_EQ(a.collections->AreasCollection->Collection.size(), 6u);
    for (IndexedItem* item : a.collections->AreasCollection->Collection) {
        // The collection holds plain items; the cast gives null for an entry that is not an area.
        const auto* area = dynamic_cast<const Area_BM*>(item);
        ASSERT_NE(area, nullptr);
        // An area needs one picture for each of the four layers, matched by position.
        ASSERT_EQ(area->AreaLayers.size(), 4u) << area->name();
        for (const AreaLayer& layer : area->AreaLayers) {
            ASSERT_NE(layer.Sprite, nullptr) << area->name();
            EXPECT_GT(layer.Sprite->size.x, 0.0f);
        }
    }
    GameAssets::Reset();
    testsupport::ResetAllStatics();
}

TEST(BackgroundLayersLoader_BMTest, ABadLayerOrTooManyAreaLayersStopsTheLoadNamingTheEntry) {
    Area_BM area;
    area.SetName("Moor");
    // Only the number of these entries matters here: three of them need at least three layers in
    // the text.
    area.AreaLayers.resize(3);
    const struct {
        const char* text;
        const char* fault;  // empty: loads
    } cases[] = {
        {R"([{"Name":"Sky","ScrollSpeedCoef":0.9},{"Name":"Hills"},{"Name":"Ground","SpriteSortingOrder":-80}])", ""},
        {R"([{"Name":"Sky"},{"Name":"Hills","SpriteSortingOrder":5},{"Name":"Ground"}])", "entry 2 \"Hills\""},
        {R"([{"Name":"Sky"},{"Name":"Hills"}])", "area \"Moor\" names 3 layers, there are 2"},
        {R"([])", "backgrounds.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<BackgroundLayerSettings_BM> layers;
        const ContentReport report = BackgroundLayersLoader_BM::LoadText("backgrounds.json", c.text, {&area}, layers);
        // An empty fault marks the case that must load. Hills names no sorting order there and
        // gets -100, while Ground keeps the -80 it gives.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(report.Ok()) << report.Message();
            ASSERT_EQ(layers.size(), 3u);
            EXPECT_FLOAT_EQ(layers[0].ScrollSpeedCoef, 0.9f);
            EXPECT_EQ(layers[1].SpriteSortingOrder, -100);
            EXPECT_EQ(layers[2].SpriteSortingOrder, -80);
        } else {
            EXPECT_FALSE(report.Ok());
            // Looks for a part of the message, so its other wording is free to change. Entries are
            // counted from 1, which makes Hills entry 2.
            EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
            EXPECT_TRUE(layers.empty()) << "nothing half-loaded";
        }
    }
}

}  // namespace
