/*
 * Checks the numbers that hero, enemy and boss stats work out. Hero attributes are read from the
 * game record by hero index, and enemy strength comes from the actual location; formulas then
 * combine them with the coefficients in GlobalParameters, boosts, bonuses and equipment. The
 * fixture sets up the calculations, the config and a record of three heroes in static state, which
 * the tests adjust before they ask for a number. Hero binds a stats object to the shared unit, and
 * must run before a hero stat is read.
 */
#include <gtest/gtest.h>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Stats/BossStats_BM.h"
#include "Scripts_BM/Characters/Stats/EnemyStats_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Wings_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "support/StaticsReset.h"

namespace {

using G = GlobalParameters;

// Hero stats whose equipment points the test sets.
class EquippedHeroStats : public PlayerStats_BM {
public:
    float con = 0, str = 0, def = 0, maxhp = 0;
    // Replaces the sum over worn items, so the formulas can be tested with plain numbers and no
    // items.
    float GetEquipmentStatPoints(STATS_TYPE type) const override {
        switch (type) {
            case STATS_TYPE::CONSTITUTION: return con;
            case STATS_TYPE::STRENGTH: return str;
            case STATS_TYPE::DEFENCE: return def;
            case STATS_TYPE::MAXHP: return maxhp;
            default: return 0;
        }
    }
};

class HeroEnemyStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        G::Initialize(calc);
        basic.Calculations = &calc;
        Globals::Config_basic = &basic;
        GameStats& record = Globals::GameStatsOrCreate();
        // Each array holds one entry per hero, and hero n reads entry n - 1. A level of 0 means
        // the hero is still locked.
        record.PlayersCONSTITUTION = {1, 5, 3};
        record.PlayersSTRENGTH = {1, 4, 1};
        record.PlayersDEXTERITY = {1, 2, 1};
        record.PlayersLevels = {1, 0, 7};
        record.SubpointsCONSTITUTION = {0, 0, 2};
        record.SubpointsSTRENGTH = {0, 0, 0};
        record.SubpointsLEVEL = {0, 0, 0};
        record.ReputationPoints = 12;
    }
    void TearDown() override {
        // The statics keep addresses of calc and basic, which die with the fixture, so they are
        // cleared first.
        G::ResetForTests();
        testsupport::ResetAllStatics();
    }
    // Hero stats bound to the hero with that 1-based index.
    template <class S = PlayerStats_BM> S& Hero(int index, S& stats) {
        // All stats bound here share one unit, so a later call also changes the index that earlier
        // stats see.
        unit.SetIndex(index);
        stats.Character = &unit;
        stats.Character_BM = &unit;
        return stats;
    }

    Calculations_default calc;
    Config_basic basic;
    Character_BM unit;
};

