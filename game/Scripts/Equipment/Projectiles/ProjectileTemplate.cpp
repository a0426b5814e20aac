/*
 * Reads a projectile's description from a content entry, checks it and builds scene objects from
 * it. LoadContent fills the template's fields and reports bad values through Fault; ReadMotion
 * handles the nested motion part, where the kind decides which keys are read. Build then makes an
 * object with a picture, a controller, one motion and, if wanted, a striker. LoadContent has to
 * run before Build, and the template must outlive the objects, because their renderers point at
 * its Picture.
 */
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"

#include <array>
#include <cmath>
#include <utility>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionBallistic.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionBoomerang.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionSkyfall.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionStraight.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrow.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowAndRoll.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowOverGround.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowUpwards.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/Abilities/BoomerangSpecial.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Used in both directions: ReadMotion looks up the value by name, KindName the name by value. A
// new kind needs a row here, a larger array size and a case in AddMotionOfKind. A size larger than
// the number of rows would leave null names for ReadChoice to compare with.
constexpr std::array<std::pair<PROJECTILE_MOTION_KIND, const char*>, 8> Kinds{{
    {PROJECTILE_MOTION_KIND::Ballistic, "Ballistic"},
    {PROJECTILE_MOTION_KIND::Boomerang, "Boomerang"},
    {PROJECTILE_MOTION_KIND::Skyfall, "Skyfall"},
    {PROJECTILE_MOTION_KIND::Straight, "Straight"},
    {PROJECTILE_MOTION_KIND::Throw, "Throw"},
    {PROJECTILE_MOTION_KIND::ThrowAndRoll, "ThrowAndRoll"},
    {PROJECTILE_MOTION_KIND::ThrowOverGround, "ThrowOverGround"},
    {PROJECTILE_MOTION_KIND::ThrowUpwards, "ThrowUpwards"},
}};
// The weapon is read apart from the motion kind, so BOOMERANG here does not select the Boomerang
// motion. In Build it adds the BoomerangSpecial component.
constexpr std::array<std::pair<PROJECTILE_WEAPON, const char*>, 10> Weapons{{
    {PROJECTILE_WEAPON::ARROW, "ARROW"},
    {PROJECTILE_WEAPON::BOLT, "BOLT"},
    {PROJECTILE_WEAPON::THROWN_AXE, "THROWN_AXE"},
    {PROJECTILE_WEAPON::THROWN_FLASK, "THROWN_FLASK"},
    {PROJECTILE_WEAPON::THROWN_STONE, "THROWN_STONE"},
    {PROJECTILE_WEAPON::BOOMERANG, "BOOMERANG"},
    {PROJECTILE_WEAPON::SPELL_ORB, "SPELL_ORB"},
    {PROJECTILE_WEAPON::AIRSHIP_BOMB, "AIRSHIP_BOMB"},
    {PROJECTILE_WEAPON::AIRSHIP_SHOT, "AIRSHIP_SHOT"},
    {PROJECTILE_WEAPON::FALLING_FIRE, "FALLING_FIRE"},
}};

// Matches the text exactly, case included, against the table's names. On failure `out` keeps its
// earlier value and the result is false; empty text gets no fault from here.
template <class E, std::size_t N>
bool ReadChoice(ContentEntry& entry, std::string_view key, const std::array<std::pair<E, const char*>, N>& table,
                E& out) {
    const std::string text = entry.RequiredString(key);
    if (text.empty()) return false;
    for (const auto& [value, name] : table)
        if (text == name) {
            out = value;
            return true;
        }
    entry.Fault(std::string(key) + " \"" + text + "\" is not known");
    return false;
}

// The value passed in serves as the default for each component: (0, 0, 5) with only x given as 1
// becomes (1, 0, 5). Without the object it comes back unchanged.
engine::Vec3 ReadVec3(ContentEntry& entry, std::string_view key, engine::Vec3 value) {
    entry.Object(key, [&value](ContentEntry& v) {
        value = {v.Float("x", value.x), v.Float("y", value.y), v.Float("z", value.z)};
        v.ReportUnreadKeys();
    });
    return value;
}

// These four kinds take their direction from ThrowDirection and so share the StartAngle setting
// and its default.
bool IsThrowKind(PROJECTILE_MOTION_KIND kind) {
    return kind == PROJECTILE_MOTION_KIND::Throw || kind == PROJECTILE_MOTION_KIND::ThrowAndRoll ||
           kind == PROJECTILE_MOTION_KIND::ThrowOverGround || kind == PROJECTILE_MOTION_KIND::ThrowUpwards;
}

