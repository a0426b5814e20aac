#pragma once
// One projectile template as content (assets/units/projectiles.json): the weapon it belongs
// to, its picture, its motion kind with that kind's values, its hit box and its end. Build
// makes the scene object a ProjectileControllersPool copies.

#include <string>
#include <string_view>

#include "Scripts/Characters/DAMAGE_TYPE.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class ContentEntry;
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

enum class PROJECTILE_MOTION_KIND {
    Ballistic,
    Boomerang,
    Skyfall,
    Straight,
    Throw,
    ThrowAndRoll,
    ThrowOverGround,
    ThrowUpwards
};

enum class PROJECTILE_WEAPON {
    ARROW,
    BOLT,
    THROWN_AXE,
    THROWN_FLASK,
    THROWN_STONE,
    BOOMERANG,
    SPELL_ORB,
    AIRSHIP_BOMB,
    AIRSHIP_SHOT,
    FALLING_FIRE
};

// Every value a motion kind reads; each kind uses its own and ignores the rest.
struct ProjectileMotionValues {
    float BaseSpeed = 15.0f;
    float GroundAltitude = 0.0f;
    float SpeedCoef = 1.0f;
    float StartAngle = 15.0f;  // 20 for the ballistic kind unless given
    float DescendCoef = 0.01f;  // 0.5 for throw-and-roll unless given
    float MaxDistance = 10.0f;
    float FinishAtPosY = 1.0f;  // 3 for the throw-upwards kind unless given
    float JitterY = 0.0f;
    engine::Vec3 MotionRotation;
    engine::Vec3 MotionVector{0.05f, -0.1f, 0.0f};
    float SlowDownX = 0.99f;
    int Phases = 3;
    float HopSlowDown = 0.5f;
    float RollOnlyDuration = 1.0f;
    float StayStillDuration = 1.0f;
};

class ProjectileTemplate : public engine::Asset {
public:
    int Index = 0;
    PROJECTILE_WEAPON Weapon = PROJECTILE_WEAPON::ARROW;
    std::string SpriteName;  // assets/sprites/projectiles/<SpriteName>.svg
    engine::Sprite Picture;
    PROJECTILE_MOTION_KIND MotionKind = PROJECTILE_MOTION_KIND::Straight;
    ProjectileMotionValues Motion;
    bool HasStriker = true;
    DAMAGE_TYPE DamageType = DAMAGE_TYPE::PHYSICAL;
    float HitRadius = 0.25f;
    bool CanPushback = true;             // whether a struck unit is knocked back
    float KnockbackStrengthCoef = 1.0f;  // times the default knock-back strength
    bool StrikeOnFinish = false;
    bool HideOnMoveFinish = true;
    bool ResetRotationOnFinish = false;

    // Reads the entry's keys; values that would make a flight that never ends are faults.
    void LoadContent(ContentEntry& entry);

    // A switched-off projectile object in `scene` (under `parent`): picture, motion, a
    // trigger-circle striker and the controller wired to them.
    engine::GameObject* Build(engine::Scene& scene, engine::Transform* parent = nullptr) const;

    static const char* KindName(PROJECTILE_MOTION_KIND kind);
    static const char* WeaponName(PROJECTILE_WEAPON weapon);
};
