// The ability base, the manager, the unit's ability holder and the six ability kinds.

#include <gtest/gtest.h>

#include "Scripts_BM/Abilities/AbilityController_cast_spell.h"
#include "Scripts_BM/Abilities/AbilityController_charge.h"
#include "Scripts_BM/Abilities/AbilityController_purge_wave.h"
#include "Scripts_BM/Abilities/AbilityController_rage.h"
#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"
#include "Scripts_BM/Abilities/AbilityController_throw_object.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Characters/Attached/BossAI_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "game/Scripts_BM/Abilities/AbilityFixture.h"

namespace {

// Drives the ability kinds from the saved record to their visible effects: level and charges,
// upgrade answers, values, and what firing does to units, buttons and projectiles. A firing test
// gives a unit an ability, fires it through that unit and, where the effect waits for an
// animation, calls the release hook by hand before checking the recorded spells or shots. The
// manager hands out one copy per ability index, so two units firing the same index work on the
// same object. That copy remembers its last firer, which several tests provoke on purpose.
class AbilitiesTest : public AbilityFixture {};

TEST_F(AbilitiesTest, LevelAndChargesComeFromTheRecordOnlyForIndicesWithSavedProgress) {
    struct Case {
        int index, savedLevel, savedCharges, level, charges;
        bool unlocked;
        int levelAfter, chargesAfter;  // after one upgrade and one more charge
    };
    // Two charges are the base and the saved ones are added: 2 + 5 gives 7 for index 2, and 2 + 1
    // gives 3 for index 3. Upgrading from level 0 is what unlocks, so index 2 ends at level 1.
    const Case cases[] = {
        {0, 0, 0, 1, 2, true, 1, 2},     // no saved progress: always level 1, nothing kept
        {1000, 0, 0, 1, 2, true, 1, 2},  // the same above 999
        {2, 0, 5, 0, 7, false, 1, 8},    // locked, but extra charges still count
        {3, 4, 1, 4, 3, true, 5, 4},
    };
    for (const Case& c : cases) {
        auto* ability = MakeAbility<AbilityController_rage>(c.index, c.savedLevel);
        // The record keeps index 1 in slot 0. Index 0 would turn into a huge unsigned slot and
        // 1000 lies past the saved range, so neither may be written.
        if (c.index >= 1 && c.index <= 999) stats->AbilityCharges[static_cast<std::size_t>(c.index - 1)] = c.savedCharges;
        EXPECT_EQ(ability->Level(), c.level) << c.index;
        EXPECT_EQ(ability->Charges(), c.charges) << c.index;
        EXPECT_EQ(ability->Unlocked(), c.unlocked) << c.index;
        // Both calls also run for the indices without saved progress, where they must leave level
        // and charges as they were.
        ability->Upgrade();
        ability->IncreaseCharges();
        EXPECT_EQ(ability->Level(), c.levelAfter) << c.index;
        EXPECT_EQ(ability->Charges(), c.chargesAfter) << c.index;
    }
}

TEST_F(AbilitiesTest, UpgradeChecksAnswerByLevelAndStopAtTheMaximum) {
    // Level 10 is the maximum, so both checks must refuse and report through their output
    // arguments that the upgrade display is to be hidden.
    auto* ability = MakeAbility<AbilityController_rage>(4, 10);
    bool hide = false;
    EXPECT_FALSE(ability->CanBeInstantlyUpgraded(hide));
    EXPECT_TRUE(hide);
    std::string message;
    bool hideBlueprints = false;
    EXPECT_FALSE(ability->xCanBeUpgraded(message, hideBlueprints, hide));
    EXPECT_EQ(message, "Maxxed");
    EXPECT_TRUE(hideBlueprints);

    ability->Upgradable = false;
    // The level drops below the maximum, so that only the cleared flag can explain the next
    // refusal. Slot 3 belongs to index 4.
    stats->AbilityLevels[3] = 1;
    EXPECT_FALSE(ability->xCanBeUpgraded(message, hideBlueprints, hide));
    EXPECT_EQ(message, "Not_available");
    EXPECT_TRUE(hide);

    // No requirements at all: a level-0 ability below the maximum can be upgraded at once.
    ability->Upgradable = true;
    stats->AbilityLevels[3] = 0;
    EXPECT_TRUE(ability->CanBeInstantlyUpgraded(hide));
    // The flag still held true from the check before, so this shows that the call writes it back
    // to false instead of only ever setting it.
    EXPECT_FALSE(hide);
    // The same state gets a different answer here: the instant upgrade is allowed, while this
    // check refuses because the ability has no resources listed to pay with.
    EXPECT_FALSE(ability->xCanBeUpgraded(message, hideBlueprints, hide));
    EXPECT_EQ(message, "No_resources_defined");
}

TEST_F(AbilitiesTest, ValueByLevelAndItsText) {
    auto* ability = MakeAbility<AbilityController_throw_object>(0);
    ability->BaseValue = 30.0f;
    ability->GainPerLevel = 5.0f;
    // Level 1 is the base alone and each further level adds the gain: 30 + 2 x 5 = 40 at level 3.
    EXPECT_FLOAT_EQ(ability->ActualValue(3), 40.0f);
    EXPECT_EQ(ability->ActualValueDesc(3), "40.0%");
    ability->CalculationType = BUFF_CALCULATION_TYPE::ADDON;
    // At level 1 no gain is added, so the raw value is -10 and the lower bound has to lift it.
    ability->BaseValue = -10.0f;
    EXPECT_FLOAT_EQ(ability->ActualValue(1), 1.0f);  // an addon never falls below 1
    EXPECT_EQ(ability->ActualValueDesc(1), "1.0 pts");
}

TEST_F(AbilitiesTest, OneCopyPerIndexIsSharedByEveryFirer) {
    auto* first = MakeAbility<AbilityController_rage>(4, 1);
    // A separate object with the same index. The manager must match on the index and not on the
    // object, or the second lookup would add another copy.
    auto* sameIndex = MakeAbility<AbilityController_rage>(4, 1);
    AbilityController_BM* copy = manager->GetAbilityInstance(first);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(manager->GetAbilityInstance(sameIndex), copy);
    EXPECT_EQ(manager->AbilityInstances.size(), 1u);
    EXPECT_EQ(manager->GetAbilityInstance(nullptr), nullptr);
}

TEST_F(AbilitiesTest, EquippingAnArtefactGivesItsAbilityAndMarksItsChargeBlueprint) {
    auto* ability = MakeAbility<AbilityController_rage>(4, 1);
    ability->Resurrection = true;  // a passive one gets its copy at once
    // The hero starts without an ability, so whatever it holds later can only have come from the
    // artefact.
    Character_BM* hero = Fighter(heroes, 0.0f, nullptr);
    auto& r = engine::AssetRegistry::Instance();
    auto* artefact = r.Create<Artefact>("TestArtefact");
    artefact->Ability = ability;
    artefact->ChargeBlueprint = r.Create<Blueprint>("TestArtefactCharge");
    hero->EquipArtefact(artefact);
    // The hero holds the ability object itself. The manager's copy is a different object, made for
    // firing.
    EXPECT_EQ(hero->CharacterAbilities->ActualAbility(), ability);
    EXPECT_EQ(artefact->ChargeBlueprint->BelongsToHero(), hero);
    // Nothing has been fired yet, so this one copy was made by equipping the passive ability.
    EXPECT_EQ(manager->AbilityInstances.size(), 1u);
    // Taking the artefact off clears the hero's ability but leaves the manager's copy in place,
    // which is why the count stays at one below.
    hero->EquipArtefact(nullptr);
    EXPECT_EQ(hero->CharacterAbilities->ActualAbility(), nullptr);
    hero->FireActiveAbility();  // no ability: nothing happens
    EXPECT_EQ(manager->AbilityInstances.size(), 1u);
}

TEST_F(AbilitiesTest, FindingAnArtefactUnlocksItsAbilityOnce) {
    auto* ability = MakeAbility<AbilityController_rage>(4, 0);
    // Level 0 means not found yet. The list has to be filled before the unlock, which looks the
    // artefact up by its index.
    stats->ArtefactLevels.assign(3, 0);
    auto* artefact = engine::AssetRegistry::Instance().Create<Artefact>("FoundArtefact");
    artefact->Index = 2;
    artefact->Ability = ability;
    artefact->Unlock(false);
    // The ability was saved at level 0, so the first find raises it to 1. A second raise would
    // show as 2 after the repeated call.
    EXPECT_EQ(ability->Level(), 1);
    artefact->Unlock(false);  // found already: nothing more
    EXPECT_EQ(ability->Level(), 1);
}

// The copy is shared: an enemy firing a hero's ability acts at its own level, never at the
// level the player saved for that ability.
TEST_F(AbilitiesTest, ACastSpellAbilityCastsAtTheFirersLevel) {
    auto* spell = MakeSpell<RecordingSpell>(1, 5.0f);
    auto* ability = MakeAbility<AbilityController_cast_spell>(3, 3);
    ability->AbilitySpell = spell;
    ability->Instant = true;
    Character_BM* hero = Fighter(heroes, 0.0f, ability);
    // The enemy owns no ability. It is handed the hero's one together with its own level.
    Character_BM* enemy = Fighter(enemies, 6.0f, nullptr);

    hero->FireActiveAbility();
    // The saved level is 3 and the level passed is 1. If the shared copy read the record, the
    // second entry below would be 3 as well.
    enemy->FireAbility(ability, 1);
    ASSERT_EQ(startedLevels.size(), 2u);
    EXPECT_EQ(startedLevels[0], 3);
    EXPECT_EQ(startedLevels[1], 1);
    // An instant cast is released at once: the hero's button counts down, and was set not ready.
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 1);
    EXPECT_FALSE(Button(hero)->Ready());
    // Both shots went through the same copy, so its firer is now the later one. Code that runs
    // after firing can't rely on this field to find an earlier shooter.
    EXPECT_EQ(manager->AbilityInstances.front()->FiredByCharacter, enemy);
}

