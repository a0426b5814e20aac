/*
 * Checks how active buffs become a character's bonus pairs, flags, speed, damage and health. A
 * test places buffs through the fixture, the stats re-evaluate as buffs start and end, and results
 * are read from the stats or from the target and striker, which hold copies of some of them. Buffs
 * stay active within a test until they run out or StopAllBuffs is called, so later numbers often
 * build on earlier ones. The later tests leave buffs aside and cover stat groups, speed
 * coefficients, walking and push-back, and the resource needed to raise a stat.
 */
#include <gtest/gtest.h>

#include "../../../Scripts_BM/Buffs/BuffFixture.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"

namespace {

using T = BUFF_STAT_TYPES;
using C = BUFF_CALCULATION_TYPE;

class CharacterStatsTest : public BuffFixture {
protected:
    // Every pair with its name, to check that exactly one changed.
    std::vector<std::pair<const char*, const CharacterStatValues*>> Pairs() const {
        // Holds addresses and not values, so the pairs are read as they stand at the moment of the
        // check. A pair left out of this list could change by mistake without any check noticing.
        return {{"SpeedBonus", &stats->SpeedBonus},
                {"StrengthBonus", &stats->StrengthBonus},
                {"DamageBonus", &stats->DamageBonus},
                {"IncreasedDamage", &stats->IncreasedDamage},
                {"HPBonus", &stats->HPBonus},
                {"ShieldMeleeBonus", &stats->ShieldMeleeBonus},
                {"ShieldPiercingBonus", &stats->ShieldPiercingBonus},
                {"ShieldMagicBonus", &stats->ShieldMagicBonus},
                {"ShieldDebuffsBonus", &stats->ShieldDebuffsBonus},
                {"WeaponsDamageBonus", &stats->WeaponsDamageBonus},
                {"HealingOnHit", &stats->HealingOnHit},
                {"TargetKnockbackBonusPiercing", &stats->TargetKnockbackBonusPiercing},
                {"TargetKnockbackBonusPhysical", &stats->TargetKnockbackBonusPhysical},
                {"KnockbackStrikerBonus", &stats->KnockbackStrikerBonus},
                {"AlternativeProjectile", &stats->AlternativeProjectile}};
    }
};

// Places one buff at a time and compares both fields of all 15 pairs, so a buff that also leaks
// into a second pair fails as surely as one that reaches none. AlternativeProjectile is never
// named in the table, so it must stay at 0 throughout.
TEST_F(CharacterStatsTest, EachBuffStatFeedsItsOwnPairByCalculationType) {
    const struct {
        T stat;
        const char* pair;  // nullptr: no pair changes
    } cases[] = {
        {T::STR, "StrengthBonus"},
        {T::HP, "HPBonus"},
        {T::SPEED, "SpeedBonus"},
        {T::SHIELD_MELEE, "ShieldMeleeBonus"},
        {T::SHIELD_PIERCING, "ShieldPiercingBonus"},
        {T::SHIELD_MAGIC, "ShieldMagicBonus"},
        {T::SHIELD_DEBUFFS, "ShieldDebuffsBonus"},
        {T::WEAPONS_POWERUP_FIRE, "WeaponsDamageBonus"},
        {T::DAMAGE_BONUS, "DamageBonus"},
        {T::HEAL_ON_HIT, "HealingOnHit"},
        {T::INCREASED_DAMAGE, "IncreasedDamage"},
        {T::TARGET_KNOCKBACK_PIERCING, "TargetKnockbackBonusPiercing"},
        {T::TARGET_KNOCKBACK_PHYSICAL, "TargetKnockbackBonusPhysical"},
        {T::STRIKER_KNOCKBACK_BONUS, "KnockbackStrikerBonus"},
        {T::NONE, nullptr},
        {T::DODGE, nullptr},
        {T::CRITICAL, nullptr},
        {T::TARGET_KNOCKBACK_MAGICAL, nullptr},
    };
    // Each buff gets an index of its own: 18 stats with 2 types use 1 to 36, and the odd buff
    // after the loop gets 37.
    int index = 1;
    for (const auto& c : cases) {
        for (C type : {C::PERCENT, C::ADDON}) {
            // Level 3 with a gain of 2 per level: the value is 7 + 2 x 2 = 11.
            BuffController* buff = MakeBuff(index++, c.stat, type, 7.0f);
            buff->PercentGainPerLevel = 2.0f;
            Place(buff, 3);
            for (const auto& [name, pair] : Pairs()) {
                const bool hit = c.pair && std::string(name) == c.pair;
                EXPECT_EQ(pair->Percent, hit && type == C::PERCENT ? 11.0f : 0.0f) << name << " stat " << int(c.stat);
                EXPECT_EQ(pair->AddOn, hit && type == C::ADDON ? 11.0f : 0.0f) << name << " stat " << int(c.stat);
            }
            // Without this the next buff would add to the one before, and the expected 11 would
            // become a growing sum.
            buffs->StopAllBuffs();
        }
    }
    // An unknown calculation type adds nowhere.
    BuffController* odd = MakeBuff(index, T::STR, static_cast<C>(5), 7.0f);
    Place(odd);
    EXPECT_EQ(stats->StrengthBonus.Percent, 0.0f);
    EXPECT_EQ(stats->StrengthBonus.AddOn, 0.0f);
}

TEST_F(CharacterStatsTest, PairsSumWhileFlagsAndProjectilesAreSet) {
    stats->EvaluateBonuses();
    for (const auto& [name, pair] : Pairs()) EXPECT_TRUE(pair->Percent == 0.0f && pair->AddOn == 0.0f) << name;
    EXPECT_FALSE(stats->SpiritLink || stats->Silence || stats->Invulnerability);
    EXPECT_EQ(stats->SpeedCoefBuffs(), 1.0f);

    // Equal buffs with different indexes add up: 20 + 20 = 40 percent, which gives a speed
    // coefficient of 1 + 40 / 100 = 1.4.
    Place(MakeBuff(1, T::SPEED, C::PERCENT, 20.0f));
    Place(MakeBuff(2, T::SPEED, C::PERCENT, 20.0f));
    Place(MakeBuff(3, T::SPEED, C::ADDON, 9.0f));  // the add-on does not move the unit
    EXPECT_EQ(stats->SpeedBonus.Percent, 40.0f);
    EXPECT_FLOAT_EQ(stats->ActualSpeedCoef(), 1.4f);

    // One armour buff feeds three shield pairs at once. The single magic shield buff placed next
    // adds to its share, 5 + 2 = 7.
    Place(MakeBuff(4, T::ARMOR_POWERUP, C::ADDON, 5.0f));
    EXPECT_EQ(stats->ShieldMeleeBonus.AddOn, 5.0f);
    EXPECT_EQ(stats->ShieldPiercingBonus.AddOn, 5.0f);
    EXPECT_EQ(stats->ShieldMagicBonus.AddOn, 5.0f);
    Place(MakeBuff(5, T::SHIELD_MAGIC, C::ADDON, 2.0f));
    EXPECT_EQ(stats->ShieldMagicBonus.AddOn, 7.0f);

    // Neither the 30 nor the -4 shows up in the result: the add-on reads 1 and the percent 0. The
    // pair works as a switch, whatever the value or calculation type of the buff.
    Place(MakeBuff(6, T::ALTERNATIVE_PROJECTILE, C::PERCENT, 30.0f));
    Place(MakeBuff(7, T::ALTERNATIVE_PROJECTILE, C::ADDON, -4.0f));
    EXPECT_EQ(stats->AlternativeProjectile.AddOn, 1.0f);
    EXPECT_EQ(stats->AlternativeProjectile.Percent, 0.0f);

    // These buffs carry a value of 0, so the flags depend on the buff being active and not on its
    // size.
    Place(MakeBuff(8, T::SPIRIT_LINK, C::ADDON, 0.0f));
    Place(MakeBuff(9, T::SILENCE, C::ADDON, 0.0f));
    EXPECT_TRUE(stats->SpiritLink && stats->Silence);
    EXPECT_FALSE(stats->Invulnerability);

    // The pair itself is not limited: 40 - 190 = -150. Only the coefficient is, since 1 - 1.5 =
    // -0.5 is held at 0.
    Place(MakeBuff(10, T::SPEED, C::PERCENT, -190.0f));
    EXPECT_EQ(stats->SpeedBonus.Percent, -150.0f);
    EXPECT_EQ(stats->ActualSpeedCoef(), 0.0f) << "never a negative speed";
}

// The stats keep a sum, while the target and the striker hold a plain copy written by one buff
// after another. The two therefore differ as soon as more than one buff qualifies, and the order
// of the buffs matters for the copy.
TEST_F(CharacterStatsTest, KnockbackCopiesAreSetByTheLastQualifyingBuff) {
    Place(MakeBuff(1, T::TARGET_KNOCKBACK_PIERCING, C::PERCENT, 30.0f));
    Place(MakeBuff(2, T::TARGET_KNOCKBACK_PIERCING, C::PERCENT, 70.0f));
    Place(MakeBuff(3, T::TARGET_KNOCKBACK_PHYSICAL, C::ADDON, 40.0f));
    EXPECT_EQ(stats->TargetKnockbackBonusPiercing.Percent, 100.0f) << "the pair sums";
    EXPECT_EQ(target->KnockbackBonusPiercing(), 70.0f) << "the copy is the last one, not the sum";
    EXPECT_EQ(stats->TargetKnockbackBonusPhysical.AddOn, 40.0f);
    EXPECT_EQ(target->KnockbackBonusPhysical(), 0.0f) << "an add-on is not copied";

    // Invulnerability and a striker bonus overwrite each other in list order.
    Place(MakeBuff(4, T::INVULNERABILITY, C::ADDON, 0.0f));
    // Placed after the invulnerability buff, so its 20 replaces the 50 that invulnerability gives
    // the striker.
    BuffController* push = MakeBuff(5, T::STRIKER_KNOCKBACK_BONUS, C::PERCENT, 20.0f);
    Place(push);
    EXPECT_TRUE(stats->Invulnerability);
    EXPECT_EQ(striker->KnockbackBonus(), 20.0f);
    // Ending the buffs must also bring the copies back to 0; otherwise the units would keep a
    // knockback bonus that no buff supports any more.
    buffs->StopAllBuffs();
    EXPECT_EQ(striker->KnockbackBonus(), 0.0f);
    EXPECT_EQ(target->KnockbackBonusPiercing(), 0.0f);
    // The same two buffs in the opposite order, to show that position in the list decides and not
    // the kind or the size of the bonus.
    Place(MakeBuff(6, T::STRIKER_KNOCKBACK_BONUS, C::PERCENT, 20.0f));
    Place(MakeBuff(7, T::INVULNERABILITY, C::ADDON, 0.0f));
    EXPECT_EQ(striker->KnockbackBonus(), 50.0f) << "invulnerability, now after the striker bonus, wins";
}

TEST_F(CharacterStatsTest, BonusesFollowBuffsStartingAndEndingAndReachTheTarget) {
    // The last argument is how long the buff lasts in seconds. This one ends after 1 and the next
    // after 2, so the checks at 1.5 and 2.5 seconds see one end and then the other.
    BuffController* shield = MakeBuff(1, T::SHIELD_MELEE, C::PERCENT, 25.0f, 1.0f);
    BuffController* more = MakeBuff(2, T::INCREASED_DAMAGE, C::ADDON, 3.0f, 2.0f);
    Place(shield);
    Place(more);
    EXPECT_EQ(stats->ShieldMeleeBonus.Percent, 25.0f);
    EXPECT_EQ(target->ShieldMeleeBonus.Percent, 25.0f) << "the unit copies the result into its target";
    EXPECT_EQ(target->IncreasedDamage.AddOn, 3.0f);

    RunSeconds(1.5f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stats->ShieldMeleeBonus.Percent, 0.0f) << "re-evaluated when the first buff ended";
    EXPECT_EQ(target->ShieldMeleeBonus.Percent, 0.0f);
    EXPECT_EQ(stats->IncreasedDamage.AddOn, 3.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(target->IncreasedDamage.AddOn, 0.0f);
}

TEST_F(CharacterStatsTest, DamageAndHealthFromTheBaseAnswers) {
    EXPECT_EQ(stats->TotalHealthPoints(), 2.0f);
    EXPECT_EQ(stats->TotalDamage(), 2.0f);
    // The base is 1 + 1 = 2. Adding before multiplying gives (2 + 2) x 1.5 = 6, while the other
    // order would give 2 x 1.5 + 2 = 5, so this pair of buffs tells the two apart.
    Place(MakeBuff(1, T::DAMAGE_BONUS, C::ADDON, 2.0f));
    Place(MakeBuff(2, T::DAMAGE_BONUS, C::PERCENT, 50.0f));
    EXPECT_EQ(stats->TotalDamage(), 6.0f) << "(1 + 1 + 2) x 1.5: the add-on first";
    // The percentages sum to 50 - 300 = -250, a factor of -1.5 that would make 4 points of damage
    // into -6.
    Place(MakeBuff(3, T::DAMAGE_BONUS, C::PERCENT, -300.0f));
    EXPECT_EQ(stats->TotalDamage(), 0.0f) << "never below 0";
    Place(MakeBuff(4, T::HP, C::ADDON, 100.0f));
    EXPECT_EQ(stats->TotalHealthPoints(), 2.0f) << "no buff raises health";
}

TEST_F(CharacterStatsTest, SpeedModifierComesFromTheStatGroup) {
    const struct {
        float bonus, modifier;
    } cases[] = {{0.0f, 1.0f}, {25.0f, 1.25f}, {-100.0f, 0.0f}, {-150.0f, 0.0f}};
    // The modifier is 1 + bonus / 100 and stops at 0, so -150 gives 0 and not -0.5.
    for (const auto& c : cases) {
        CharactersStatsGroups group;
        group.SpeedBonus = c.bonus;
        // The stats keep the address of the group, not a copy, so a group has to live as long as
        // it is in use. Here each Initialize replaces the previous group before anything reads it
        // again.
        stats->Initialize(unit, &group);
        EXPECT_EQ(stats->SpeedModifier(), c.modifier) << c.bonus;
        EXPECT_EQ(stats->ActualStatGroup(), &group);
    }
    defaultGroup.SpeedBonus = 10.0f;
    stats->Initialize(unit, nullptr);
    EXPECT_EQ(stats->ActualStatGroup(), &defaultGroup) << "a missing group is the configured default";
    EXPECT_FLOAT_EQ(stats->SpeedModifier(), 1.1f);
}

TEST_F(CharacterStatsTest, AdjustSpeedKeepsMinusOneAndIgnoresAPausedUnit) {
    // An argument of -1 leaves that coefficient as it was, so only the third one changes here.
    stats->AdjustSpeed(-1.0f, -1.0f, 0.5f, -1.0f);
    EXPECT_EQ(stats->ActualSpeedCoef(), 0.5f);
    // The third coefficient is still 0.5 from the call before: 0.8 x 0.5 = 0.4, with the 7 left
    // out.
    stats->AdjustSpeed(7.0f, 0.8f, -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(stats->ActualSpeedCoef(), 0.4f) << "the base coefficient has no effect";
    // Puts both working coefficients back to 1, so the pause checks start from a known speed.
    stats->AdjustSpeed(-1.0f, 1.0f, 1.0f, -1.0f);

    // Pausing twice and resuming once leaves the unit able to change speed again.
    unit->PauseGame();
    unit->PauseGame();
    stats->AdjustSpeed(-1.0f, -1.0f, 0.5f, -1.0f);
    EXPECT_EQ(stats->ActualSpeedCoef(), 1.0f);
    unit->UnpauseGame();
    // Changes nothing by itself. It would bring out the 0.5 if the call made during the pause had
    // stored it.
    stats->AdjustSpeed(-1.0f, -1.0f, -1.0f, -1.0f);
    EXPECT_EQ(stats->ActualSpeedCoef(), 1.0f) << "the 0.5 given while paused is not remembered";
    stats->AdjustSpeed(-1.0f, -1.0f, 0.25f, -1.0f);
    EXPECT_EQ(stats->ActualSpeedCoef(), 0.25f);
}

TEST_F(CharacterStatsTest, MovingSpeedFollowsTheWalkThePushBackAndTheMenu) {
    CharacterConfig_BM config;
    config.BaseWalkSpeedGame = 4.0f;
    config.BaseWalkSpeedMenu = 2.0f;
    CharacterDefinition_BM definition;
    definition.CharacterConfig = &config;
    unit->actualDefinition = &definition;
    unit->CharacterWalk = unit->gameObject().AddComponent<CharacterWalk_BM>();
    unit->CharacterPushBack = unit->gameObject().AddComponent<CharacterPushBack_BM>();
    // Switched off at first, because an enabled push-back turns the moving speed negative.
    unit->CharacterPushBack->SetEnabled(false);
    CharactersStatsGroups fast;
    fast.SpeedBonus = 50.0f;
    stats->Initialize(unit, &fast);
    stats->AdjustSpeed(-1.0f, 0.5f, -1.0f, -1.0f);

    // In the game 4 x 1.5 from the stat group makes 6, and the 0.5 coefficient halves that to 3.
    // In the menu the base of 2 gives 3 and, pushed back, -1.5. The default speed leaves the
    // coefficient out.
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    EXPECT_EQ(stats->DefaultMovingSpeed(), 6.0f);
    EXPECT_EQ(stats->MovingSpeed(), 3.0f);
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    EXPECT_EQ(stats->DefaultMovingSpeed(), 3.0f);
    unit->CharacterPushBack->SetEnabled(true);
    EXPECT_EQ(stats->MovingSpeed(), -1.5f) << "pushed back: backwards";
    unit->CharacterPushBack->SetEnabled(false);
    // With neither the walk nor the push-back enabled the unit stands still, whatever its stats
    // say.
    unit->CharacterWalk->SetEnabled(false);
    EXPECT_EQ(stats->MovingSpeed(), 0.0f);
}

TEST_F(CharacterStatsTest, AStatRisesOnlyWithEnoughOfTheResource) {
    struct Held : IndexedItem {
        int held = 0;
        int Holding() const override { return held; }
    } gold;
    // The need grows by 5 for each level above the first: 10 + 5 x (3 - 1) = 20.
    ResourceRequirements requirement(&gold, 10, 5.0f);  // 10 at level 1, 20 at level 3
    Config_factories_BM factories;
    factories.HeroStatRequiredResource = &requirement;
    Globals_BM::Config_factories_BM = &factories;
    // One short of the 20 needed at level 3, yet plenty for the 10 at level 1. The checks fall on
    // both sides of the limit, and one more piece is enough, so holding exactly the needed amount
    // counts.
    gold.held = 19;
    EXPECT_TRUE(stats->CanHeroStatBeRaised(1.0f));
    EXPECT_FALSE(stats->CanHeroStatBeRaised(3.9f)) << "the level is the stat cut to a whole number";
    gold.held = 20;
    EXPECT_TRUE(stats->CanHeroStatBeRaised(3.9f));
    EXPECT_TRUE(stats->CanRaiseCON() && stats->CanRaiseSTR());
    // Clears the global before the local factories go out of scope, and shows that without a
    // configuration a raise is refused.
    Globals_BM::Config_factories_BM = nullptr;
    EXPECT_FALSE(stats->CanHeroStatBeRaised(1.0f));
}

}  // namespace
