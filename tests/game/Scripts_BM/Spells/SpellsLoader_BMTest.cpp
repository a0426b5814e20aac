/*
 * Follows the game's spells from their JSON text to working copies. SpellsLoader_BM turns the text
 * into definitions and a report of errors and warnings, SpellTemplates_BM builds one template per
 * definition under the fixture's inactive holder, and the pool makes the copies that are cast.
 * Buffs and projectiles are loaded first in each test, since spell entries refer to them by name.
 * The fault tests look for parts of the report's message, so they hold the loader to its wording
 * and to the order of its complaints.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Buffs/BuffsLoader_BM.h"
#include "Scripts_BM/Spells/SpellController_firestorm.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "Scripts_BM/Spells/SpellDefinition_BM.h"
#include "Scripts_BM/Spells/SpellTemplates_BM.h"
#include "Scripts_BM/Spells/SpellsLoader_BM.h"
#include "game/Scripts_BM/Spells/SpellFixture.h"

namespace {

class SpellsLoader_BMTest : public SpellFixture {
protected:
    // Has to return void, because ASSERT_TRUE leaves the function with a bare return. It must run
    // before any spell text is loaded, or names such as Buff_Strength would not resolve.
    void LoadBuffsAndProjectiles() {
        ASSERT_TRUE(BuffsLoader_BM::LoadFile(BuffsLoader_BM::DefaultPath()).Ok());
        ASSERT_TRUE(ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(), ProjectilesLoader::DefaultSpritesFolder()).Ok());
    }
};

TEST_F(SpellsLoader_BMTest, TheGamesSpellsLoadOneOfEveryKindAndBuildIntoThePool) {
    LoadBuffsAndProjectiles();
    std::vector<SpellDefinition_BM*> spells;
    const ContentReport report = SpellsLoader_BM::LoadFile(SpellsLoader_BM::DefaultPath(), &spells);
    ASSERT_TRUE(report.Ok()) << report.Message();
    // The streamed front() is evaluated only when the expectation fails, and then there is at
    // least one warning to show.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    std::set<std::string> kinds;
    for (const SpellDefinition_BM* spell : spells) kinds.insert(spell->Kind);
    // Several spells may share a kind, so the kinds are gathered in a set and each known name is
    // looked up in it. A new kind in KindNames() therefore needs a spell in the game's file.
    for (const std::string& kind : SpellDefinition_BM::KindNames()) EXPECT_TRUE(kinds.count(kind)) << kind;

    // Emptied before the templates are built, so that the pool's size can be compared with the
    // number of spells after the second Initialize.
    pool->InitPool.clear();
    SpellTemplates_BM templates(*scene, &holder->transform(), heroes, nullptr, enemies, pool);
    ASSERT_EQ(templates.All().size(), spells.size());
    pool->Initialize(poolRoot);
    EXPECT_EQ(pool->Pool.size(), spells.size());
    // The cast gives null both when the name is unknown and when the spell is of another kind, so
    // the one assertion below covers both.
    auto* storm = dynamic_cast<SpellController_firestorm*>(templates.Find("Spell_MeteoriteRain"));
    ASSERT_NE(storm, nullptr);
    EXPECT_NE(storm->SkyFirestormPool, nullptr);
    auto* cloud = dynamic_cast<SpellController_acid_arrow_cloud*>(templates.Find("Spell_AcidCloud"));
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->Buffs.size(), 1u);
    EXPECT_NE(cloud->CloudPS, nullptr) << "its required effect is there";
    EXPECT_EQ(cloud->ApplyOnCharacters, enemies);

    // A built spell works: the game's blast hurts an enemy at its centre.
    Character_BM* enemy = Enemy(0.0f, 100.0f);
    // Enemy() put the unit into the same set that was handed to the templates, and the cast lands
    // at its x of 0. It starts at full health, 100, so any damage shows.
    Cast(templates.Find("Spell_Blast"), 1, {0, 0, 0});
    EXPECT_LT(Health(enemy), 100.0f);
}

TEST_F(SpellsLoader_BMTest, FaultsNameTheEntry) {
    LoadBuffsAndProjectiles();
    struct Case {
        const char* json;
        const char* fault;  // a part of the message
    };
    // Each text breaks one rule, so the fault found belongs to that rule. An Index must be unique
    // as well as above 0: the first case repeats 1, the third uses 0.
    const Case cases[] = {
        {R"([{"Name":"A","Kind":"heal","Index":1},{"Name":"B","Kind":"heal","Index":1}])", "Index"},
        {R"([{"Name":"A","Kind":"fireball","Index":1}])", "not a kind of spell"},
        {R"([{"Name":"A","Kind":"heal","Index":0}])", "Index"},
        {R"([{"Name":"A","Kind":"heal","Index":1,"Duration":-1}])", "Duration"},
        {R"([{"Name":"A","Kind":"hit_targets_by_distance","Index":1,"MaxHitDistance":0}])", "MaxHitDistance must be above 0"},
        {R"([{"Name":"A","Kind":"Vapors_of_vitality","Index":1,"DegradeCoef":1.5}])", "DegradeCoef"},
        {R"([{"Name":"A","Kind":"acid_arrow_cloud","Index":1,"Buffs":[{"Buff":"Nope"}]}])", "\"Nope\" names no buff"},
        {R"([{"Name":"A","Kind":"heal_over_time","Index":1}])", "BuffHealOverTime must name a buff"},
        {R"([{"Name":"A","Kind":"heal_over_time","Index":1,"BuffHealOverTime":"Buff_Strength"}])", "not a heal over time"},
        {R"([{"Name":"A","Kind":"firestorm","Index":1}])", "SkyFirestormPool must name a projectile"},
        {R"([{"Name":"A","Kind":"throw_projectile","Index":1,"ThrowFlaskPool":"Nope"}])", "names no projectile"},
        {R"([{"Name":"A","Kind":"shield","Index":1,"Set":"Everybody"}])", "Set"},
    };
    for (const Case& c : cases) {
        const ContentReport report = SpellsLoader_BM::LoadText("spells.json", c.json);
        ASSERT_FALSE(report.Ok()) << c.json;
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
        // The name given to LoadText opens the message, followed by the entry at fault, so a
        // reader can find the place in the file.
        EXPECT_NE(report.Message().find("spells.json, entry"), std::string::npos) << report.Message();
    }
    // A key the kind does not read is only a warning.
    const ContentReport report = SpellsLoader_BM::LoadText("spells.json", R"([{"Name":"A","Kind":"heal","Index":1,"DistanceX":2}])");
    EXPECT_TRUE(report.Ok());
    EXPECT_FALSE(report.warnings.empty());
}

// The entry has two faults at once: BuffHealOverTime is left out and BuffSilence names an unknown
// buff. Both must be reported, in this order.
TEST_F(SpellsLoader_BMTest, AMissingBuffIsReportedBeforeANameThatFindsNone) {
    LoadBuffsAndProjectiles();
    const ContentReport report = SpellsLoader_BM::LoadText(
        "spells.json", R"([{"Name":"A","Kind":"Silence_harmony","Index":1,"BuffSilence":"Nope"}])");
    ASSERT_FALSE(report.Ok());
    const std::string message = report.Message();
    const std::size_t missing = message.find("BuffHealOverTime must name a buff");
    const std::size_t unknown = message.find("BuffSilence \"Nope\" names no buff");
    ASSERT_NE(missing, std::string::npos) << message;
    ASSERT_NE(unknown, std::string::npos) << message;
    // Both positions come from one message, so the smaller offset is the complaint that was
    // written first.
    EXPECT_LT(missing, unknown) << message;
}

TEST_F(SpellsLoader_BMTest, ARebuiltSceneTakesTheProjectilePoolItMadeBeforeWithANewTemplate) {
    LoadBuffsAndProjectiles();
    ASSERT_TRUE(SpellsLoader_BM::LoadFile(SpellsLoader_BM::DefaultPath()).Ok());
    // Each call builds a whole set of templates and drops the builder on return. The projectile
    // pool outlives it because it is an asset in the registry.
    auto stormPool = [&]() -> ProjectileControllersPool* {
        SpellTemplates_BM templates(*scene, &holder->transform(), heroes, nullptr, enemies, nullptr);
        auto* storm = dynamic_cast<SpellController_firestorm*>(templates.Find("Spell_MeteoriteRain"));
        return storm ? storm->SkyFirestormPool : nullptr;
    };
    ProjectileControllersPool* first = stormPool();
    ASSERT_NE(first, nullptr);
    // Kept only to be compared by address; it is not followed after the second build.
    const engine::GameObject* firstTemplate = first->Template;
    ProjectileControllersPool* second = stormPool();
    EXPECT_EQ(second, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Template, firstTemplate);
    int named = 0;
    for (const ProjectileControllersPool* made : engine::AssetRegistry::Instance().All<ProjectileControllersPool>())
        if (made->name() == first->name()) ++named;
    // Reuse goes by name: a second build must not leave two pools called the same in the registry.
    EXPECT_EQ(named, 1);
}

}  // namespace