// Asks only for the keys the chosen kind uses. A key of another kind, such as JitterY on a Throw,
// therefore stays unread and is caught by ReportUnreadKeys at the end. Without a known kind there
// is no telling which keys belong, so reading stops at once.
void ReadMotion(ContentEntry& m, PROJECTILE_MOTION_KIND& kind, ProjectileMotionValues& v) {
    if (!ReadChoice(m, "Kind", Kinds, kind)) return;
    using K = PROJECTILE_MOTION_KIND;
    v.BaseSpeed = m.Float("BaseSpeed", v.BaseSpeed);
    v.GroundAltitude = m.Float("GroundAltitude", v.GroundAltitude);
    v.SpeedCoef = m.Float("SpeedCoef", v.SpeedCoef);
    const bool usesSpeed = kind != K::Skyfall;
    // The product is tested because the motions fly at BaseSpeed x SpeedCoef. The negated form of
    // this and the later tests also catches NaN, for which every ordered comparison is false.
    if (usesSpeed && !(v.BaseSpeed * v.SpeedCoef > 0.0f)) m.Fault("BaseSpeed x SpeedCoef must be above 0");

    if (kind == K::Ballistic || IsThrowKind(kind)) {
        // One field serves five kinds, so the default is picked by kind and matches the motion
        // classes' own: 20 for Ballistic, 15 for the throws.
        v.StartAngle = m.Float("StartAngle", kind == K::Ballistic ? 20.0f : 15.0f);
        // The limits are excluded: at 90 degrees the cosine is 0 and a throw has no sideways part
        // left.
        if (!(v.StartAngle > -90.0f && v.StartAngle < 90.0f)) m.Fault("StartAngle must lie within (-90, 90)");
    }
    if (kind == K::Throw || kind == K::ThrowOverGround || kind == K::ThrowAndRoll) {
        // ThrowAndRoll loses speed fifty times faster by default, 0.5 against 0.01 per frame. The
        // test below is stricter than the motions, which accept 0 for a throw aimed downwards.
        v.DescendCoef = m.Float("DescendCoef", kind == K::ThrowAndRoll ? 0.5f : 0.01f);
        if (!(v.DescendCoef > 0.0f)) m.Fault("DescendCoef must be above 0, or the throw never comes down");
    }
    if (kind == K::Boomerang || kind == K::Straight) {
        v.MaxDistance = m.Float("MaxDistance", v.MaxDistance);
        if (!(v.MaxDistance > 0.0f)) m.Fault("MaxDistance must be above 0");
    }
    if (kind == K::ThrowOverGround || kind == K::ThrowUpwards)
        v.FinishAtPosY = m.Float("FinishAtPosY", kind == K::ThrowUpwards ? 3.0f : 1.0f);
    // Narrows the range test above for this kind: -10 passes there, but nothing bends this flight
    // and it would go straight down.
    if (kind == K::ThrowUpwards && !(v.StartAngle > 0.0f)) m.Fault("StartAngle must be above 0, or it never rises");
    if (kind == K::Straight) {
        v.JitterY = m.Float("JitterY", v.JitterY);
        if (!(v.JitterY >= 0.0f)) m.Fault("JitterY must be at least 0");
    }
    // Ballistic turns its picture along the path and Skyfall sets only the position, so neither
    // has a spin to configure.
    if (kind != K::Ballistic && kind != K::Skyfall) v.MotionRotation = ReadVec3(m, "MotionRotation", v.MotionRotation);
    if (kind == K::Skyfall) {
        v.MotionVector = ReadVec3(m, "MotionVector", v.MotionVector);
        if (!(v.MotionVector.y < 0.0f)) m.Fault("MotionVector y must be below 0, or it never falls");
    }
    if (kind == K::ThrowAndRoll) {
        v.SlowDownX = m.Float("SlowDownX", v.SlowDownX);
        // The lower bound of 0 keeps out negative counts, which ThrowAndRoll refuses to fly; 0
        // means it only rests.
        v.Phases = m.Int("Phases", v.Phases, 0, ContentEntry::MaxCount);
        v.HopSlowDown = m.Float("HopSlowDown", v.HopSlowDown);
        v.RollOnlyDuration = m.Float("RollOnlyDuration", v.RollOnlyDuration);
        v.StayStillDuration = m.Float("StayStillDuration", v.StayStillDuration);
        // A factor above 1 would speed the roll up frame by frame instead of slowing it.
        if (!(v.SlowDownX >= 0.0f && v.SlowDownX <= 1.0f)) m.Fault("SlowDownX must lie within [0, 1]");
        if (!(v.HopSlowDown > 0.0f)) m.Fault("HopSlowDown must be above 0 (the bounce is divided by it)");
        if (!(v.RollOnlyDuration >= 0.0f) || !(v.StayStillDuration >= 0.0f)) m.Fault("durations must be at least 0");
    }
    m.ReportUnreadKeys();
}
}  // namespace

