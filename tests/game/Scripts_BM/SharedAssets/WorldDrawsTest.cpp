// The seeded draws of the world: stats groups and units by weight from a roster, and the
// chest a fallen enemy drops from; and when a location's chests count as empty.

#include <gtest/gtest.h>

#include <map>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/LocationChestContents.h"
#include "engine/core/Random.h"
#include "support/StaticsReset.h"

namespace {

// Rosters and chests keep pointers to these members and the tests compare addresses, so the
// objects need no content of their own.
class WorldDrawsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // A fixed seed gives the same draws on each run, so the counts below can't drift in and
        // out of their tolerances by chance.
        engine::Random::Global().Seed(42);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    CharactersStatsGroups weak, strong;
    CharacterDefinition_BM boggart, archer, witch, bag, cup, bottle;
};

TEST_F(WorldDrawsTest, StatsGroupsAreDrawnInProportionToTheirWeights) {
    EnemiesForLocation roster;
    roster.StatsGroups = {{&weak, 1}, {&strong, 3}};
    std::map<const CharactersStatsGroups*, int> drawn;
    // A missing map entry starts at 0, so the first draw of a group counts as 1. Weights 1 and 3
    // over 4000 draws give about 1000 and 3000. The standard deviation is near 27, so a margin of
    // 120 is wide for a correct draw yet narrow enough to show wrong weights.
    for (int i = 0; i < 4000; ++i) ++drawn[roster.GetStatGroupByWeight()];
    EXPECT_NEAR(drawn[&weak], 1000, 120);
    EXPECT_NEAR(drawn[&strong], 3000, 120);

    roster.StatsGroups = {{&weak, 0}, {&strong, 0}};
    // With a total of 0 there is no proportion to follow, and the draw falls through to the end of
    // the list. Repeating it shows the result doesn't depend on the random value.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(roster.GetStatGroupByWeight(), &strong) << "no weight: the last entry";
    roster.StatsGroups.clear();
    EXPECT_EQ(roster.GetStatGroupByWeight(), nullptr) << "nothing to draw from";
}