TEST_F(AbilitiesTest, ANonInstantCastWaitsForTheCastingClip) {
    auto* spell = MakeSpell<RecordingSpell>(1, 5.0f);
    auto* ability = MakeAbility<AbilityController_cast_spell>(3, 2);
    ability->AbilitySpell = spell;
    Character_BM* hero = Fighter(heroes, 0.0f, ability);
    // Firing only puts the hero into the casting state. The spell and the button's countdown both
    // wait for the release, so an empty list and a zero count are right until then.
    hero->FireActiveAbility();
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Casting);
    EXPECT_TRUE(startedLevels.empty());
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 0);
    hero->OnCastSpell();  // the clip's release point
    ASSERT_EQ(startedLevels.size(), 1u);
    EXPECT_EQ(startedLevels[0], 2);
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 1);
}

TEST_F(AbilitiesTest, AChargeBuffsTheUnitAndSendsItCharging) {
    auto* ability = MakeAbility<AbilityController_charge>(1, 2);
    ability->Buff_strength = MakeBuff(51);
    ability->Buff_shield = MakeBuff(52);
    Character_BM* hero = Fighter(heroes, 0.0f, ability);
    // A charge has no release point: state, special attack, both buffs and the countdown are all
    // in place as soon as this call returns.
    hero->FireActiveAbility();
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Charge);
    EXPECT_EQ(hero->ActualSpecialAttack(), SPECIAL_ATTACK_TYPES::CHARGE);
    EXPECT_TRUE(HasBuff(hero, 51));
    EXPECT_TRUE(HasBuff(hero, 52));
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 1);
}