TEST_F(HeroEnemyStatsTest, HeroAttributesComeFromTheRecordAndOnlyInRange) {
    const struct {
        int index;
        float con, str, dex, level;
        bool unlocked;
    } cases[] = {
        {1, 1, 1, 1, 1, true}, {2, 5, 4, 2, 0, false}, {3, 3, 1, 1, 7, true},
        // Outside the arrays: a hero of plain attributes, never unlocked.
        {4, 1, 1, 1, 0, false}, {0, 1, 1, 1, 0, false}, {-3, 1, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        PlayerStats_BM stats;
        Hero(c.index, stats);
        EXPECT_EQ(stats.CONSTITUTION(), c.con) << c.index;
        EXPECT_EQ(stats.STRENGTH(), c.str) << c.index;
        EXPECT_EQ(stats.DEXTERITY(), c.dex) << c.index;
        EXPECT_EQ(stats.LEVEL(), c.level) << c.index;
        EXPECT_EQ(stats.Unlocked(), c.unlocked) << c.index;
        EXPECT_EQ(stats.REPUTATION(), 12);
    }
}

TEST_F(HeroEnemyStatsTest, HeroHealthAndDamageFormulas) {
    G::DefaultHPHeroBase = 25;
    G::DefaultHPHeroCoef = 10;
    G::DefaultDMGHeroBase = 2;
    G::DefaultDMGHeroCoef = 1.25f;
    G::EquipmentTotalHPBase = 3;
    G::EquipmentCONBonus = 5;
    G::EquipmentMaxHPBonus = 4;
    G::EquipmentDefenceBonus = 2;
    G::EquipmentTotalDamageBase = 1;
    BoostPropertyDefinition con, str;
    con.SetBoostPercent(20);
    str.SetBoostPercent(50);

    EquippedHeroStats stats;
    Hero(2, stats);  // constitution 5, strength 4
    // Only constitution above 1 counts: 5 - 1 = 4, times 10, plus the base 25 makes 65.
    EXPECT_EQ(stats.CharacterHealthPoints(), 25.0f + 4 * 10) << "no boost card counts as 1";
    stats.BoostPropertyCON = &con;
    EXPECT_FLOAT_EQ(stats.CharacterHealthPoints(), 25.0f + 48.0f) << "1.2 x 4 x 10";

    stats.con = 2;
    stats.maxhp = 3;
    stats.def = 1;
    EXPECT_FLOAT_EQ(stats.EquipmentHealthPoints(), 3 + (2 * 5 + 3 * 4 + 1 * 2));
    EXPECT_FLOAT_EQ(stats.TotalHealthPoints(), 73.0f + 27.0f);

    // Strength 4 counts as 3, the base 2 is added, and 5 x 1.25 gives 6.25.
    EXPECT_FLOAT_EQ(stats.CharacterDamage(), (3 + 2) * 1.25f);
    stats.BoostPropertySTR = &str;
    stats.StrengthBonus = {50.0f, 1.0f};  // (3 + 1) x 1.5 = 6, boosted 9
    EXPECT_FLOAT_EQ(stats.CharacterDamage(), (9 + 2) * 1.25f);
    // 3 - 8 is -5, which is cut to 0 before the base is added, so 2.5 is left.
    stats.StrengthBonus = {0.0f, -8.0f};
    EXPECT_FLOAT_EQ(stats.CharacterDamage(), 2 * 1.25f) << "the strength part never goes below 0";

    stats.str = 4;
    // The first number is a percentage, the second an add-on that goes in first: (4 + 2) x 1.25 =
    // 7.5. EquipmentDamage puts the base 1 on top.
    stats.WeaponsDamageBonus = {25.0f, 2.0f};
    EXPECT_FLOAT_EQ(stats.GetEquipmentSTRBonus(), 7.5f);
    EXPECT_FLOAT_EQ(stats.EquipmentDamage(), 8.5f);
    stats.WeaponsDamageBonus = {-200.0f, 0.0f};
    EXPECT_EQ(stats.GetEquipmentSTRBonus(), 0.0f);
}

TEST_F(HeroEnemyStatsTest, EquippedItemsCountTowardsTheirOwnStatOnlyAndWingsNotAtAll) {
    G::EquipmentStatsBase = 2.0f;
    G::EquipmentMaxHPBonus = 10.0f;
    GameStats& record = *Globals::GameStats;
    // Points are base 2 plus the item's level: weapon 5, armour 3, helmet 4, and the helmet's 4
    // times 10 gives 40.
    record.WeaponsLevels = {3};
    record.ArmorsLevels = {1};
    record.HelmetsLevels = {2};
    CharacterEquip_BM equip;
    unit.CharacterEquip = &equip;
    equip.Initialize(&unit);
    Weapon_BM sword;  // class 1: base + level
    sword.PrimaryStat = STATS_TYPE::STRENGTH;
    Armor_BM armour;
    armour.PrimaryStat = STATS_TYPE::CONSTITUTION;
    Helmet_BM helmet;
    helmet.PrimaryStat = STATS_TYPE::MAXHP;
    Wings_BM wings;
    // The same stat as the sword, so wings that counted would lift the 5 below.
    wings.PrimaryStat = STATS_TYPE::STRENGTH;
    equip.EquipWeapon(&sword);
    equip.EquipArmor(&armour);
    equip.EquipHelmet(&helmet);
    equip.EquipWings(&wings);
    PlayerStats_BM stats;
    Hero(1, stats);
    EXPECT_FLOAT_EQ(stats.GetEquipmentStatPoints(STATS_TYPE::STRENGTH), 5.0f) << "the wings add nothing";
    EXPECT_FLOAT_EQ(stats.GetEquipmentCONBonus(), 3.0f);
    EXPECT_FLOAT_EQ(stats.GetEquipmentMaxHPBonus(), 40.0f);
    EXPECT_FLOAT_EQ(stats.GetEquipmentDefence(), 0.0f);
    // equip is destroyed before unit, so the pointer must not stay behind.
    unit.CharacterEquip = nullptr;
}

TEST_F(HeroEnemyStatsTest, EnemyAndBossFormulas) {
    G::DefaultDMGEnemyBase = 2;
    G::DefaultDMGEnemyCoef = 1.25f;
    G::DefaultHPEnemyBase = 5;
    G::DefaultHPEnemyCoef = 4;
    G::BossDamageCoef = 1.1f;
    G::BossHealthPointsCoef = 2.5f;
    CharactersStatsGroups group;
    group.DamageBonus = 20;
    group.HealthPointsBonus = -50;

    EnemyStats_BM plain;
    // Character and equipment damage are each half of the whole, hence 0.5: (0 + 2) x 1.25 x 0.5 =
    // 1.25, and TotalDamage adds both halves to 2.5.
    EXPECT_FLOAT_EQ(plain.defaultDMG(), 2 * 1.25f * 0.5f) << "no location: strength 0";
    EXPECT_FLOAT_EQ(plain.TotalDamage(), 2 * 1.25f);
    EXPECT_FLOAT_EQ(plain.TotalHealthPoints(), 5 + 1) << "equipment health keeps the base 1";

    Location_BM location;
    location.EnemyStatFixed = 10;
    Globals_BM::SetActualLocation(&location);
    EnemyStats_BM enemy;
    enemy.Initialize(nullptr, &group);
    EXPECT_FLOAT_EQ(enemy.CharacterDamage(), 12 * 1.25f * 1.2f * 0.5f) << "the base is added before the coefficient";
    EXPECT_FLOAT_EQ(enemy.EquipmentDamage(), enemy.CharacterDamage());
    EXPECT_FLOAT_EQ(enemy.CharacterHealthPoints(), 5 + 10 * 4 * 0.5f) << "and after the multiplication here";

    BossStats_BM boss;
    boss.Initialize(nullptr, &group);
    EXPECT_FLOAT_EQ(boss.TotalDamage(), enemy.defaultDMG() * 1.1f) << "no equipment damage";
    // The coefficient takes in the base but not the equipment's 1: 25 x 2.5 + 1 = 63.5.
    EXPECT_FLOAT_EQ(boss.TotalHealthPoints(), (5 + 20) * 2.5f + 1);

    // The group is read again at each call, so no new Initialize is needed. Minus 150 percent
    // would give a factor of -0.5; the damage stops at 0 and the health at its base 5.
    group.DamageBonus = -150;
    group.HealthPointsBonus = -150;
    EXPECT_EQ(enemy.defaultDMG(), 0.0f);
    EXPECT_EQ(enemy.CharacterHealthPoints(), 5.0f);
}

TEST_F(HeroEnemyStatsTest, SubpointsTurnIntoRises) {
    PlayerStats_BM stats;
    Hero(3, stats);  // constitution 3 with 2 subpoints stored
    const int r3 = calc.SubpointsRequiredConstitution(3), r4 = calc.SubpointsRequiredConstitution(4),
              r5 = calc.SubpointsRequiredConstitution(5);
    ASSERT_LT(r3, r4);

    int left = -1, added = -1;
    // The 2 stored subpoints count too, so the total is r3 + r4 + r5 + 1: three rises, 3 to 6, and
    // 1 left over.
    stats.AddSubpointsToStat(STATS_TYPE::CONSTITUTION, r3 + r4 + r5 + 1 - 2, left, added, false);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Globals::GameStats->PlayersCONSTITUTION[2], 3) << "a preview stores nothing";
    EXPECT_EQ(Globals::GameStats->SubpointsCONSTITUTION[2], 2);

    // With the stored 2 this makes r3 - 1, one short of a rise, and all of it is stored.
    stats.AddSubpointsToStat(STATS_TYPE::CONSTITUTION, r3 - 3, left, added, true);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(left, r3 - 1);
    EXPECT_EQ(Globals::GameStats->SubpointsCONSTITUTION[2], r3 - 1);
    // r3 - 1 plus r4 + 1 pays for exactly two rises, so nothing is left and constitution goes from
    // 3 to 5.
    stats.AddSubpointsToStat(STATS_TYPE::CONSTITUTION, r4 + 1, left, added, true);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(Globals::GameStats->PlayersCONSTITUTION[2], 5);

    // Dexterity does not take subpoints: the amount comes back whole and the record stays as it
    // was.
    stats.AddSubpointsToStat(STATS_TYPE::DEXTERITY, 500, left, added, true);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(left, 500);
    EXPECT_EQ(Globals::GameStats->PlayersDEXTERITY[2], 1);

    PlayerStats_BM stranger;
    Hero(9, stranger);  // no such hero: nothing is converted, nothing written out of range
    stranger.AddSubpointsToStat(STATS_TYPE::LEVEL, 500, left, added, true);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(left, 500);
}

}  // namespace