// Each of the six lists holds one unit, so the unit returned tells which list was used and the
// counts measure the weights of the kinds alone.
TEST_F(WorldDrawsTest, TheKindIsDrawnByItsWeightThenTheUnitFromThatKindsList) {
    EnemiesForLocation roster;
    roster.MeleeEnemies = {{&boggart, 100}};
    roster.RangedEnemies = {{&archer, 100}};
    roster.MagicEnemies = {{&witch, 100}};
    roster.MeleePlastics = {{&bag, 100}};
    roster.RangedPlastics = {{&cup, 100}};
    roster.MagicPlastics = {{&bottle, 100}};
    struct Case {
        const char* what;
        int type;
        int melee, ranged, magic;  // the weights of the kinds drawn by `type`
        std::map<const CharacterDefinition_BM*, int> expected;  // out of 3000
    };
    const Case cases[] = {
        {"enemies 1:1:1", 1, 10, 10, 10, {{&boggart, 1000}, {&archer, 1000}, {&witch, 1000}}},
        {"enemies, ranged only", 1, 0, 5, 0, {{&archer, 3000}}},
        {"no kind weight draws the magic list", 1, 0, 0, 0, {{&witch, 3000}}},
        {"plastics 2:1:0", 2, 20, 10, 0, {{&bag, 2000}, {&cup, 1000}}},
        {"any type but 1 draws plastics", 7, 0, 0, 0, {{&bottle, 3000}}},
    };
    // Ties each unit to the kind of its list, to check that the kind reported and the unit
    // returned belong together.
    const std::map<const CharacterDefinition_BM*, ATTACK_TYPE> kindOf = {
        {&boggart, ATTACK_TYPE::MELEE}, {&archer, ATTACK_TYPE::RANGED}, {&witch, ATTACK_TYPE::MAGICAL},
        {&bag, ATTACK_TYPE::MELEE},     {&cup, ATTACK_TYPE::RANGED},    {&bottle, ATTACK_TYPE::MAGICAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other side's weights favour a different list, so a draw from the wrong side shows.
        roster.MeleeEnemiesWeight = c.type == 1 ? c.melee : 1;
        roster.RangedEnemiesWeight = c.type == 1 ? c.ranged : 0;
        roster.MagicEnemiesWeight = c.type == 1 ? c.magic : 0;
        // For type 1 the plastics are weighted to give the bag, and for other types the enemies
        // are weighted to give the boggart. In the case with type 7 and no weights, the bottle
        // therefore proves that the plastics side was read.
        roster.MeleePlasticsWeight = c.type == 1 ? 1 : c.melee;
        roster.RangedPlasticsWeight = c.type == 1 ? 0 : c.ranged;
        roster.MagicPlasticsWeight = c.type == 1 ? 0 : c.magic;
        std::map<const CharacterDefinition_BM*, int> drawn;
        for (int i = 0; i < 3000; ++i) {
            // Filled in by the call. It starts as NONE, which no unit in the table has, so a call
            // that left it alone would fail the comparison.
            ATTACK_TYPE kind = ATTACK_TYPE::NONE;
            const CharacterDefinition_BM* unit = roster.GetEnemyByWeight(c.type, kind);
            ASSERT_NE(unit, nullptr);
            ASSERT_EQ(kind, kindOf.at(unit));
            ++drawn[unit];
        }
        // Compares the sizes first, because reading drawn with [] below adds missing entries.
        // Equal sizes also rule out a unit that was not expected.
        ASSERT_EQ(drawn.size(), c.expected.size());
        for (const auto& [unit, count] : c.expected) EXPECT_NEAR(drawn[unit], count, 120);
    }
}

TEST_F(WorldDrawsTest, WithinAListUnitsFollowTheirWeightsAndAnAllZeroListGivesItsLast) {
    EnemiesForLocation roster;
    roster.MeleeEnemiesWeight = 1;
    // Just the melee weight is set, so the draw stays in this list. Its weights don't add up to
    // 100: 300 of 400 gives 3000 of the 4000 draws, which shows they are relative and not
    // percentages.
    roster.MeleeEnemies = {{&boggart, 300}, {&archer, 100}};
    std::map<const CharacterDefinition_BM*, int> drawn;
    ATTACK_TYPE kind;
    for (int i = 0; i < 4000; ++i) ++drawn[roster.GetEnemyByWeight(1, kind)];
    EXPECT_NEAR(drawn[&boggart], 3000, 120);
    EXPECT_NEAR(drawn[&archer], 1000, 120);

    roster.MeleeEnemies = {{&boggart, 0}, {&archer, 0}, {&witch, 0}};
    for (int i = 0; i < 50; ++i) ASSERT_EQ(roster.GetEnemyByWeight(1, kind), &witch);
    roster.MeleeEnemies.clear();
    // An empty list gives null, so a caller must check the unit even though a kind is reported.
    EXPECT_EQ(roster.GetEnemyByWeight(1, kind), nullptr);
    EXPECT_EQ(kind, ATTACK_TYPE::MELEE) << "the kind is still the one drawn";
}

class LocationChestsTest : public WorldDrawsTest {
protected:
    void SetUp() override {
        WorldDrawsTest::SetUp();
        // Globals now points at a member of this fixture. TearDown resets the statics before the
        // members are destroyed, so the pointer doesn't outlive its target.
        Globals::Config_basic = &basic;
        // The equipment resources chest belongs to the basic configuration and not to the
        // location, yet both the draw and IsEmpty take it into account.
        basic.AllEquipmentResourcesChest = &equipment;
        chests.ChestBasic = &gold;
        chests.ChestResourcesPotion = &potion;
        chests.ChestResourcesOther = &other;
    }
    Config_basic basic;
    ChestContents gold, potion, other, equipment;
    LocationChestContents chests;
    IndexedItem item;
};

TEST_F(LocationChestsTest, ADroppedItemComesFromTheGoldChestOnlyWhenAllowed) {
    std::map<const ChestContents*, int> drawn;
    // Without the gold chest the draw is an even split between potion and equipment resources,
    // about 2000 each.
    for (int i = 0; i < 4000; ++i) ++drawn[chests.GetRandomResourceChest(false)];
    EXPECT_EQ(drawn.count(&gold), 0u);
    EXPECT_NEAR(drawn[&potion], 2000, 150);
    EXPECT_NEAR(drawn[&equipment], 2000, 150);

    drawn.clear();
    // Gold takes the top 0.15 of the range, 600 of 4000. The remaining 3400 are split evenly,
    // which gives 1700 each.
    for (int i = 0; i < 4000; ++i) ++drawn[chests.GetRandomResourceChest(true)];
    EXPECT_NEAR(drawn[&gold], 600, 100);       // above 0.85
    EXPECT_NEAR(drawn[&potion], 1700, 150);    // of the rest, above 0.5
    EXPECT_NEAR(drawn[&equipment], 1700, 150);
    EXPECT_EQ(drawn.count(&other), 0u) << "the other resources are never dropped";
}

TEST_F(LocationChestsTest, TheChestsAreEmptyUntilOneHoldsAnItemWithAQuantity) {
    struct Case {
        const char* what;
        ChestContents* chest;  // receives the entry
        bool withItem;
        int quantity;
        bool expectEmpty;
    };
    const Case cases[] = {
        {"nothing anywhere", nullptr, false, 0, true},
        {"an entry with quantity 0", &gold, true, 0, true},
        {"an entry without an item", &potion, false, 4, true},
        {"one item in the gold chest", &gold, true, 1, false},
        {"one item in the other resources", &other, true, 1, false},
        {"one item among the equipment resources", &equipment, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the four chests, so an entry left by one case would make the next count
        // as filled.
        for (ChestContents* chest : {&gold, &potion, &other, &equipment}) chest->ProcessedItems.clear();
        // An entry counts as content only with both an item and a quantity above 0, so two of the
        // cases give just one of them. A null chest means nothing is added.
        if (c.chest) c.chest->ProcessedItems.emplace_back(c.withItem ? &item : nullptr, c.quantity);
        EXPECT_EQ(chests.IsEmpty(), c.expectEmpty);
    }
    // Neither the location's chests nor the basic configuration is set here, so IsEmpty must cope
    // with null pointers for all of them.
    LocationChestContents unset;
    Globals::Config_basic = nullptr;
    EXPECT_TRUE(unset.IsEmpty()) << "missing chests are empty";
}

}  // namespace
