/*
 * Checks healing and protective spells by health gained and buffs placed right after a cast.
 * Heroes start wounded so that a heal has room to show, and several tests add them in an order
 * that differs from the expected healing order, which brings the sorting to light. Heals are
 * compared with exact numbers, except for the cloud, whose pulses are counted over time. Buffs
 * carry distinct numbers, so a check by number tells which spell placed one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts_BM/Spells/SpellController_Arcane_Blessing.h"
#include "Scripts_BM/Spells/SpellController_Armor_Powerup.h"
#include "Scripts_BM/Spells/SpellController_Purge_Wave.h"
#include "Scripts_BM/Spells/SpellController_Silence_harmony.h"
#include "Scripts_BM/Spells/SpellController_Spirit_link.h"
#include "Scripts_BM/Spells/SpellController_Vampiric_touch_heal.h"
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"
#include "Scripts_BM/Spells/SpellController_Weapons_Powerup.h"
#include "Scripts_BM/Spells/SpellController_heal.h"
#include "Scripts_BM/Spells/SpellController_heal_flask.h"
#include "Scripts_BM/Spells/SpellController_heal_in_time.h"
#include "Scripts_BM/Spells/SpellController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_healing_cloud.h"
#include "Scripts_BM/Spells/SpellController_shield.h"
#include "Scripts_BM/Spells/SpellController_shield_and_healing.h"
#include "Scripts_BM/Spells/SpellController_spectral_arrows.h"
#include "game/Scripts_BM/Spells/SpellFixture.h"

namespace {

class HealingSpellsTest : public SpellFixture {};

TEST_F(HealingSpellsTest, ArcaneBlessingCleansesAndHealsTheWeakestFirstWithAShrinkingHeal) {
    auto* blessing = MakeSpell<SpellController_Arcane_Blessing>(1, 1.0f, 10.0f);
    blessing->ActivePlayers = heroes;
    BuffController* curse = MakeBuff(60, true);
    // The strongest hero joins the set first but is healed last, so the result cannot come from
    // the set's order alone.
    Character_BM* strong = Hero(0.0f, 1000.0f, 500.0f);
    Character_BM* weakA = Hero(1.0f, 1000.0f, 200.0f);
    Character_BM* weakB = Hero(2.0f, 1000.0f, 200.0f);
    weakB->PlaceBuffOnCharacter(curse, 1);
    ASSERT_TRUE(HasBuff(weakB, 60));
    Cast(blessing, 1, {0, 1, 0});
    // Each heal is 0.9 of the one before, taken from a full health of 1000: 100, then 90, then 81.
    EXPECT_FLOAT_EQ(Health(weakA), 300.0f) << "equal health keeps the set's order: 10 %";
    EXPECT_FLOAT_EQ(Health(weakB), 290.0f) << "9 %";
    EXPECT_FLOAT_EQ(Health(strong), 581.0f) << "8.1 %";
    EXPECT_FALSE(HasBuff(weakB, 60)) << "debuffs are removed";
}

TEST_F(HealingSpellsTest, VaporsHealTheNearestFirstAndEveryHeroWhateverTheDistance) {
    auto* vapors = MakeSpell<SpellController_Vapors_of_vitality>(1, 1.0f, 10.0f);
    vapors->ActivePlayers = heroes;
    // Added first but farthest away, so it must come last. Each heal is 0.8 of the one before:
    // 100, 80 and 64 points on top of 100.
    Character_BM* far = Hero(50.0f, 1000.0f, 100.0f);
    Character_BM* leftTie = Hero(-1.0f, 1000.0f, 100.0f);
    Character_BM* rightTie = Hero(1.0f, 1000.0f, 100.0f);
    Cast(vapors, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(leftTie), 200.0f) << "at equal distance the earlier in the set goes first";
    EXPECT_FLOAT_EQ(Health(rightTie), 180.0f);
    EXPECT_FLOAT_EQ(Health(far), 164.0f);
}

TEST_F(HealingSpellsTest, HealsByFractionByPercentAndByFalloffOnlyInRange) {
    // Two scales meet in this test: this kind reads its value as a fraction of full health, so 0.5
    // gives 50 of 100, while the flask and the two below it read theirs as percent.
    auto* heal = MakeSpell<SpellController_heal>(1, 1.0f, 0.5f);
    heal->ActivePlayer = heroes;
    auto* flask = MakeSpell<SpellController_heal_flask>(2, 1.0f, 30.0f);
    flask->ActivePlayers = heroes;
    auto* runic = MakeSpell<SpellController_heal_over_time>(3, 1.0f, 10.0f);
    runic->ActivePlayer = heroes;
    runic->BuffHealOverTime = MakeBuff<BuffController_heal_over_time>(61);
    auto* rune = MakeSpell<SpellController_heal_in_time>(4, 1.0f, 30.0f);
    rune->ActivePlayer = heroes;
    rune->BuffHealOverTime = MakeBuff<BuffController_heal_over_time>(62);
    Character_BM* atCentre = Hero(0.0f, 100.0f, 10.0f);
    Character_BM* third = Hero(1.0f, 100.0f, 10.0f);
    Character_BM* outside = Hero(3.0f, 100.0f, 10.0f);

    Cast(heal, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(atCentre), 60.0f) << "a heal value of 0.5 is half of full health";
    EXPECT_FLOAT_EQ(Health(outside), 60.0f);
    auto* bigHeal = MakeSpell<SpellController_heal>(5, 1.0f, 30.0f);
    bigHeal->ActivePlayer = heroes;
    Cast(bigHeal, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(third), 100.0f) << "a value of 30 heals fully, never beyond";
    // Puts the three back to 10 of 100 before the next kind, since after a full heal no gain could
    // be seen.
    for (Character_BM* hero : {atCentre, third, outside}) hero->Target->NewGameInit(100.0f, 10.0f, false);

    Cast(flask, 1, {0, 0, 0});
    // Within the range of 3 the 30 % falls off linearly: 10 + 30 at the centre and 10 + 30 x (1 -
    // 1 / 3) = 30 at distance 1.
    EXPECT_FLOAT_EQ(Health(atCentre), 40.0f);
    EXPECT_FLOAT_EQ(Health(third), 30.0f);
    EXPECT_FLOAT_EQ(Health(outside), 10.0f) << "the flask's range is 3, strictly";

    for (Character_BM* hero : {atCentre, third, outside}) hero->Target->NewGameInit(100.0f, 10.0f, false);
    Cast(rune, 1, {0, 0, 0});
    // The direct heal falls off just as the flask's does. No time passes in this test, so the heal
    // over time adds nothing to these numbers.
    EXPECT_FLOAT_EQ(Health(third), 30.0f);
    EXPECT_FLOAT_EQ(Health(outside), 10.0f);
    EXPECT_TRUE(HasBuff(outside, 62)) << "every hero gets the heal over time, in range or not";

    for (Character_BM* hero : {atCentre, third, outside}) hero->Target->NewGameInit(100.0f, 10.0f, false);
    Cast(runic, 1, {0, 0, 0});
    // 10 % of 100 at once, even at distance 3: this kind has neither range nor falloff.
    EXPECT_FLOAT_EQ(Health(outside), 20.0f);
    EXPECT_TRUE(HasBuff(outside, 61));
}

TEST_F(HealingSpellsTest, HealingCloudHealsWhoStaysInItJustOverEveryHalfSecond) {
    auto* cloud = MakeSpell<SpellController_healing_cloud>(1, 3.0f, 1.0f);
    cloud->ApplyOnCharacters = heroes;
    Character_BM* inside = Hero(2.9f, 1000.0f, 100.0f);
    Character_BM* outside = Hero(3.0f, 1000.0f, 100.0f);
    Cast(cloud, 1, {0, 0, 0});
    // A second longer than the cloud's 3 s, so all its heals are over before they are counted.
    Seconds(4.0f);
    // One heal is 1 % of 1000, which is 10 points, so dividing the gain by 10 counts the heals.
    // With pulses just over half a second apart, 3 s holds 5 of them, or 6 at most.
    const float heals = (Health(inside) - 100.0f) / 10.0f;
    EXPECT_GE(heals, 5.0f);
    EXPECT_LE(heals, 6.0f);
    EXPECT_FLOAT_EQ(Health(outside), 100.0f);
}

TEST_F(HealingSpellsTest, PurgeWaveHealsOnlyTheHeroesThatLostADebuff) {
    auto* purge = MakeSpell<SpellController_Purge_Wave>(1, 1.0f, 20.0f);
    purge->ActivePlayers = heroes;
    BuffController* curse = MakeBuff(63, true);
    BuffController* blessing = MakeBuff(64, false);
    Character_BM* cursed = Hero(0.0f, 100.0f, 10.0f);
    // Wounded like the other and carrying a buff too, so the missing heal can only be due to that
    // buff not being a debuff.
    Character_BM* blessed = Hero(1.0f, 100.0f, 10.0f);
    cursed->PlaceBuffOnCharacter(curse, 1);
    blessed->PlaceBuffOnCharacter(blessing, 1);
    Cast(purge, 1, {0, 0, 0});
    // 20 % of 100 on top of 10.
    EXPECT_FLOAT_EQ(Health(cursed), 30.0f);
    EXPECT_FALSE(HasBuff(cursed, 63));
    EXPECT_FLOAT_EQ(Health(blessed), 10.0f);
    EXPECT_TRUE(HasBuff(blessed, 64)) << "a purge leaves the good buffs";
}

// Which buffs each protective kind places on whom.
TEST_F(HealingSpellsTest, ProtectiveSpellsPlaceTheirBuffsOnTheirUnits) {
    Character_BM* hero = Hero(0.0f);
    // The two enemies stand on either side of silence's reach of 6, which is strict.
    Character_BM* nearEnemy = Enemy(5.9f);
    Character_BM* farEnemy = Enemy(6.0f);
    int next = 100;
    // The counter gives every buff made here its own number, so a buff left by an earlier cast
    // cannot pass for that of a later one.
    auto buff = [&](bool debuff = false) { return MakeBuff(next++, debuff); };
    auto hot = [&] { return MakeBuff<BuffController_heal_over_time>(next++); };

    auto* shield = MakeSpell<SpellController_shield>(1, 1.0f);
    shield->ActivePlayers = heroes;
    shield->BuffShieldMelee = buff();
    shield->BuffShieldMagic = buff();
    auto* veil = MakeSpell<SpellController_shield_and_healing>(2, 1.0f);
    veil->ActivePlayers = heroes;
    veil->BuffShieldPiercing = buff();
    veil->BuffHealOverTime = hot();
    auto* arrows = MakeSpell<SpellController_spectral_arrows>(3, 1.0f);
    arrows->ActivePlayers = heroes;
    arrows->AlternativeArrowsBuff = buff();
    arrows->BuffDMGMalus = buff(true);
    auto* silence = MakeSpell<SpellController_Silence_harmony>(4, 1.0f);
    silence->ActivePlayers = heroes;
    silence->ActiveEnemies = enemies;
    silence->BuffHealOverTime = hot();
    silence->BuffSilence = buff(true);
    auto* link = MakeSpell<SpellController_Spirit_link>(5, 1.0f);
    link->ActivePlayer = heroes;
    link->BuffSpiritLink = buff();
    auto* vampire = MakeSpell<SpellController_Vampiric_touch_heal>(6, 1.0f);
    vampire->ActivePlayers = heroes;
    vampire->ActiveEnemies = enemies;
    vampire->VampiricTouchBuff = buff(true);
    vampire->HealOnHitBuff = buff();
    vampire->KnockbackBuff = buff();
    auto* frost = MakeSpell<SpellController_Armor_Powerup>(7, 1.0f, 12.0f);
    frost->CalculationType = BUFF_CALCULATION_TYPE::ADDON;
    frost->ActivePlayers = heroes;
    frost->BuffShield = buff();
    frost->BuffShieldDebuffs = buff();
    frost->Healing = true;
    auto* enchant = MakeSpell<SpellController_Weapons_Powerup>(8, 1.0f);
    enchant->ActivePlayers = heroes;
    enchant->BuffWeaponsPowerup = buff();
    // Shared with the shield spell, whose cast comes first, so the hero already carries this buff
    // when the enchantment is cast.
    enchant->BuffShieldMelee = shield->BuffShieldMelee;

    Cast(shield, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, shield->BuffShieldMelee->Index));
    EXPECT_TRUE(HasBuff(hero, shield->BuffShieldMagic->Index));
    Cast(veil, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, veil->BuffShieldPiercing->Index));
    EXPECT_TRUE(HasBuff(hero, veil->BuffHealOverTime->Index));
    // The arrows go by the caster, not by the set: the hero is in the set for both casts but gets
    // the buff only when it casts.
    Cast(arrows, 1, {0, 0, 0}, nullptr);
    EXPECT_FALSE(HasBuff(hero, arrows->AlternativeArrowsBuff->Index)) << "no caster, nobody gets the arrows";
    Cast(arrows, 1, {0, 0, 0}, hero);
    EXPECT_TRUE(HasBuff(hero, arrows->AlternativeArrowsBuff->Index));
    EXPECT_FALSE(HasBuff(hero, arrows->BuffDMGMalus->Index)) << "the malus is only shown";
    Cast(silence, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, silence->BuffHealOverTime->Index));
    EXPECT_TRUE(HasBuff(nearEnemy, silence->BuffSilence->Index));
    EXPECT_FALSE(HasBuff(farEnemy, silence->BuffSilence->Index)) << "silence reaches strictly less than 6";
    Cast(link, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, link->BuffSpiritLink->Index));
    Cast(vampire, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(farEnemy, vampire->VampiricTouchBuff->Index)) << "at any distance";
    EXPECT_TRUE(HasBuff(hero, vampire->HealOnHitBuff->Index));
    EXPECT_TRUE(HasBuff(hero, vampire->KnockbackBuff->Index));
    // The two sides must not mix: the touch goes on the enemies, the other two buffs on the
    // heroes.
    EXPECT_FALSE(HasBuff(hero, vampire->VampiricTouchBuff->Index));
    // Lowered to 50 of 100 so that the 12 points fit below full health and the gain is not cut
    // short.
    hero->Target->NewGameInit(100.0f, 50.0f, false);
    Cast(frost, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, frost->BuffShield->Index));
    EXPECT_TRUE(HasBuff(hero, frost->BuffShieldDebuffs->Index));
    EXPECT_FLOAT_EQ(Health(hero), 62.0f) << "12 points with ADDON";
    // The healed points are kept on the running copy, which is the newest entry of the pool, and
    // not on the template.
    EXPECT_FLOAT_EQ(static_cast<SpellController_Armor_Powerup*>(pool->Pool.back().Get())->healedPoints, 12.0f);
    Cast(enchant, 1, {0, 0, 0});
    EXPECT_TRUE(HasBuff(hero, enchant->BuffWeaponsPowerup->Index));

    // Without its power-up buff an enchantment places nothing but still holds its copy.
    Character_BM* newcomer = Hero(1.0f);
    auto* empty = MakeSpell<SpellController_Weapons_Powerup>(9, 1.0f);
    empty->ActivePlayers = heroes;
    empty->BuffShieldMelee = buff();
    SpellController* copy = Cast(empty, 1, {0, 0, 0});
    EXPECT_TRUE(copy->Active());
    EXPECT_TRUE(newcomer->CharacterBuff->ActualBuffs.empty());
}

}  // namespace
