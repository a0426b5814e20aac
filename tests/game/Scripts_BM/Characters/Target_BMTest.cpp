/*
 * Checks what a hit does to a target. FinalDamage turns raw damage into final damage by armour,
 * shield and spirit link, with increased damage last, while HitTarget lowers health and raises
 * either the hit or the destroy channel. The fixture collects raised events and played sounds in
 * hits, destroys and sounds, which the tests read. NewGameInit starts a level: it sets health,
 * clears bonuses and allows a resurrection again. The remaining tests cover healing, knock-back
 * and the target's state.
 */
#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "game/Scripts_BM/Characters/CombatFixture.h"

namespace {

using Target_BMTest = CombatFixture;

// The raw damage is multiplied by the armour share, then the shield's add-on is subtracted and its
// percentage taken off, then increased damage is added on and multiplied. Shield and increase each
// lift a result below 1 to 1, but only when they have a value, so 0.5 without either stays 0.5.
TEST_F(Target_BMTest, FinalDamageFollowsArmourShieldAndIncreasedDamageByDamageType) {
    struct Bonus {
        float addOn, percent;
    };
    struct Case {
        const char* what;
        DAMAGE_TYPE type;
        float raw;
        float physical, piercing, magic;  // armour shares in percent
        Bonus melee, piercingShield, magicShield, increased;
        float expected;
    };
    // The last case traced: 10 x 0.5 = 5, minus 10 is held at 1 by the shield, then (1 + 1) x 2 =
    // 4. Magic with share 80 and shield 3: 8 - 3 = 5; its melee shield of 5 is not used.
    const Case cases[] = {
        {"no armour effect, no bonus", DAMAGE_TYPE::PHYSICAL, 10, 100, 100, 100, {}, {}, {}, {}, 10},
        {"physical armour halves", DAMAGE_TYPE::PHYSICAL, 10, 50, 100, 100, {}, {}, {}, {}, 5},
        {"shield takes 4 of 5", DAMAGE_TYPE::PHYSICAL, 10, 50, 100, 100, {4, 0}, {}, {}, {}, 1},
        {"a shield larger than the hit leaves 1", DAMAGE_TYPE::PHYSICAL, 10, 50, 100, 100, {10, 0}, {}, {}, {}, 1},
        {"shield percent", DAMAGE_TYPE::PHYSICAL, 10, 100, 100, 100, {0, 30}, {}, {}, {}, 7},
        {"shield add-on then percent", DAMAGE_TYPE::PHYSICAL, 10, 100, 100, 100, {2, 50}, {}, {}, {}, 4},
        {"piercing through piercing armour 0", DAMAGE_TYPE::PIERCING, 10, 100, 0, 100, {}, {}, {}, {}, 0},
        {"piercing ignores the melee shield", DAMAGE_TYPE::PIERCING, 10, 100, 50, 100, {4, 0}, {}, {}, {}, 5},
        {"piercing shield", DAMAGE_TYPE::PIERCING, 10, 100, 50, 100, {}, {2, 0}, {}, {}, 3},
        {"magic armour and magic shield", DAMAGE_TYPE::MAGIC, 10, 100, 100, 80, {5, 0}, {}, {3, 0}, {}, 5},
        {"unknown uses physical armour and melee shield", DAMAGE_TYPE::UNKNOWN, 10, 50, 100, 100, {2, 0}, {}, {}, {}, 3},
        {"without a shield a hit stays below 1", DAMAGE_TYPE::PHYSICAL, 0.5f, 100, 100, 100, {}, {}, {}, {}, 0.5f},
        {"increased damage add-on then percent", DAMAGE_TYPE::PHYSICAL, 10, 100, 100, 100, {}, {}, {}, {2, 50}, 18},
        {"increased damage lifts a 0 to 1", DAMAGE_TYPE::PIERCING, 10, 100, 0, 100, {}, {}, {}, {0, 10}, 1},
        {"shield floor, then increased", DAMAGE_TYPE::PHYSICAL, 10, 50, 100, 100, {10, 0}, {}, {}, {1, 100}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Target_BM* target = MakeTarget(100, 100);
        ArmorType armour;
        armour.DamagePhysical = c.physical;
        armour.DamagePiercing = c.piercing;
        armour.DamageMagic = c.magic;
        armour.DamageUnknown = 0;  // never read
        target->armorType = &armour;
        // Order of arguments: invulnerable, then add-on and percent for the melee, piercing and
        // magic shields, then spirit link, then add-on and percent of increased damage.
        target->RefreshBonuses(false, c.melee.addOn, c.melee.percent, c.piercingShield.addOn, c.piercingShield.percent,
                               c.magicShield.addOn, c.magicShield.percent, false, c.increased.addOn,
                               c.increased.percent);
        EXPECT_FLOAT_EQ(target->FinalDamage(c.raw, c.type), c.expected);
    }
}

TEST_F(Target_BMTest, SpiritLinkSharesAHitOverTheOwnersActiveComradesBeforeIncreasedDamage) {
    CharactersRuntimeSet_BM comrades;
    // The comrades are reached through a chain: target, its character, the definition, the config,
    // the set. The owner itself is not added, and only the set's members count.
    CharacterConfig_BM config;
    config.ActiveComrades = &comrades;
    CharacterDefinition_BM definition;
    definition.CharacterConfig = &config;
    auto* owner = scene->CreateObject("unit")->AddComponent<Character_BM>();
    owner->actualDefinition = &definition;
    for (int i = 0; i < 4; ++i) comrades.Add(scene->CreateObject("comrade")->AddComponent<Character_BM>());

    Target_BM* target = MakeTarget(100, 100);
    target->attachedtoCharacter = owner;
    struct Case {
        bool spiritLink;
        int comrades;
        float increasedAddOn;
        float expected;
    };
    // Four comrades share 12 as 3 each. The add-on of 1 comes after sharing, giving 4; added
    // before, it would give 13 / 4 = 3.25. With no comrades nothing is divided and the full 12
    // stays.
    const Case cases[] = {{true, 4, 0, 3}, {true, 4, 1, 4}, {false, 4, 0, 12}, {true, 0, 0, 12}, {true, 1, 0, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comrades);
        // Resizing the list directly sets only the count: the last case grows it from 0 to 1 with
        // a null entry, so FinalDamage may use the size but not the members.
        comrades.Collection.resize(static_cast<std::size_t>(c.comrades));
        target->RefreshBonuses(false, 0, 0, 0, 0, 0, 0, c.spiritLink, c.increasedAddOn, 0);
        EXPECT_FLOAT_EQ(target->FinalDamage(12, DAMAGE_TYPE::PHYSICAL), c.expected);
    }
    // Without an active-comrades set the hit is not shared.
    config.ActiveComrades = nullptr;
    target->RefreshBonuses(false, 0, 0, 0, 0, 0, 0, true, 0, 0);
    EXPECT_FLOAT_EQ(target->FinalDamage(12, DAMAGE_TYPE::PHYSICAL), 12);
}

TEST_F(Target_BMTest, ATargetWithoutArmourTakesTheDefaultArmourAndKeepsIt) {
    // The target starts without armour, so FinalDamage gives it this one: 25 percent of 8 is 2.
    defaultArmour.DamagePhysical = 25;
    Target_BM* target = MakeTarget(100, 100);
    EXPECT_FLOAT_EQ(target->FinalDamage(8, DAMAGE_TYPE::PHYSICAL), 2);
    EXPECT_EQ(target->ArmorType(), &defaultArmour);
}

TEST_F(Target_BMTest, NewGameInitClearsBonusesAndStopsRegeneration) {
    Target_BM* target = MakeTarget(100, 100);
    auto* replenish = target->gameObject().AddComponent<ReplenishTargetHP_BM>();
    target->ReplenishTarget = replenish;
    replenish->SetEnabled(true);
    // Every bonus gets a value first, so that one which NewGameInit missed could show.
    target->RefreshBonuses(true, 5, 5, 5, 5, 5, 5, true, 5, 5);
    target->NewGameInit(80, 40, false);
    EXPECT_FALSE(target->Invulnerable);
    EXPECT_FALSE(target->SpiritLink);
    // A magic shield of 5 or increased damage still at work would change the 10.
    EXPECT_FLOAT_EQ(target->FinalDamage(10, DAMAGE_TYPE::MAGIC), 10);
    EXPECT_FLOAT_EQ(target->FullHealth(), 80);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 40);
    EXPECT_FALSE(replenish->enabled());
}

TEST_F(Target_BMTest, AHitLowersHealthRaisesTheHitChannelAndShowsTheRoundedNumber) {
    auto* numberTemplate = scene->CreateObject("number");
    auto* info = numberTemplate->AddComponent<HitInfo_BM>();
    info->hitInfoText = numberTemplate->AddComponent<engine::Text>();
    info->SetEnabled(false);
    HitInfoPool_BM pool;
    pool.Template = numberTemplate;
    pool.Initialize(nullptr);

    struct Case {
        float damage;
        bool numberShown;
        const char* text;
    };
    // Halves round to the even number: 2.5 shows as -2, as does 1.5, while 0.5 rounds to 0 and
    // shows neither number nor effect. Health and channel still get the exact damage.
    const Case cases[] = {{0.5f, false, ""}, {1.5f, true, "-2"}, {2.5f, true, "-2"}, {7.0f, true, "-7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // Frees the number of the case before, so that Pool[0] tells about this hit alone.
        pool.ClearPool();
        Target_BM* target = MakeTarget(50, 40);
        auto* hitEffect = target->gameObject().AddComponent<engine::ParticleEffect>();
        auto* bar = target->gameObject().AddComponent<HealthBar>();
        target->HitEffectPS = hitEffect;
        target->HealthBar = bar;
        target->HitInfoPool = &pool;
        target->NewGameInit(50, 40, false);
        hits.raises.clear();

        target->HitTarget(c.damage, nullptr);

        EXPECT_FLOAT_EQ(target->ActualHealth(), 40 - c.damage);
        ASSERT_EQ(hits.raises.size(), 1u);
        EXPECT_EQ(hits.raises[0].target, target);
        EXPECT_FLOAT_EQ(hits.raises[0].damage, c.damage);  // unrounded
        EXPECT_TRUE(destroys.raises.empty());
        EXPECT_EQ(hitEffect->IsPlaying(), c.numberShown);
        EXPECT_FLOAT_EQ(bar->actualHP, 40 - c.damage);
        EXPECT_TRUE(bar->shown);
        const bool shown = !pool.Pool[0]->Available;
        EXPECT_EQ(shown, c.numberShown);
        if (c.numberShown) {
            EXPECT_EQ(pool.Pool[0]->ObjectInPool->hitInfoText->text, c.text);
        }
    }
}

TEST_F(Target_BMTest, AHitOfZeroRaisesTheHitChannelAndChangesNothingElse) {
    Target_BM* target = MakeTarget(50, 40);
    auto* hitEffect = target->gameObject().AddComponent<engine::ParticleEffect>();
    auto* bar = target->gameObject().AddComponent<HealthBar>();
    target->HitEffectPS = hitEffect;
    target->HealthBar = bar;
    target->NewGameInit(50, 40, false);
    const float fillBefore = bar->fillTarget;

    target->HitTarget(0, nullptr);

    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_FLOAT_EQ(hits.raises[0].damage, 0);
    EXPECT_FALSE(hitEffect->IsPlaying());
    EXPECT_FALSE(bar->shown);
    EXPECT_FLOAT_EQ(bar->fillTarget, fillBefore);
}

TEST_F(Target_BMTest, AKillingHitRaisesDestroyOnceAndPlaysTheDestroyEffectAtTheTarget) {
    // The effect takes x and y from the target but its z from this offset: 3, not the target's own
    // 7.
    basic.PaticlesZoffset = 3.0f;
    auto* effectTemplate = scene->CreateObject("boom");
    effectTemplate->AddComponent<engine::ParticleEffect>();
    ParticlesPool destroyPool;
    destroyPool.Template = effectTemplate;
    destroyPool.Initialize(nullptr);

    Target_BM* target = MakeTarget(50, 10);
    target->transform().SetPosition({2, -1, 7});
    target->DestroyEffectPool = &destroyPool;
    Striker_BM* striker = MakeStriker(DAMAGE_TYPE::PHYSICAL, 0);

    // 12 against a health of 10: health stops at 0, while the channel gets the full 12. A killing
    // hit raises destroy instead of hit, not both.
    target->HitTarget(12, striker);

    EXPECT_FLOAT_EQ(target->ActualHealth(), 0);
    EXPECT_FALSE(target->IsAlive());
    ASSERT_EQ(destroys.raises.size(), 1u);
    EXPECT_EQ(destroys.raises[0].striker, striker);
    EXPECT_FLOAT_EQ(destroys.raises[0].damage, 12);
    EXPECT_TRUE(hits.raises.empty());
    ASSERT_EQ(destroyPool.Pool.size(), 1u);
    EXPECT_TRUE(destroyPool.Pool[0]->ObjectInPool->IsPlaying());
    const engine::Vec3 at = destroyPool.Pool[0]->SceneObject->transform().position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, -1);
    EXPECT_FLOAT_EQ(at.z, 3);

    // Spells and spirit-link shares go straight to HitTarget: a destroyed target must not die again.
    target->HitTarget(5, nullptr);
    EXPECT_EQ(destroys.raises.size(), 1u);
    EXPECT_TRUE(hits.raises.empty());
    EXPECT_EQ(destroyPool.Pool.size(), 1u);
}

// A killing hit on a target that may resurrect fills health to the full 30, counts one
// resurrection and is raised as an ordinary hit. A second killing hit destroys it, until
// NewGameInit allows a return again.
TEST_F(Target_BMTest, AResurrectableTargetComesBackOncePerLevel) {
    Target_BM* target = MakeTarget(30, 5, true);
    auto* effect = target->gameObject().AddComponent<engine::ParticleEffect>();
    auto* bar = target->gameObject().AddComponent<HealthBar>();
    target->ResurrectionEffect = effect;
    target->HealthBar = bar;
    target->NewGameInit(30, 5, true);

    target->HitTarget(9, nullptr);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 30);
    EXPECT_EQ(target->ResurrectionCount, 1);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(bar->fill, 1.0f);
    ASSERT_EQ(hits.raises.size(), 1u);
    EXPECT_FLOAT_EQ(hits.raises[0].damage, 9);
    EXPECT_TRUE(destroys.raises.empty());

