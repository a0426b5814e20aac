// The factories' content: the game's own file, and the faults an entry can have.

#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoriesLoader_BM.h"
#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// The loader works on the shared asset registry, so each test starts with reset statics and clears
// them again at the end.
class FactoriesLoader_BMTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override {
        // The game's assets are dropped before the statics are reset. This also runs after the
        // test that never calls Create, so Reset has to accept having nothing to drop.
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }
};

// Loads the real content and checks what a broken edit of it would spoil: three factories, perks
// with icons, and at least one perk, one collection and one accepted plastic for each factory.
TEST_F(FactoriesLoader_BMTest, TheGamesFactoriesLoadWithTheirPerksAndWhatTheyMake) {
    GameAssets& assets = GameAssets::Create();
    ASSERT_TRUE(assets.contentOk) << assets.contentMessage;
    ASSERT_EQ(assets.factoryDefinitions.size(), 3u);
    ASSERT_TRUE(assets.factories->PerksCollection);
    EXPECT_FALSE(assets.factories->PerksCollection->Collection.empty());
    for (const IndexedItem* perk : assets.factories->PerksCollection->Collection) {
        ASSERT_NE(perk->Icon, nullptr) << perk->name();
        // The icon path is relative to the assets folder of the source tree. Only the presence of
        // a regular file is checked, not whether it can be decoded as a picture.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BM_SOURCE_DIR) / "assets" / perk->Icon->path))
            << perk->name() << ": " << perk->Icon->path;
    }
    for (const FactoryDefinition_BM& factory : assets.factoryDefinitions) {
        EXPECT_FALSE(factory.Perks.empty()) << factory.Name;
        EXPECT_FALSE(factory.Collections.empty()) << factory.Name;
        bool accepts = false;
        for (const FactoryPlasticEfficiency& efficiency : factory.PlasticEfficiencies)
            accepts = accepts || efficiency.Valid;
        EXPECT_TRUE(accepts) << factory.Name << " takes some plastic from the start";
    }
    // The first factory opens early: it brews the potions and upgrades the weapons.
    const auto& first = assets.factoryDefinitions.front().Collections;
    // The cast gives null for an item of another kind, so a single potion in any of the factory's
    // collections is enough.
    bool brews = false;
    for (const IndexedItemCollection* collection : first)
        for (const IndexedItem* item : collection->Collection)
            brews = brews || dynamic_cast<const PotionValuable_BM*>(item);
    EXPECT_TRUE(brews);
}

// Each text carries one fault, and the report must contain the matching fragment, so a message
// that fails to name the bad entry or value does not pass.
TEST_F(FactoriesLoader_BMTest, EachFaultNamesItsEntry) {
    auto& r = engine::AssetRegistry::Instance();
    auto* config = r.Create<Config_factories_BM>("Config_factories_BM");
    // Gold is the only valuable registered here. "Gold" therefore resolves and lets the third case
    // get as far as the missing icon, while "Silver" fails at the lookup.
    auto* gold = r.Create<Currency>("Gold");
    gold->Index = 1;
    const struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"Perks":[{"Name":"P","Index":1,"PerkType":"FASTER","Levels":[{"RequiredValuable":"Gold"}]}]})",
         "\"FASTER\" is no perk type"},
        {R"({"Perks":[{"Name":"P","Index":1,"PerkType":"AUTO_CLAIM","Levels":[{"RequiredValuable":"Silver"}]}]})",
         "\"Silver\" is no valuable"},
        {R"({"Perks":[{"Name":"P","Index":1,"PerkType":"AUTO_CLAIM","Levels":[{"RequiredValuable":"Gold"}]}]})",
         "perk P needs an \"Icon\""},
        {R"({"Factories":[{"Index":1,"Name":"A","Perks":["Q"]}]})", "factory A: perk \"Q\""},
        {R"({"Factories":[{"Index":1,"Name":"A","Collections":[["Nothing"]]}]})", "\"Nothing\" is no catalogue item"},
        {R"({"Factories":[{"Index":2,"Name":"A"}]})", "listed by \"Index\" 1, 2, 3"},
        {R"({"Factories":[{"Index":1,"Name":"A","PlasticEfficiencies":[{"ResourceType":"PLA_TIN"}]}]})",
         "\"PLA_TIN\" is no resource type"},
        {R"([1,2])", "cannot be read as a JSON object"},
    };
    for (const Case& c : cases) {
        // The list of factories is new for each case, whereas config and the registry are shared
        // by all of them.
        std::vector<FactoryDefinition_BM> factories;
        // The capture lives for one round, so the log output expected from a faulty text stays out
        // of the test's own output.
        engine::LogCapture quiet;
        const ContentReport report = FactoriesLoader_BM::LoadText(c.text, "factories.json", *config, factories);
        EXPECT_FALSE(report.Ok()) << c.text;
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
    }
}

}  // namespace
