/*
 * Loads the shipped heroes and world data through their real loaders and checks that each unit
 * carries what play relies on: an attack, a range, a walk speed and a side to advance to. The
 * fixture first fills one shared Config_collections with the catalogue, projectiles and equipment,
 * because later loads look up names in it. Faulty hero texts are then fed to the same hero loader
 * to check that its report names the fault and that no party is stored. The last test also ties
 * the heroes' keys to the lines of the localisation file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"
#include "Scripts_BM/SharedAssets/HeroesLoader_BM.h"
#include "Scripts_BM/SharedAssets/WorldLoader_BM.h"
#include "engine/core/Asset.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"
#include "support/StaticsReset.h"

namespace {

// Works on the real content folders, so a data edit can fail these tests without a code change.
// Both pointers come from the asset registry and are looked up again for each test.
class UnitContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registry and globals outlive a test, so they are cleared before and after each one.
        // Otherwise assets from an earlier test would turn up in the registry walk further down.
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        basic = r.Create<Config_basic>("Config_basic");
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-filled catalogue.
        ASSERT_TRUE(CatalogueLoader_BM::LoadFolder(CatalogueLoader_BM::DefaultFolder(), *collections, basic).Ok());
        // Heroes name the items they may wear; weapons name their projectiles.
        ASSERT_TRUE(ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(), {}).Ok());
        const ContentReport equipment = EquipmentLoader_BM::LoadItems(EquipmentLoader_BM::DefaultFolder(), *collections);
        ASSERT_TRUE(equipment.Ok()) << equipment.Message();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    Config_collections* collections = nullptr;
    Config_basic* basic = nullptr;
};

TEST_F(UnitContentTest, TheGamesHeroesLoadInPartyOrderWithTheirOwnConfiguration) {
    const ContentReport report = HeroesLoader_BM::LoadFile(HeroesLoader_BM::DefaultPath(), *collections);
    ASSERT_TRUE(report.Ok()) << report.Message();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    ASSERT_NE(collections->PlayersDefsCollection, nullptr);
    const auto& heroes = collections->PlayersDefsCollection->Collection;
    ASSERT_GE(heroes.size(), 2u);
    ASSERT_LE(heroes.size(), 4u);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // The collection stores pointers to the base CharacterDefinition. The cast gives null for
        // an entry of another type, and the assertion stops before it is used.
        const auto* hero = dynamic_cast<const CharacterDefinition_BM*>(heroes[i]);
        ASSERT_NE(hero, nullptr);
        // Index counts from 1 while the list counts from 0, so the hero at position 0 must have
        // Index 1.
        EXPECT_EQ(hero->Index, static_cast<int>(i) + 1);
        EXPECT_NE(hero->AttackType, ATTACK_TYPE::NONE);
        EXPECT_GT(hero->AttackRange, 0.0f);
        ASSERT_NE(hero->CharacterConfig, nullptr);
        EXPECT_GT(hero->CharacterConfig->DestinationPosX, 0.0f) << "heroes advance to the right";
        EXPECT_FALSE(hero->LocalisedKey.empty());
    }
}

TEST_F(UnitContentTest, FaultyHeroFilesNameTheEntryAndFillNothing) {
    // Each text is paired with a fragment its report must contain. Several texts also lack
    // "Artefacts", which is a fault by itself, so the check looks for the fragment anywhere in the
    // message and not for an exact match.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"([{"Name":"A","Index":2,"AttackType":"MELEE"}])", "place in the list"},
        {R"([{"Name":"A","Index":1,"AttackType":"NONE"}])", "must fight"},
        {R"([{"Name":"A","Index":1,"AttackType":"MELEE","Config":{"BaseWalkSpeedGame":0}}])", "BaseWalkSpeedGame"},
        {R"([{"Name":"A","Index":1,"AttackType":"MELEE","DroppedItems":[{"Item":"NoSuchThing"}]}])", "NoSuchThing"},
        {R"([{"Name":"A","Index":1,"AttackType":"MELEE"},{"Name":"B","Index":2,"AttackType":"MELEE"},
            {"Name":"C","Index":3,"AttackType":"MELEE"},{"Name":"D","Index":4,"AttackType":"MELEE"},
            {"Name":"E","Index":5,"AttackType":"MELEE"}])", "at most 4"},
        {R"({"Name":"A"})", "non-empty list"},
        {R"([{"Name":"A","Index":1,"AttackType":"MELEE"}])", "\"Artefacts\""},
        {R"([{"Name":"A","Index":1,"AttackType":"MELEE","Artefacts":[{"Artefact":"NoSuchJar"}]}])", "NoSuchJar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentReport report = HeroesLoader_BM::LoadText("heroes.json", c.text, *collections);
        ASSERT_FALSE(report.Ok());
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
        EXPECT_NE(report.Message().find("heroes.json"), std::string::npos);
        // The same collections object serves all the cases, so a party stored by one faulty text
        // would also fail the cases after it.
        EXPECT_EQ(collections->PlayersDefsCollection, nullptr);
    }
}

TEST_F(UnitContentTest, TheWorldsEnemiesCarryWhatTheUnitsNeedAndTheHeroNamesAreTranslated) {
    auto& r = engine::AssetRegistry::Instance();
    const ContentReport report = WorldLoader_BM::LoadFolder(
        WorldLoader_BM::DefaultFolder(), {collections, r.Create<Config_quests>("Config_quests"),
                                          r.Create<Config_encounters_BM>("Config_encounters_BM"),
                                          r.Create<Config_characters_BM>("Config_characters_BM")});
    ASSERT_TRUE(report.Ok()) << report.Message();
    int bosses = 0, dropping = 0, fighters = 0;
    // This walks every unit in the registry, so it has to come before the heroes are loaded below.
    // Heroes advance with a positive DestinationPosX and would fail the check for enemies.
    for (const CharacterDefinition_BM* unit : r.All<CharacterDefinition_BM>()) {
        SCOPED_TRACE(unit->name());
        ASSERT_NE(unit->CharacterConfig, nullptr);
        EXPECT_GT(unit->CharacterConfig->BaseWalkSpeedGame, 0.0f);
        // Units without an attack need just a configuration and a walk speed, so they are left out
        // of the fighter, boss and drop checks.
        if (unit->AttackType == ATTACK_TYPE::NONE) continue;
        ++fighters;
        EXPECT_GT(unit->AttackRange, 0.0f);
        EXPECT_LT(unit->CharacterConfig->DestinationPosX, 0.0f) << "enemies advance to the left";
        bosses += unit->Boss;
        for (const ProcessedIndexedItem& drop : unit->DroppedObjects.DroppedItems) {
            EXPECT_NE(drop.IndexedItem, nullptr);
            EXPECT_GT(drop.Quantity, 0);
        }
        // The bool converts to 0 or 1, which counts the units that drop at least one item.
        dropping += !unit->DroppedObjects.DroppedItems.empty();
    }
    EXPECT_GT(fighters, 10);
    EXPECT_GE(bosses, 2);
    EXPECT_GT(dropping, 0);

    // Binary mode keeps carriage returns as they are in the file. Text mode may translate them on
    // Windows and hide them from the check below.
    std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/localization/units.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // A file that can't be opened also ends up as empty text, so this catches a wrong path and
    // guards the back() call.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.find('\r'), std::string::npos);
    EXPECT_NE(all.back(), '\n');
    ASSERT_TRUE(HeroesLoader_BM::LoadFile(HeroesLoader_BM::DefaultPath(), *collections).Ok());
    for (const CharacterDefinition* hero : collections->PlayersDefsCollection->Collection) {
        // The separator is part of the search, so a key such as "Hero_1" doesn't match the start
        // of "Hero_10".
        const std::string key = hero->LocalisedKey + ";";
        const auto at = all.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        // The file has no final newline, so for its last line find returns npos. The length is
        // then huge and substr cuts it at the end of the text.
        const std::string line = all.substr(at, all.find('\n', at) - at);
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 10) << line;
    }
}

}  // namespace