    // Stopped by hand, so that an effect started by the second hit would be seen.
    effect->Stop();
    target->HitTarget(40, nullptr);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(destroys.raises.size(), 1u);

    // The next level arms it again.
    target->NewGameInit(30, 30, true);
    target->HitTarget(30, nullptr);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 30);
    // Still the 1 from the second hit: this third kill was undone by a resurrection.
    EXPECT_EQ(destroys.raises.size(), 1u);
}

// A random draw must be above HitSoundProbab for the sound to play, so a larger value makes it
// rarer. Values outside 0 to 1 take chance out of the test.
TEST_F(Target_BMTest, TheHitSoundPlaysOnlyWhenTheDrawBeatsItsProbability) {
    engine::AudioClip clip;
    Target_BM* target = MakeTarget(100, 100);
    target->HitSound = &clip;
    target->HitSoundProbab = 2.0f;  // no draw in [0, 1] is above it
    target->HitTarget(1, nullptr);
    EXPECT_TRUE(sounds.empty());
    target->HitSoundProbab = -1.0f;  // every draw is above it
    target->HitTarget(1, nullptr);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], &clip);
}

TEST_F(Target_BMTest, HealCapsAtFullHealthAndIgnoresNothingToHeal) {
    engine::AudioClip clip;
    Target_BM* target = MakeTarget(50, 20);
    auto* effect = target->gameObject().AddComponent<engine::ParticleEffect>();
    target->HealEffectPS = effect;
    target->HealSound = &clip;

    // The two flags ask for effect and sound; amounts of 0 or less do nothing at all, even with
    // both set.
    target->Heal(0, true, true);
    target->Heal(-3, true, true);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 20);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(sounds.empty());

    target->Heal(100, true, true);
    EXPECT_FLOAT_EQ(target->ActualHealth(), 50);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(sounds.size(), 1u);

    // Stopped so that a new start would be noticed. A full target gains nothing, so it gets
    // neither effect nor sound.
    effect->Stop();
    target->Heal(5, true, true);  // already full
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(Target_BMTest, OnlyABonusOfExactlyOneHundredProtectsFromKnockBack) {
    struct Case {
        bool canBePushed;
        float physical, piercing;
        DAMAGE_TYPE type;
        bool expected;
    };
    // The physical bonus covers PHYSICAL only and the piercing bonus PIERCING only; MAGIC and
    // UNKNOWN go past both, even at 100. The test is for equality, so 150 does not protect.
    // CanBePushedBack at false decides alone.
    const Case cases[] = {
        {true, 100, 0, DAMAGE_TYPE::PHYSICAL, false}, {true, 100, 0, DAMAGE_TYPE::MAGIC, true},
        {true, 150, 0, DAMAGE_TYPE::PHYSICAL, true},  {true, 0, 100, DAMAGE_TYPE::PIERCING, false},
        {true, 0, 100, DAMAGE_TYPE::PHYSICAL, true},  {true, 100, 100, DAMAGE_TYPE::UNKNOWN, true},
        {false, 0, 0, DAMAGE_TYPE::MAGIC, false},
    };
    Target_BM* target = MakeTarget(10, 10);
    Striker_BM* striker = MakeStriker(DAMAGE_TYPE::PHYSICAL, 1);
    for (const auto& c : cases) {
        target->CanBePushedBack = c.canBePushed;
        target->knockbackBonusPhysical = c.physical;
        target->knockbackBonusPiercing = c.piercing;
        striker->DamageType = c.type;
        EXPECT_EQ(target->CanBeKnockedBack(*striker), c.expected)
            << c.physical << " " << c.piercing << " type " << static_cast<int>(c.type);
    }
}

TEST_F(Target_BMTest, StateSwitchesTheShapeAndHidesTheBar) {
    Target_BM* target = MakeTarget(10, 5);
    auto* bar = target->gameObject().AddComponent<HealthBar>();
    target->HealthBar = bar;
    bar->RefreshStats(10, 5);
    // Shown first, so that hiding it can be seen.
    bar->Show();
    target->SetState(TARGET_STATE::INACTIVE);
    EXPECT_FALSE(target->IsAlive());
    EXPECT_FALSE(bar->shown);
    target->SetState(TARGET_STATE::ACTIVE);
    EXPECT_TRUE(target->IsAlive());
    EXPECT_FALSE(bar->shown);  // the bar waits for the first hit
}

}  // namespace
