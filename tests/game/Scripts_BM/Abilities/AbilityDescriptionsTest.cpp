// The descriptions of the throwing, purging and shooting kinds, filled from the ability and
// from the spell its projectile releases.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Abilities/AbilityController_purge_wave.h"
#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"
#include "Scripts_BM/Abilities/AbilityController_throw_object.h"
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "game/Scripts_BM/Abilities/AbilityFixture.h"

namespace {

class AbilityDescriptionsTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Desc", "[{0}] [{1}] [{2}]");
    }
    // The ability's pool releases `spell` where its projectile lands.
    void Releases(AbilityController_BM& ability, SpellController* spell) {
        ability.AbilityProjectilePool = RecordingPool();
        ability.AbilityProjectilePool->Template->GetComponent<ProjectileController>()->SpellOnFinish = spell;
    }
    // A throwing ability of the type at the saved level, its projectile releasing `spell`.
    AbilityController_throw_object* Thrower(int index, int level, AbilityController_throw_object::DescriptionTypes type,
                                            SpellController* spell) {
        auto* ability = MakeAbility<AbilityController_throw_object>(index, level);
        ability->DescriptionType = type;
        ability->LocalisedDescription = "Desc";
        Releases(*ability, spell);
        return ability;
    }
    static std::string Abs1(float v) { return Helpers::NumberToString(std::fabs(v), 1); }
};

TEST_F(AbilityDescriptionsTest, EachKindFillsItsNumbers) {
    auto* healing = MakeSpell<SpellController_Vapors_of_vitality>(1, 3.0f, 12.0f);
    healing->DegradeCoef = 0.8f;
    auto* cloud = MakeSpell<SpellController_acid_arrow_cloud>(2, 4.0f, 7.0f);
    BuffController* poison = MakeBuff(1, true);
    poison->BasePercentValue = -6.4f;
    poison->PercentGainPerLevel = -1.25f;
    cloud->Buffs = {poison};

    using Type = AbilityController_throw_object::DescriptionTypes;
    auto* flask = Thrower(1, 2, Type::HEAL_FLASK, healing);
    EXPECT_EQ(flask->GetDescription(), "[" + healing->ActualValueDesc(2) + "] [20.0] [{2}]") << "1 - 0.8, in percent";

    auto* acid = Thrower(2, 3, Type::POISON_FLASK, cloud);
    EXPECT_EQ(acid->GetDescription(),
              "[" + cloud->ActualValueDesc(3) + "] [" + Abs1(poison->ActualValueDefault(3)) + "] [{2}]");

    auto* arrows = MakeAbility<AbilityController_shoot_projectile>(3, 1);
    arrows->LocalisedDescription = "Desc";
    Releases(*arrows, cloud);
    EXPECT_EQ(arrows->GetDescription(), "[" + arrows->ActualValueDesc(1) + "] [" +
                                            Helpers::NumberToString(std::fabs(poison->ActualValueDefault(1)), 0) +
                                            "] [{2}]")
        << "the cloud's buff without decimals";

    auto* purge = MakeAbility<AbilityController_purge_wave>(4, 2);
    purge->LocalisedDescription = "Desc";
    Releases(*purge, cloud);
    EXPECT_EQ(purge->GetDescription(), "[" + cloud->ActualValueDesc(2) + "] [4.0] [{2}]") << "value, then duration";

    // A type whose spell is missing, or of another kind, shows the text alone.
    EXPECT_EQ(Thrower(5, 1, Type::HEAL_FLASK, cloud)->GetDescription(), "[{0}] [{1}] [{2}]");
}

}  // namespace
