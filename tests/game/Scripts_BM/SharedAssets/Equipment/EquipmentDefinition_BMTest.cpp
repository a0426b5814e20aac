/*
 * Drives equipment definitions through stat points, upgrade time, upgrade checks, upgrading,
 * unlocking and being worn, using hand-worked numbers. An item holds its fixed data, while its
 * level and shop flag live in the global GameStats lists at entry Index - 1, so a test sets a
 * state there, calls the item and reads back the lists, the preference store or the recorded
 * events. A second fixture draws enemy equipment from a list of five and checks which positions
 * can come out. Both fixtures reset the statics before and after a test, because that state
 * outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Wings_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "support/StaticsReset.h"

namespace {

using G = GlobalParameters;

// A resource whose holding the test sets.
class HeldResource : public Valuable {
public:
    int held = 0;
    int Holding() const override { return held; }
};

// One sword with Index 2 serves most tests, so its progress sits at entry [1] of the weapon lists.
// Two listeners record what the item raises: the debits of an upgrade and the announcements of a
// found item.
class EquipmentDefinition_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The store is set before the stats load, so saved values go to memory, where a test can
        // read them by key.
        LoadSaveTools::SetStore(&store);
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        // These lists are filled after LoadAll so that the load cannot replace them. Three entries
        // cover the weapon indices 1 to 3.
        stats.WeaponsLevels = {0, 0, 0};
        stats.WeaponsUnlockedForShop = {0, 0, 0};
        stats.EquippedWeapon = {0, 0};
        stats.ArmorsLevels = {0};
        stats.ArmorsUnlockedForShop = {0};
        events.ItemRewardEvent = &rewards;
        events.EquipmentFoundEvent = &found;
        Globals::Config_events = &events;
        // An upgrade takes resources through the reward event with the consumed flag set, so the
        // amount recorded here is positive although it is a cost.
        rewardList.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            debits.push_back({item->IndexedItem, item->Quantity * multiplier});
            EXPECT_TRUE(consumed);
        });
        rewards.RegisterListener(&rewardList);
        foundList.AddListener([this](EquipmentDefinition* item) { announced.push_back(item); });
        found.RegisterListener(&foundList);
        sword.Index = 2;
        sword.Icon = &picture;
        sword.MaxLevel = 3;
        ore.held = 10;
        // The ore costs 2 at level 1 and 1.0 more per further level, so 3 at level 2. The plain
        // item has no holding to check and must not block an upgrade.
        sword.ResourceRequirements = {{&ore, 2, 1.0f}, {&plainItem, 0, 0.0f}};
    }
    // The globals point at members of this fixture, so they are reset here, while those members
    // still exist.
    void TearDown() override { testsupport::ResetAllStatics(); }
    GameStats& Stats() { return *Globals::GameStats; }

    engine::MemoryPreferences store;
    Config_events events;
    ProcessedIndexedItemEvent rewards;
    EquipmentEvent found;
    ProcessedIndexedItemResponseList rewardList;
    EquipmentResponseList foundList;
    std::vector<std::pair<IndexedItem*, int>> debits;
    std::vector<EquipmentDefinition*> announced;
    engine::Sprite picture;
    HeldResource ore;
    IndexedItem plainItem;  // a requirement that is no valuable (and costs nothing here)
    Weapon_BM sword;
};

// Class 1 adds the level to the base and boosts the whole sum. From class 2 up the boost covers
// just the part added to the base: class 3 at level 2 gives 2 + 3 x 1.5 x 3 / 2 + 0.01 = 8.76,
// which rounds to 9, where boosting the base too would give 9.76 and round to 10.
TEST_F(EquipmentDefinition_BMTest, PointsToStatGrowsByClassLevelAndBoost) {
    G::EquipmentStatsBase = 2.0f;
    G::EquipmentStatsClassMultiplier = 1.0f;
    G::EquipmentStatsAdjustmentCoef = 2.0f;
    BoostPropertyDefinition boost;
    boost.SetBoostPercent(50.0f);
    const struct {
        int index, itemClass, level;
        bool boosted;
        int points;
    } cases[] = {
        {0, 3, 5, false, 1},  // an item of Index 0 always has one point
        {2, 1, 1, false, 3},  // 2 + 1
        {2, 1, 4, true, 9},   // 1.5 x (2 + 4)
        {2, 2, 1, false, 3},  // 2 + (1 + 0) x 2 / 2 + 0.01
        {2, 2, 3, false, 5},  // 2 + (1 + 2) x 2 / 2
        {2, 3, 2, true, 9},   // 2 + (2 + 1) x 1.5 x 3 / 2 + 0.01 = 8.76
        {2, 4, 1, false, 8},  // 2 + 3 x 4 / 2 + 0.01 = 8.01
    };
    for (const auto& c : cases) {
        Weapon_BM item;
        item.Index = c.index;
        item.Class = c.itemClass;
        item.BoostProperty = c.boosted ? &boost : nullptr;
        // The three entries get the same level, so the Index of the row does not affect which
        // level is read.
        Stats().WeaponsLevels = {c.level, c.level, c.level};
        SCOPED_TRACE("class " + std::to_string(c.itemClass) + " level " + std::to_string(c.level));
        EXPECT_EQ(item.PointsToStat(), c.points);
    }
    // A class-2 item at level 1 over a base of 1.5 lands on 2.51 and rounds to 3, not to the
    // 2 that rounding 2.5 half to even would give without the 0.01.
    G::EquipmentStatsBase = 1.5f;
    G::EquipmentStatsClassMultiplier = 1.0f;
    Stats().WeaponsLevels = {1, 1, 1};
    Weapon_BM classTwo;
    classTwo.Index = 1;
    classTwo.Class = 2;
    EXPECT_EQ(classTwo.PointsToStat(), 3);
}

// The class is clamped before the base time is looked up, and the item's own addon goes on top:
// class 9 takes the time of class 6, 600 + 7 = 607, and class -2 that of class 1, 100 + 7 = 107.
TEST_F(EquipmentDefinition_BMTest, UpgradeTimeTakesTheNearestClassWithinOneToSix) {
    G::EquipmentBaseUpgradeTimeClass1 = 100;
    G::EquipmentBaseUpgradeTimeClass3 = 300;
    G::EquipmentBaseUpgradeTimeClass6 = 600;
    sword.UpgradeTimeAddon = 7;
    for (auto [itemClass, seconds] : {std::pair{-2, 107}, {1, 107}, {3, 307}, {6, 607}, {9, 607}}) {
        sword.Class = itemClass;
        EXPECT_EQ(sword.TotalUpgradeTime(), seconds) << "class " << itemClass;
    }
}

TEST_F(EquipmentDefinition_BMTest, TheUpgradeChecksStopAtTheFirstFailureInOrder) {
    // The failing rows break several conditions at once, so the key that comes back shows which
    // check ran first: found, then icon, then top level, then resources.
    const struct {
        const char* what;
        int level;
        bool icon;
        int held;
        const char* key;
        bool hide;
        bool ok;
    } cases[] = {
        {"not found, even without icon or resources", 0, false, 0, "Not_found", false, false},
        {"no icon, even at the top level", 3, false, 0, "No_icon_on_item", false, false},
        {"maxxed, even when resources are short", 3, true, 0, "Equipment_maxxed", true, false},
        {"short of the level's requirement (2 + 1 x 1 = 3)", 2, true, 2, "No_resources", false, false},
        {"enough", 2, true, 3, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stats().WeaponsLevels[1] = c.level;
        sword.Icon = c.icon ? &picture : nullptr;
        ore.held = c.held;
        // Both outputs start with wrong values, which proves that the check writes them in every
        // case, including an empty key on success.
        std::string key = "stale";
        bool hide = !c.hide;
        EXPECT_EQ(sword.CanBeInstantlyUpgraded(key, hide), c.ok);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(hide, c.hide);
        // The notification count follows the instant check: 1 when the upgrade could be made now,
        // otherwise 0.
        EXPECT_EQ(sword.Notification(), c.ok ? 1 : 0);
    }
    // In a factory the same first three checks come first; the factory decides the rest.
    Stats().WeaponsLevels[1] = 3;
    std::string key;
    bool hide = false;
    EXPECT_FALSE(sword.xCanBeUpgraded(key, hide));
    EXPECT_EQ(key, "Equipment_maxxed");
    EXPECT_TRUE(hide);
    Stats().WeaponsLevels[1] = 1;
    // Two ore are just enough at level 1, so the resource check passes and the refusal has to come
    // from the factory's plastics.
    ore.held = 2;
    Factory_BM forge;
    sword.SetUpgradedInFactory(&forge);
    sword.RequiredPlastics = {&plainItem, 1, 0.0f};
    key.clear();
    EXPECT_FALSE(sword.xCanBeUpgraded(key, hide));
    EXPECT_EQ(key, "No_plastic_resources") << "the forge can process no plastics";
    // One ore is short of the 2 needed. The plastics are still unmet, yet the key changes, so
    // resources are checked before plastics.
    ore.held = 1;
    EXPECT_FALSE(sword.xCanBeUpgraded(key, hide));
    EXPECT_EQ(key, "No_resources");
}

TEST_F(EquipmentDefinition_BMTest, UpgradeDebitsTheValuablesOfTheCurrentLevelAndSavesTheNextLevel) {
    Stats().WeaponsLevels[1] = 2;
    ore.held = 3;
    // The cost is worked out from the level before the raise: level 2 needs 3 ore, while level 3
    // would need 4.
    sword.Upgrade(true, true);
    ASSERT_EQ(debits.size(), 1u) << "the plain item is no valuable and is not taken";
    EXPECT_EQ(debits[0].first, &ore);
    EXPECT_EQ(debits[0].second, 3);  // 2 + 1 x (2 - 1)
    EXPECT_EQ(sword.Level(), 3);
    // The key ends in the Index padded to three digits. The default of -1 tells a key that was not
    // written from a saved value.
    EXPECT_EQ(store.GetInt("WeaponsLevels_002", -1), 3);
    // Setting the value is not enough; the upgrade also has to flush the store.
    EXPECT_GT(store.FlushCount(), 0);

    // At the top level a checked upgrade refuses silently; the window's finishing upgrade
    // still raises the level and takes nothing.
    sword.Upgrade(true, true);
    EXPECT_EQ(sword.Level(), 3);
    // Level 4 is above MaxLevel 3, because without the checks nothing holds the level at the top.
    sword.Upgrade(false, false);
    EXPECT_EQ(sword.Level(), 4);
    EXPECT_EQ(debits.size(), 1u);
}

TEST_F(EquipmentDefinition_BMTest, UnlockFindsANewItemOnceAndAnnouncesEveryTime) {
    sword.SetStatusForShop(true);
    EXPECT_TRUE(sword.UnlockedForShop());
    // The stats remember the Index of the newly offered weapon, and 0 means there is none.
    EXPECT_EQ(Stats().NewWeaponUnlockedForShop, 2);
    sword.Unlock();
    EXPECT_EQ(sword.Level(), 1);
    EXPECT_TRUE(sword.Found());
    EXPECT_FALSE(sword.UnlockedForShop()) << "a found item leaves the shop";
    EXPECT_EQ(Stats().NewWeaponUnlockedForShop, 0);
    EXPECT_EQ(store.GetInt("WeaponsLevels_002", -1), 1);
    EXPECT_EQ(store.GetInt("WeaponsUnlockedForShop_002", -1), 0);

    // This is the state of an item found and upgraded earlier. A second unlock must not put level
    // 3 back to 1.
    Stats().WeaponsLevels[1] = 3;
    Stats().WeaponsUnlockedForShop[1] = 1;
    sword.Unlock();
    EXPECT_EQ(sword.Level(), 3);
    EXPECT_TRUE(sword.UnlockedForShop()) << "found again: the shop flag stays";
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], &sword);

    // Wings keep no progress: never found, never in the shop, never equipped.
    Wings_BM wings;
    wings.Unlock();
    EXPECT_EQ(wings.Level(), 0);
    EXPECT_FALSE(wings.Found());
    // The wings are announced as well, although nothing about them is saved.
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(EquipmentDefinition_BMTest, EquippedReadsTheHerosSavedIndexOfItsOwnKind) {
    Character_BM hero;
    hero.SetIndex(2);
    // The entry is the hero's index - 1 and its value is the Index of the worn item. Hero 2 reads
    // 2, which matches the sword but not the armour with Index 1; hero 1 reads 0, nothing worn.
    Stats().EquippedWeapon = {0, 2};
    Stats().EquippedArmor = {0, 2};
    Armor_BM armour;
    armour.Index = 1;
    EXPECT_TRUE(sword.Equipped(&hero));
    EXPECT_FALSE(armour.Equipped(&hero));
    hero.SetIndex(1);
    EXPECT_FALSE(sword.Equipped(&hero));
    hero.SetIndex(0);  // an enemy has no saved equipment
    EXPECT_FALSE(sword.Equipped(&hero));
}

// The items themselves stay at their defaults, since the draw is judged by the position in the
// list.
class EnemyEquipmentGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        for (int i = 0; i < 5; ++i) list.push_back(&items[i]);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    // Which item indices `draws` draws land on.
    std::vector<int> Seen(float bonus, float difficulty, float maxDifficulty, int offset, int draws = 400) {
        std::vector<int> seen(5, 0);
        for (int i = 0; i < draws; ++i) {
            EquipmentDefinition_BM* item = EnemyEquipmentGroups::GetEquipment(list, bonus, difficulty, maxDifficulty, offset);
            // The list holds base pointers, so the item is cast back to Weapon_BM before the
            // subtraction, which then counts in whole array elements and gives 0 to 4.
            ++seen[static_cast<std::size_t>(static_cast<Weapon_BM*>(item) - items)];
        }
        return seen;
    }
    Weapon_BM items[5];
    std::vector<EquipmentDefinition_BM*> list;
};

TEST_F(EnemyEquipmentGroupsTest, DifficultyPicksTheBandAndTheStatsGroupShiftsIt) {
    // A fixed seed makes the draws the same in every run.
    engine::Random::Global().Seed(11);
    // The base position is difficulty / 10 x 5 items: difficulty 4 gives 2, and one or two up from
    // there reaches 3 and 4. At -40 with difficulty 10 the base is 5; going down by 2 or 3 gives 3
    // or 2, and the offset of 1 to either side widens that to 1 to 4.
    const struct {
        const char* what;
        float bonus, difficulty;
        int offset;
        std::vector<bool> reached;  // which of the five items can come out
    } cases[] = {
        {"the hardest location: past the end is clamped", 0, 10, 1, {false, false, false, false, true}},
        {"the easiest location: first or second", 0, 0, 1, {true, true, false, false, false}},
        {"middle, no offset: 2.5 rounds half to even", 0, 5, 0, {false, false, true, false, false}},
        {"exactly 19 is neutral", 19, 4, 0, {false, false, true, false, false}},
        {"above 19: one or two up", 20, 4, 0, {false, false, false, true, true}},
        {"exactly -39 is the milder band: one or two down", -39, 6, 0, {false, true, true, false, false}},
        {"below -39: offset + 1 or + 2 down", -40, 10, 1, {false, true, true, true, true}},
        {"above 39: offset + 1 or + 2 up, clamped", 40, 0, 1, {false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> seen = Seen(c.bonus, c.difficulty, 10.0f, c.offset);
        std::vector<bool> reached;
        for (int n : seen) reached.push_back(n > 0);
        EXPECT_EQ(reached, c.reached);
    }
    // An empty list yields null instead of an item, which callers have to expect.
    EXPECT_EQ(EnemyEquipmentGroups::GetEquipment({}, 0, 1, 1, 1), nullptr);
}

TEST_F(EnemyEquipmentGroupsTest, AboutOneEnemyInFiveGoesWithoutAHelmet) {
    engine::Random::Global().Seed(5);
    EnemyEquipmentGroups groups;
    groups.MeleeHelmets = list;
    int bare = 0;
    for (int i = 0; i < 1000; ++i) bare += groups.GetHelmet(nullptr, ATTACK_TYPE::MELEE, 1, 2) == nullptr;
    // One in five of 1000 is 200, with a standard deviation near 13, so the limits leave almost
    // four deviations on either side.
    EXPECT_GT(bare, 150);
    EXPECT_LT(bare, 250);
    // No ranged helmets were filled in, so a draw that would give a helmet also ends in null.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(groups.GetHelmet(nullptr, ATTACK_TYPE::RANGED, 1, 2), nullptr);
    // Weapons by kind: ranged, melee, and magic for anything else.
    groups.RangedWeapons = {&items[0]};
    groups.MeleeWeapons = {&items[1]};
    groups.MagicWeapons = {&items[2]};
    EXPECT_EQ(groups.GetWeapon(nullptr, ATTACK_TYPE::RANGED, 0, 1), &items[0]);
    EXPECT_EQ(groups.GetWeapon(nullptr, ATTACK_TYPE::MELEE, 0, 1), &items[1]);
    EXPECT_EQ(groups.GetWeapon(nullptr, ATTACK_TYPE::NONE, 0, 1), &items[2]);
}

}  // namespace