// A value without a row in the table gives "?", so the result is never null for the rows listed
// above.
const char* ProjectileTemplate::KindName(PROJECTILE_MOTION_KIND kind) {
    for (const auto& [value, name] : Kinds)
        if (value == kind) return name;
    return "?";
}

const char* ProjectileTemplate::WeaponName(PROJECTILE_WEAPON weapon) {
    for (const auto& [value, name] : Weapons)
        if (value == weapon) return name;
    return "?";
}

// Fills the template from one entry. Most optional values pass the field's present content as the
// default, so a missing key leaves the field as it was.
void ProjectileTemplate::LoadContent(ContentEntry& entry) {
    Index = entry.RequiredInt("Index", 1, ContentEntry::MaxIndex);
    ReadChoice(entry, "Weapon", Weapons, Weapon);
    SpriteName = entry.RequiredString("Sprite");
    // The name is put between a fixed folder and ".svg", so "arrow" becomes
    // sprites/projectiles/arrow.svg. A slash, backslash or dot is faulted because it would change
    // the folder or double the extension.
    if (SpriteName.find_first_of("/\\.") != std::string::npos)
        entry.Fault("Sprite names a file of sprites/projectiles without folder or extension");
    Picture.path = "sprites/projectiles/" + SpriteName + ".svg";
    const float width = entry.Float("Width", 0.6f);
    const float height = entry.Float("Height", 0.2f);
    if (!(width > 0.0f) || !(height > 0.0f)) entry.Fault("Width and Height must be above 0");
    Picture.size = {width, height};

    // Object returns false when there is no such part; a Motion with bad values is reported inside
    // ReadMotion instead.
    if (!entry.Object("Motion", [this](ContentEntry& m) { ReadMotion(m, MotionKind, Motion); }))
        entry.Fault("Motion is missing");

    HasStriker = entry.Bool("HasStriker", HasStriker);
    // The hit settings are read only with a striker, as Build uses them nowhere else.
    if (HasStriker) {
        const std::string type = entry.String("DamageType", "PHYSICAL");
        if (auto value = DamageTypeFromString(type))
            DamageType = *value;
        else
            entry.Fault("DamageType \"" + type + "\" is not known");
        HitRadius = entry.Float("HitRadius", HitRadius);
        if (!(HitRadius > 0.0f)) entry.Fault("HitRadius must be above 0");
        CanPushback = entry.Bool("CanPushback", CanPushback);
        KnockbackStrengthCoef = entry.Float("KnockbackStrengthCoef", KnockbackStrengthCoef);
        if (!(KnockbackStrengthCoef >= 0.0f)) entry.Fault("KnockbackStrengthCoef must not be below 0");
    }
    StrikeOnFinish = entry.Bool("StrikeOnFinish", StrikeOnFinish);
    // Tested after both flags are read, since a strike at the end of the flight needs the striker
    // that Build adds under HasStriker.
    if (StrikeOnFinish && !HasStriker) entry.Fault("StrikeOnFinish needs a striker");
    HideOnMoveFinish = entry.Bool("HideOnMoveFinish", HideOnMoveFinish);
    ResetRotationOnFinish = entry.Bool("ResetRotationOnFinish", ResetRotationOnFinish);
}