TEST_F(AbilitiesTest, APurgeWaveClearsEveryActiveHeroOfItsDebuffsAndThrows) {
    auto* ability = MakeAbility<AbilityController_purge_wave>(5, 1);
    // The wave purges the units in this set. The enemy is not in it and keeps its debuff.
    ability->ActivePlayers = heroes;
    ability->AbilityProjectilePool = RecordingPool();
    Character_BM* hero = Fighter(heroes, 0.0f, ability);
    Character_BM* friendHero = Hero(2.0f);
    Character_BM* enemy = Enemy(8.0f);
    BuffController* curse = MakeBuff(61, true);
    BuffController* blessing = MakeBuff(62, false);
    // Both sides get the same debuff, so its fate depends only on whether the unit is among the
    // active heroes.
    for (Character_BM* unit : {friendHero, enemy}) unit->PlaceBuffOnCharacter(curse, 1);
    friendHero->PlaceBuffOnCharacter(blessing, 1);

    // The purge happens at once on firing, while the projectile and the countdown wait for the
    // throw's release point.
    hero->FireActiveAbility();
    EXPECT_FALSE(HasBuff(friendHero, 61));
    EXPECT_TRUE(HasBuff(friendHero, 62));  // only debuffs go
    EXPECT_TRUE(HasBuff(enemy, 61));       // only heroes are purged
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Throwing);
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 0);
    hero->OnThrowProjectile();  // the clip's release point
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(Button(hero)->CountdownsStarted(), 1);
}

