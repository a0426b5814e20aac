#pragma once
// A weapon: its kind picks the unit's clips and the renderer it is drawn on, its attack type
// how it hits (a melee swing through the striker, a shot from a projectile pool), its range
// how close the unit goes.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "Scripts_BM/Variables/WEAPON_TYPE.h"
#include "engine/core/Math.h"

class ProjectileControllersPool;

class Weapon_BM : public EquipmentDefinition_BM {
public:
    WEAPON_TYPE WeaponType = WEAPON_TYPE::UNKNOWN;
    ATTACK_TYPE AttackType = ATTACK_TYPE::MELEE;
    float BasicRange = 1.0f;
    ProjectileControllersPool* ProjectilesPool = nullptr;        // none for a melee weapon
    ProjectileControllersPool* AlternativeProjectiles = nullptr;  // optional
    engine::Vec2 ElementsPosOffset{-0.723f, 0.335f};
    // The projectile templates the pools are made from, by name (read from content).
    std::string projectileName, alternativeProjectileName;

    float Range() const { return BasicRange; }
    // Shoots projectiles: it needs a pool to shoot from.
    bool IsProjectileWeapon() const {
        return WeaponType == WEAPON_TYPE::BOW || WeaponType == WEAPON_TYPE::STAFF || AttackType == ATTACK_TYPE::RANGED ||
               AttackType == ATTACK_TYPE::MAGICAL;
    }

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    const EquipmentProgress* Progress() const override;
};