namespace {
// Adds the concrete motion type and sets the three values held by the base class. Returning M
// rather than the base lets the caller set the fields of that kind.
template <class M> M* AddMotion(engine::GameObject& object, const ProjectileMotionValues& v) {
    auto* motion = object.AddComponent<M>();
    motion->BaseSpeed = v.BaseSpeed;
    motion->GroundAltitude = v.GroundAltitude;
    motion->SpeedCoef = v.SpeedCoef;
    return motion;
}

// Mirrors ReadMotion: each case copies the settings read for its kind, so a new setting has to be
// added in both places. One left out here would keep the motion class's default whatever the
// content says.
ProjectileMotion* AddMotionOfKind(engine::GameObject& object, PROJECTILE_MOTION_KIND kind,
                                  const ProjectileMotionValues& v) {
    using K = PROJECTILE_MOTION_KIND;
    // There is no default case, so a compiler that checks enum switches can point out a kind
    // without one. A value outside the enum's names falls through to the null return.
    switch (kind) {
        case K::Ballistic: {
            auto* m = AddMotion<ProjectileMotionBallistic>(object, v);
            m->StartAngle = v.StartAngle;
            return m;
        }
        case K::Boomerang: {
            auto* m = AddMotion<ProjectileMotionBoomerang>(object, v);
            m->MaxDistance = v.MaxDistance;
            m->MotionRotation = v.MotionRotation;
            return m;
        }
        case K::Skyfall: {
            auto* m = AddMotion<ProjectileMotionSkyfall>(object, v);
            m->MotionVector = v.MotionVector;
            return m;
        }
        case K::Straight: {
            auto* m = AddMotion<ProjectileMotionStraight>(object, v);
            m->MaxDistance = v.MaxDistance;
            m->MotionRotation = v.MotionRotation;
            m->JitterY = v.JitterY;
            return m;
        }
        case K::Throw: {
            auto* m = AddMotion<ProjectileMotionThrow>(object, v);
            m->StartAngle = v.StartAngle;
            m->DescendCoef = v.DescendCoef;
            m->MotionRotation = v.MotionRotation;
            return m;
        }
        case K::ThrowAndRoll: {
            auto* m = AddMotion<ProjectileMotionThrowAndRoll>(object, v);
            m->StartAngle = v.StartAngle;
            m->DescendCoef = v.DescendCoef;
            m->MotionRotation = v.MotionRotation;
            m->SlowDownX = v.SlowDownX;
            m->Phases = v.Phases;
            m->HopSlowDown = v.HopSlowDown;
            m->RollOnlyDuration = v.RollOnlyDuration;
            m->StayStillDuration = v.StayStillDuration;
            return m;
        }
        case K::ThrowOverGround: {
            auto* m = AddMotion<ProjectileMotionThrowOverGround>(object, v);
            m->StartAngle = v.StartAngle;
            m->DescendCoef = v.DescendCoef;
            m->FinishAtPosY = v.FinishAtPosY;
            m->MotionRotation = v.MotionRotation;
            return m;
        }
        case K::ThrowUpwards: {
            auto* m = AddMotion<ProjectileMotionThrowUpwards>(object, v);
            m->StartAngle = v.StartAngle;
            m->FinishAtPosY = v.FinishAtPosY;
            m->MotionRotation = v.MotionRotation;
            return m;
        }
    }
    return nullptr;
}
}  // namespace

// Assembles one projectile from the loaded values and may be called repeatedly, as it leaves the
// template unchanged. The object comes back deactivated.
engine::GameObject* ProjectileTemplate::Build(engine::Scene& scene, engine::Transform* parent) const {
    engine::GameObject* object = scene.CreateObject(name(), parent);
    auto* picture = object->AddComponent<engine::SpriteRenderer>();
    // Points at the template's own Picture, so all objects built from this template share it.
    picture->sprite = &Picture;
    auto* controller = object->AddComponent<ProjectileController>();
    controller->SpriteRenderer = picture;
    controller->MotionScript = AddMotionOfKind(*object, MotionKind, Motion);
    if (HasStriker) {
        auto* shape = object->AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->radius = HitRadius;
        auto* striker = object->AddComponent<Striker_BM>();
        striker->DamageType = DamageType;
        striker->CanPushback = CanPushback;
        striker->KnockbackStrengthCoef = KnockbackStrengthCoef;
        // The striker gets its shape and hit values before Initialize runs, so Initialize can
        // already rely on them.
        striker->StrikerCollider2D = shape;
        striker->Initialize(nullptr);
        controller->Striker = striker;
    }
    // A boomerang's first hit is the strong one.
    if (Weapon == PROJECTILE_WEAPON::BOOMERANG) object->AddComponent<BoomerangSpecial>()->Bind(controller);
    controller->StrikeOnFinish = StrikeOnFinish;
    controller->HideOnMoveFinish = HideOnMoveFinish;
    controller->ResetRotationOnFinish = ResetRotationOnFinish;
    // Comes last, once the components and finish flags are in place, so the controller is complete
    // when it is switched off.
    controller->Deactivate();
    return object;
}