TEST_F(AbilitiesTest, RageStartsItsOwnCountdownAndAVolleyStartsNone) {
    // Rage counts down from the moment of firing. The volley further down starts no countdown even
    // after its release, so its button has to come back another way.
    auto* rage = MakeAbility<AbilityController_rage>(4, 1);
    rage->BuffSpeed = MakeBuff(71);
    rage->BuffShieldMagical = MakeBuff(72);
    Character_BM* berserker = Fighter(heroes, 0.0f, rage);
    berserker->FireActiveAbility();
    EXPECT_TRUE(HasBuff(berserker, 71));
    EXPECT_TRUE(HasBuff(berserker, 72));
    EXPECT_EQ(Button(berserker)->CountdownsStarted(), 1);

    // Another index than the rage, so the manager makes a second copy instead of returning the
    // rage's.
    auto* volley = MakeAbility<AbilityController_shoot_projectile>(2, 1);
    volley->AbilityProjectilePool = RecordingPool();
    Character_BM* archer = Fighter(heroes, 0.0f, volley);
    archer->FireActiveAbility();
    archer->OnFireProjectile();
    EXPECT_EQ(Button(archer)->CountdownsStarted(), 0);
    EXPECT_FALSE(Button(archer)->Ready());
    // Its button comes back when the archer walks again.
    archer->MoveTo(5.0f, 0.0f, 0.0f, false, false, false);
    EXPECT_TRUE(Button(archer)->Ready());
}

TEST_F(AbilitiesTest, AVolleyAimsAheadAtItsSpacingAndNoneWithoutShots) {
    struct Case {
        int shots;
        std::vector<float> targetsX;
    };
    // The first target lies 8 ahead of the shooter and each further one 2 beyond it. From x = 3
    // that gives 11, 13 and 15.
    const Case cases[] = {{3, {11.0f, 13.0f, 15.0f}}, {0, {}}, {1, {11.0f}}};
    for (const Case& c : cases) {
        shots.clear();
        auto* volley = MakeAbility<AbilityController_shoot_projectile>(2, 1);
        volley->NumberOfShots = c.shots;
        volley->AbilityProjectilePool = RecordingPool();
        // Each case reuses index 2. Without clearing, the manager would return the previous case's
        // copy with its old number of shots.
        manager->AbilityInstances.clear();
        Character_BM* archer = Fighter(heroes, 3.0f, volley);
        archer->FireActiveAbility();
        archer->OnFireProjectile();
        // The sizes must agree before the loop, which indexes the expected targets by the number
        // of recorded shots.
        ASSERT_EQ(shots.size(), c.targetsX.size()) << c.shots;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_FLOAT_EQ(shots[i].to.x, c.targetsX[i]);
            // A shot starts one unit above the height it aims at, so it flies slightly downwards.
            EXPECT_FLOAT_EQ(shots[i].from.y, shots[i].to.y + 1.0f);
        }
    }
}

