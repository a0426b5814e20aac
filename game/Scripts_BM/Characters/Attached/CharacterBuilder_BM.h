#pragma once
// Builds and dresses a unit's rig: a scale node (scaled by the body set and mirrored for the
// facing) holding the part nodes, each part a BodyPartRenderer_BM with its sprite renderer
// and ice look. Dressing draws every part's sprite from the body set's lists and places the
// part nodes; the drawing order is the unit's sorting base plus each part's place.

#include <array>
#include <string>
#include <vector>

#include "Scripts/Characters/CharacterScripts/CharacterBuilder.h"
#include "Scripts_BM/Buffs/WEAPON_POWERUP_TYPE.h"
#include "Scripts_BM/Variables/FACING_DIRECTION_BM.h"
#include "engine/core/Math.h"

class AnimationEvent_BM;
class BodySet_BM;
class BodyPartRenderer_BM;
class Character_BM;
namespace engine {
class Animator;
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace engine

class CharacterBuilder_BM : public CharacterBuilder {
public:
    static constexpr int BodyPartCount = 12;  // the body's own parts; the rest are equipment
    static constexpr int PartCount = 20;
    // The parts' names, in the order of PartRenderers(); body sets key the drawing order by them.
    static const std::array<const char*, PartCount>& PartNames();
    // Every node of the rig by its path below the rig root ("Head/Eyes", "Body/bodyPartBody"),
    // the paths the clips may move.
    static std::vector<std::string> RigPaths();

    engine::Animator* Animator = nullptr;            // the rig's animation player
    AnimationEvent_BM* AnimationEvent = nullptr;     // relays the clips' events to the unit
    engine::Transform* ScaleTransform = nullptr;     // scaled and mirrored
    engine::Transform* EyesTransform = nullptr;
    engine::Transform* BodyTransform = nullptr;
    engine::Transform* HeadTransform = nullptr;
    engine::Transform* Leg0Transform = nullptr;
    engine::Transform* Leg1Transform = nullptr;
    engine::Transform* ArmFrontTransform = nullptr;
    engine::Transform* ArmBackTransform = nullptr;
    engine::Transform* WingsTransform = nullptr;

    BodyPartRenderer_BM* bodyPartBody = nullptr;
    BodyPartRenderer_BM* bodyPartHead = nullptr;
    BodyPartRenderer_BM* bodyPartEyeNormal = nullptr;
    BodyPartRenderer_BM* bodyPartEyeDamage = nullptr;
    BodyPartRenderer_BM* bodyPartNeck = nullptr;
    BodyPartRenderer_BM* bodyPartArmFront = nullptr;
    BodyPartRenderer_BM* bodyPartArmBack = nullptr;
    BodyPartRenderer_BM* bodyPartCape = nullptr;
    BodyPartRenderer_BM* bodyPartGloveFront = nullptr;
    BodyPartRenderer_BM* bodyPartGloveBack = nullptr;
    BodyPartRenderer_BM* bodyPartLeg0 = nullptr;
    BodyPartRenderer_BM* bodyPartLeg1 = nullptr;
    BodyPartRenderer_BM* bodyPartHelm = nullptr;
    BodyPartRenderer_BM* bodyPartShield = nullptr;
    BodyPartRenderer_BM* bodyPartSwordFront = nullptr;
    BodyPartRenderer_BM* bodyPartSwordBack = nullptr;
    BodyPartRenderer_BM* bodyPartStaff = nullptr;
    BodyPartRenderer_BM* bodyPartBow0 = nullptr;
    BodyPartRenderer_BM* bodyPartBow1 = nullptr;
    BodyPartRenderer_BM* bodyPartArrow = nullptr;

    engine::Transform* ElementsRoot = nullptr;       // the weapon's elements (the equipment places it)
    engine::ParticleEffect* PowerupFire = nullptr;
    engine::ParticleEffect* PowerupIce = nullptr;
    engine::ParticleEffect* PowerupPoison = nullptr;

    float scaleFactor = 1.0f;
    engine::Vec3 scaleVector{1, 1, 1};

    BodySet_BM* ActualBodySet() const { return actualBodySet; }
    // The twenty parts, body first, in the order of PartNames(); none until the rig exists.
    std::array<BodyPartRenderer_BM*, PartCount> PartRenderers() const;

    // Creates the rig's nodes and parts under this component's object (once; the builder's
    // template may also come with them already wired).
    void CreateRig();
    void Initialize(CharacterControl* character) override;
    void BuildBodySet(BodySet* bodySet, bool scaleByDefinition) override;
    void SetSpritesSortingOrder(int baseValue);
    void SetFacingDirection(FACING_DIRECTION_BM direction);
    void Activate();
    void Deactivate(bool clearSprites);
    void StartWeaponPowerup(WEAPON_POWERUP_TYPE type);
    void StopWeaponPowerup(WEAPON_POWERUP_TYPE type);
    // The armour power-up's look on the helm, the shield and the body.
    void StartArmorIce();
    void StopArmorIce();

private:
    engine::ParticleEffect* Powerup(WEAPON_POWERUP_TYPE type) const;
    BodyPartRenderer_BM** PartSlot(int i);

    BodySet_BM* actualBodySet = nullptr;
};
