// The descriptions of the throwing, purging and shooting kinds, filled from the ability and
// from the spell its projectile releases.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Abilities/AbilityController_cast_spell.h"
#include "Scripts_BM/Abilities/AbilityController_purge_wave.h"
#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"
#include "Scripts_BM/Abilities/AbilityController_throw_object.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_Armor_Powerup.h"
#include "Scripts_BM/Spells/SpellController_Purge_Wave.h"
#include "Scripts_BM/Spells/SpellController_Spirit_link.h"
#include "Scripts_BM/Spells/SpellController_Vampiric_touch_heal.h"
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"
#include "Scripts_BM/Spells/SpellController_Weapons_Powerup.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "Scripts_BM/Spells/SpellController_firestorm.h"
#include "Scripts_BM/Spells/SpellController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_shield.h"
#include "Scripts_BM/Spells/SpellController_shield_and_healing.h"
#include "Scripts_BM/Spells/SpellController_spectral_arrows.h"
#include "Scripts_BM/Spells/SpellController_throw_projectile.h"
#include "game/Scripts_BM/Abilities/AbilityFixture.h"

namespace {

// Checks that an ability's description is filled with the right numbers in the right order. The
// localised text is a row of numbered slots, and a slot that gets no number stays in the result as
// it was, so a missing or surplus number shows up in the comparison. Throwing, purging and
// shooting abilities find their spell through the template of their projectile pool, while the
// casting kind reads the spell assigned to it. Expected texts are mostly built from the same value
// methods at the ability's saved level, so they test the choice, sign, decimals and order of the
// numbers more than the formulas behind them.
class AbilityDescriptionsTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // Three slots are more than the kinds in the first test fill, so the untouched {2} at the
        // end is part of what they expect.
        LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Desc", "[{0}] [{1}] [{2}]");
    }
    // The ability's pool releases `spell` where its projectile lands.
    void Releases(AbilityController_BM& ability, SpellController* spell) {
        ability.AbilityProjectilePool = RecordingPool();
        // The spell is set on the pool's template, which is where the description looks it up. No
        // projectile has to be fired for that.
        ability.AbilityProjectilePool->Template->GetComponent<ProjectileController>()->SpellOnFinish = spell;
    }
    // A throwing ability of the type at the saved level, its projectile releasing `spell`.
    AbilityController_throw_object* Thrower(int index, int level, AbilityController_throw_object::DescriptionTypes type,
                                            SpellController* spell) {
        // The level is stored in the saved record, and the description takes it from there, since
        // it receives no level itself.
        auto* ability = MakeAbility<AbilityController_throw_object>(index, level);
        ability->DescriptionType = type;
        ability->LocalisedDescription = "Desc";
        Releases(*ability, spell);
        return ability;
    }
    // For descriptions that give only the size of an effect: -30 becomes 30.0, because the wording
    // already says that something is reduced.
    static std::string Abs1(float v) { return Helpers::NumberToString(std::fabs(v), 1); }
};

TEST_F(AbilityDescriptionsTest, EachKindFillsItsNumbers) {
    auto* healing = MakeSpell<SpellController_Vapors_of_vitality>(1, 3.0f, 12.0f);
    healing->DegradeCoef = 0.8f;
    auto* cloud = MakeSpell<SpellController_acid_arrow_cloud>(2, 4.0f, 7.0f);
    BuffController* poison = MakeBuff(1, true);
    // Negative and with a fraction, so that a sign left in the text or a wrong number of decimals
    // changes the result.
    poison->BasePercentValue = -6.4f;
    poison->PercentGainPerLevel = -1.25f;
    cloud->Buffs = {poison};

    using Type = AbilityController_throw_object::DescriptionTypes;
    // Only the first number is the spell's own value. The second is the share lost at each step,
    // (1 - 0.8) x 100 = 20.0.
    auto* flask = Thrower(1, 2, Type::HEAL_FLASK, healing);
    EXPECT_EQ(flask->GetDescription(), "[" + healing->ActualValueDesc(2) + "] [20.0] [{2}]") << "1 - 0.8, in percent";

    // The flask shows the cloud's value and then the size of the buff the cloud carries, both at
    // saved level 3.
    auto* acid = Thrower(2, 3, Type::POISON_FLASK, cloud);
    EXPECT_EQ(acid->GetDescription(),
              "[" + cloud->ActualValueDesc(3) + "] [" + Abs1(poison->ActualValueDefault(3)) + "] [{2}]");

    auto* arrows = MakeAbility<AbilityController_shoot_projectile>(3, 1);
    arrows->LocalisedDescription = "Desc";
    Releases(*arrows, cloud);
    // The first number is the ability's own value and not the cloud's. Only the buff comes from
    // the released spell.
    EXPECT_EQ(arrows->GetDescription(), "[" + arrows->ActualValueDesc(1) + "] [" +
                                            Helpers::NumberToString(std::fabs(poison->ActualValueDefault(1)), 0) +
                                            "] [{2}]")
        << "the cloud's buff without decimals";

    auto* purge = MakeAbility<AbilityController_purge_wave>(4, 2);
    purge->LocalisedDescription = "Desc";
    Releases(*purge, cloud);
    // The duration is the 4 seconds the cloud was made with. The cloud's buff plays no part in
    // this text.
    EXPECT_EQ(purge->GetDescription(), "[" + cloud->ActualValueDesc(2) + "] [4.0] [{2}]") << "value, then duration";

    // A type whose spell is missing, or of another kind, shows the text alone.
    EXPECT_EQ(Thrower(5, 1, Type::HEAL_FLASK, cloud)->GetDescription(), "[{0}] [{1}] [{2}]");
}