// The volley leaves at the attack's release point; by then another unit may have fired the
// same shared copy. Each volley still leaves from its own shooter.
TEST_F(AbilitiesTest, AVolleyLeavesFromItsOwnShooterWhenTheCopyWasFiredAgainMeanwhile) {
    auto* volley = MakeAbility<AbilityController_shoot_projectile>(2, 1);
    volley->NumberOfShots = 1;
    volley->AbilityProjectilePool = RecordingPool();
    Character_BM* archer = Fighter(heroes, 0.0f, volley);
    Character_BM* goblin = Fighter(enemies, 20.0f, nullptr);
    archer->FireActiveAbility();
    // The goblin fires between the archer's order and its release, so the copy's last firer is now
    // the goblin at x = 20. It never reaches its own release here, which leaves a single shot to
    // check.
    goblin->FireAbility(volley, 1);
    archer->OnFireProjectile();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].from.x, 0.0f);
    // The archer stands at 0, so its first target is 0 + 8. A volley that took its origin from the
    // last firer would start at 20 instead.
    EXPECT_FLOAT_EQ(shots[0].to.x, 8.0f);
}

TEST_F(AbilitiesTest, AThrownObjectLeavesTheHandOrDropsFromTheAirship) {
    // An index above 999 has no saved progress, so the bomb acts at level 1 and its value is the
    // base of 7.
    auto* bomb = MakeAbility<AbilityController_throw_object>(1001);
    bomb->CalculationType = BUFF_CALCULATION_TYPE::ADDON;
    bomb->BaseValue = 7.0f;
    bomb->TargetDirection = 2.0f;
    bomb->AbilityProjectilePool = RecordingPool();
    Character_BM* hero = Fighter(heroes, 1.0f, bomb);
    hero->FireActiveAbility();
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Throwing);
    // An addon value goes into the points and leaves the percentage at zero, so the damage isn't
    // counted twice.
    EXPECT_FLOAT_EQ(hero->CharacterThrow->DamagePoints, 7.0f);
    EXPECT_FLOAT_EQ(hero->CharacterThrow->DamagePercent, 0.0f);
    hero->OnThrowProjectile();
    EXPECT_EQ(shots.size(), 1u);

    shots.clear();
    auto* airship = scene->CreateObject("Airship")->AddComponent<AirshipVessel>();
    airship->transform().SetPosition({4.0f, 5.0f, 0.0f});
    // With no character there is no throwing clip to wait for, so the airship's shot leaves within
    // this call.
    manager->GetAbilityInstance(bomb)->FireAbility(nullptr, airship, 1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].from.x, 4.0f);
    // The object appears half a unit below the airship, 5 - 0.5, and aims 2 further along x, 4 + 2
    // = 6.
    EXPECT_FLOAT_EQ(shots[0].from.y, 4.5f);
    EXPECT_FLOAT_EQ(shots[0].to.x, 6.0f);
}

// A boss fires its automatic ability after a hit. A rage starts no action of the boss, so
// nothing would ever ask it again what to do: it must walk on.
TEST_F(AbilitiesTest, ABossThatRagesAfterAHitWalksOn) {
    auto* rage = MakeAbility<AbilityController_rage>(1002);
    rage->BuffSpeed = MakeBuff(81);
    CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
    def->AutomaticAbilities.push_back({rage, 4.0f, 0.0f});
    // A probability of 1 takes chance out of the test: the boss fires at its first decision.
    def->AutomaticAbilityProbabFixed = 1.0f;
    // The boss stands at 10, so this gives it somewhere left to walk to once the rage is done.
    def->CharacterConfig->DestinationPosX = -50.0f;
    Character_BM* boss = MakeUnit<BossAI_BM>(def, 10.0f);
    boss->CharacterAbilities = boss->gameObject().AddComponent<CharacterAbilities_BM>();
    boss->CharacterAbilities->Initialize(boss);
    boss->SetState(CHARACTER_STATE_BM::Hit);
    boss->WhatToDo();
    // The buff proves that the rage was fired. Without this check, a boss that merely walked on
    // would pass too.
    EXPECT_TRUE(HasBuff(boss, 81));
    EXPECT_EQ(boss->ActualState(), CHARACTER_STATE_BM::Moving);
}

TEST_F(AbilitiesTest, TheButtonHearsOfTheHerosDeath) {
    auto* rage = MakeAbility<AbilityController_rage>(4, 1);
    Character_BM* hero = Fighter(heroes, 0.0f, rage);
    // Setting the state is enough, with no hit or damage: the news reaches the button through the
    // unit's change of state.
    hero->SetState(CHARACTER_STATE_BM::Die);
    EXPECT_FALSE(Button(hero)->Available());
}

}  // namespace
