/*
 * Tests the shot a unit fires when its attack animation reaches the hitting event. Fire names a
 * target through Attack and then raises the event by hand with OnFireProjectile. The projectile
 * comes from one of two pools set on the weapon, and the tests read from it who fired it, where it
 * is aimed and what damage it carries.
 */
#include <gtest/gtest.h>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

// A shooter at x 5 aiming at an enemy at x 10; its weapon's shots come from pools of
// projectiles that carry a striker (so the damage they were given can be read).
class CharacterShotTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        shooterDef = MakeDefinition(ATTACK_TYPE::RANGED, 4.0f);
        shooter = MakeUnit<EnemyAI_BM>(shooterDef, 5.0f);
        weapon = static_cast<EquipmentSet_BM*>(shooterDef->EquipmentSet)->Weapon.front();
        target = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 10.0f)->Target;
        MakePool(ordinary, "Arrow");
        MakePool(alternative, "FireArrow");
        weapon->ProjectilesPool = &ordinary;
        weapon->AlternativeProjectiles = &alternative;
    }
    // The striker is put on the template before Initialize fills the pool, so that the pooled
    // projectile has one. With HowManyInit at 1 there is a single projectile, at position 0.
    void MakePool(ProjectileControllersPool& pool, const char* name) {
        engine::GameObject* object = scene->CreateObject(name);
        auto* controller = object->AddComponent<ProjectileController>();
        controller->Striker = object->AddComponent<Striker_BM>();
        pool.Template = object;
        pool.HowManyInit = 1;
        pool.Initialize(nullptr);
    }
    // A pooled projectile exists before it is fired, so FiredByCharacter is what tells a shot from
    // an idle one.
    static ProjectileController* Shot(ProjectileControllersPool& pool) {
        ProjectileController* shot = pool.Pool.at(0)->ObjectInPool;
        return shot->FiredByCharacter ? shot : nullptr;
    }
    void Fire() {
        shooter->Attack(target);
        shooter->OnFireProjectile();
    }

    CharacterDefinition_BM* shooterDef = nullptr;
    Character_BM* shooter = nullptr;
    Weapon_BM* weapon = nullptr;
    Target_BM* target = nullptr;
    ProjectileControllersPool ordinary, alternative;
};

TEST_F(CharacterShotTest, TheHittingEventShootsFromTheWeaponsPoolAtTheTargetWithTheFullDamage) {
    Fire();
    ProjectileController* shot = Shot(ordinary);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->FiredByCharacter, shooter);
    EXPECT_FLOAT_EQ(shot->StartPos().x, 5.0f);
    EXPECT_FLOAT_EQ(shot->TargetPos().x, 10.0f);
    EXPECT_FLOAT_EQ(shot->Striker->DamagePoints(), shooter->CharacterStats->TotalDamage());
    EXPECT_EQ(shot->BuffsSpellLevel, 1);
    EXPECT_EQ(Shot(alternative), nullptr);
}

TEST_F(CharacterShotTest, AnAlternativeProjectileStatSwapsThePoolAndNoPoolShootsNothing) {
    // An add-on of 1 is enough to make the weapon use its alternative pool, and 0 switches it
    // back.
    shooter->CharacterStats->AlternativeProjectile.AddOn = 1.0f;
    Fire();
    EXPECT_NE(Shot(alternative), nullptr);
    EXPECT_EQ(Shot(ordinary), nullptr);

    // A melee weapon has no pool: its hitting event fires nothing.
    alternative.Pool.at(0)->ObjectInPool->FiredByCharacter = nullptr;
    shooter->CharacterStats->AlternativeProjectile.AddOn = 0.0f;
    weapon->ProjectilesPool = nullptr;
    Fire();
    EXPECT_EQ(Shot(ordinary), nullptr);
    EXPECT_EQ(Shot(alternative), nullptr);
}

TEST_F(CharacterShotTest, ABackLineShotAimsOneAndAHalfShortOfARangedUnitWithinReach) {
    // A probability of 1 takes the chance out of the choice of target.
    GlobalParameters::ShootRangedOrCasterProbability = 1.0f;
    shooterDef->CharacterConfig->CanTargetBackline = true;
    Character_BM* archer = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::RANGED), 3.0f);
    auto* backLine = engine::AssetRegistry::Instance().Create<TargetsRuntimeSet_BM>("BackLine");
    backLine->Collection = {target, archer->Target};  // the melee unit is passed over
    shooterDef->TargetsToAttack = {backLine};
    Fire();
    ProjectileController* shot = Shot(ordinary);
    ASSERT_NE(shot, nullptr);
    // The archer stands at x 3 and the shooter at x 5. Stopping 1.5 short on the shooter's side
    // gives 3 + 1.5 = 4.5.
    EXPECT_FLOAT_EQ(shot->TargetPos().x, 4.5f);
    // Fire named the melee unit, so the attack itself must have changed its target to the archer.
    EXPECT_EQ(shooter->CharacterAttack->Target_enemy, archer->Target);
}

TEST_F(CharacterShotTest, AFallenTargetWithNoOtherInSightIsNotShotAt) {
    // The target keeps a full health of 10 but has 0 left, which is what makes it fallen.
    target->RefreshBasicStats(10.0f, 0.0f);
    Fire();
    EXPECT_EQ(Shot(ordinary), nullptr);
}

}  // namespace