TEST_F(AbilityDescriptionsTest, EachCastSpellTypeFillsItsSpellsNumbers) {
    // A second text with four slots, because the veil fills four and the three-slot text could not
    // show the last one.
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Desc4", "[{0}] [{1}] [{2}] [{3}]");
    const int level = 3;
    // One running number serves buffs and spells alike, so no two of them share an index. The
    // helpers below capture it by reference for that reason.
    int next = 10;
    // Negative buff values tell a signed number from its size; the gain makes the level count.
    auto buff = [&](float value) {
        auto* b = MakeBuff(++next);
        b->BasePercentValue = value;
        b->PercentGainPerLevel = -0.5f;
        return b;
    };
    auto heal = [&](float value, float duration) {
        auto* b = MakeBuff<BuffController_heal_over_time>(++next, false, duration);
        b->BasePercentValue = value;
        // The gain makes the duration depend on the level, so a description that printed the base
        // duration would not match.
        b->DurationGainPerLevel = 1.5f;
        return b;
    };
    // Two ways to print the same buff value: this one keeps the sign, the next drops it. Each case
    // below picks the one its description type uses, and the negative values make a mix-up
    // visible.
    auto signedValue = [&](const BuffController* b) { return Helpers::NumberToString(b->ActualValueDefault(level), 1); };
    auto size = [&](const BuffController* b) { return Abs1(b->ActualValueDefault(level)); };

    auto* armor = MakeSpell<SpellController_Armor_Powerup>(++next, 5.0f, 14.0f);
    armor->BuffShield = buff(-12.0f);
    armor->BuffShieldDebuffs = buff(-3.0f);
    auto* rejuvenation = MakeSpell<SpellController_heal_over_time>(++next, 5.0f, 9.0f);
    rejuvenation->BuffHealOverTime = heal(4.0f, 6.0f);
    auto* meteors = MakeSpell<SpellController_firestorm>(++next, 2.0f, 40.0f);
    auto* touch = MakeSpell<SpellController_Vampiric_touch_heal>(++next, 2.0f);
    touch->HealOnHitBuff = buff(25.0f);
    touch->VampiricTouchBuff = buff(-8.0f);
    // The cast spell only throws a flask, and the buffs belong to the spell released where the
    // flask lands. The description has to follow the pool's template to reach them, just as the
    // throwing abilities do.
    auto* vampire = MakeSpell<SpellController_throw_projectile>(++next, 2.0f);
    vampire->ThrowFlaskPool = RecordingPool();
    vampire->ThrowFlaskPool->Template->GetComponent<ProjectileController>()->SpellOnFinish = touch;
    auto* enchantment = MakeSpell<SpellController_Weapons_Powerup>(++next, 5.0f);
    enchantment->BuffWeaponsPowerup = buff(-20.0f);
    enchantment->BuffShieldMelee = buff(7.0f);
    auto* lanceguard = MakeSpell<SpellController_shield>(++next, 5.0f);
    lanceguard->BuffShieldPiercing = buff(-30.0f);
    lanceguard->BuffShieldMelee = buff(-15.0f);
    // This shield has a single buff set, and its text has a single number, so three slots must
    // stay unfilled.
    auto* link = MakeSpell<SpellController_Spirit_link>(++next, 5.0f);
    link->BuffShieldPiercing = buff(-11.0f);
    // The cast version shows the value alone. The purging ability in the test above adds the
    // duration.
    auto* purge = MakeSpell<SpellController_Purge_Wave>(++next, 1.0f, 60.0f);
    auto* veil = MakeSpell<SpellController_shield_and_healing>(++next, 5.0f);
    veil->BuffShieldMagic = buff(-40.0f);
    veil->BuffShieldPiercing = buff(-10.0f);
    veil->BuffShieldMelee = buff(-5.0f);
    // The healing value is negative only to show that the veil prints its size. The rejuvenation's
    // healing keeps its sign.
    veil->BuffHealOverTime = heal(-2.0f, 3.0f);
    auto* spectral = MakeSpell<SpellController_spectral_arrows>(++next, 5.0f);
    spectral->BuffShieldPiercing = buff(-9.0f);
    spectral->BuffShieldMelee = buff(-4.0f);
    spectral->BuffDMGMalus = buff(-35.0f);

    using T = AbilityController_cast_spell::DescriptionTypes;
    // The numbers stand in slot order, and a short list means that the remaining slots stay as
    // they are. An empty list therefore expects the untouched text.
    const struct {
        T type;
        SpellController* spell;
        std::vector<std::string> numbers;
    } cases[] = {
        {T::FROST_ARMOR, armor,
         {signedValue(armor->BuffShield), signedValue(armor->BuffShieldDebuffs), armor->ActualValueDesc(level)}},
        {T::RUNIC_REJUVENATION, rejuvenation,
         {rejuvenation->ActualValueDesc(level), signedValue(rejuvenation->BuffHealOverTime), "9.0"}},  // 6 + 2 x 1.5
        {T::METEORITE_RAIN, meteors, {"4", meteors->ActualValueDesc(level)}},  // 3 + round(2 x 0.5)
        {T::VAMPIRIC_TOUCH, vampire, {signedValue(touch->HealOnHitBuff), signedValue(touch->VampiricTouchBuff)}},
        {T::ARCANE_ENCHANTMENT, enchantment,
         {signedValue(enchantment->BuffWeaponsPowerup), signedValue(enchantment->BuffShieldMelee)}},
        {T::LANCEGUARD_MASTERY, lanceguard, {size(lanceguard->BuffShieldPiercing), size(lanceguard->BuffShieldMelee)}},
        {T::SPIRIT_LINK, link, {size(link->BuffShieldPiercing)}},
        {T::PURGE_WAVE, purge, {purge->ActualValueDesc(level)}},
        {T::SPELLGUARD_VEIL, veil,
         {size(veil->BuffShieldMagic), size(veil->BuffShieldPiercing), size(veil->BuffShieldMelee),
          size(veil->BuffHealOverTime)}},
        {T::SPECTRAL_ARROWS, spectral,
         {size(spectral->BuffShieldPiercing), size(spectral->BuffShieldMelee), size(spectral->BuffDMGMalus)}},
        // A spell of another kind than the type expects leaves the text as it is; the veil and
        // the arrows are shields too, yet they are not the plain shield the mastery reads.
        {T::FROST_ARMOR, rejuvenation, {}},
        {T::LANCEGUARD_MASTERY, veil, {}},
        {T::VAMPIRIC_TOUCH, meteors, {}},
        {T::SPELLGUARD_VEIL, nullptr, {}},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Keeps the index between 1 and 10, where the level comes from the saved record: case 1
        // gets index 2, case 10 gets 1 and case 11 gets 2 again. An index of 0 would act at level
        // 1 and ignore the level under test.
        auto* ability = MakeAbility<AbilityController_cast_spell>(++index % 10 + 1, level);
        ability->DescriptionType = c.type;
        ability->AbilitySpell = c.spell;
        ability->LocalisedDescription = "Desc4";
        std::string expected;
        // Rebuilds the whole text slot by slot. For the meteors this gives 4, then the spell's
        // value, then {2} and {3} left standing.
        for (std::size_t i = 0; i < 4; ++i)
            expected += (i ? " [" : "[") + (i < c.numbers.size() ? c.numbers[i] : "{" + std::to_string(i) + "}") + "]";
        // The case number is printed as well, because several types appear twice: once with the
        // matching spell and once with a wrong or missing one.
        EXPECT_EQ(ability->GetDescription(), expected) << "type " << static_cast<int>(c.type) << ", case " << index;
    }
}

}  // namespace
