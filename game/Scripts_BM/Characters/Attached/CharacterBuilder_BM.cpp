/*
 * Builds a unit's sprite rig as a tree of nodes, then dresses, orders, mirrors and shows it. Three
 * parallel tables (part names, parent paths and member pointers) share one index, and the loops
 * over the parts rely on it. BuildBodySet creates the rig if there is none, then fills it from the
 * body set: clips, drawing places, sprites, node positions and, on request, the scale. That scale
 * is kept in scaleFactor and scaleVector, from which SetFacingDirection mirrors the rig later.
 * Parts may be null before the rig exists, so the methods that touch them check first.
 */
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"

#include "Scripts_BM/Characters/Attached/AnimationEvent_BM.h"
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"


// The index of a name here is the part's index everywhere, so a new part needs its entry at the
// same place in kPartParents and kPartMembers. The body's own parts must fill the first
// BodyPartCount places, since SetSpritesSortingOrder stops there: bodyPartLeg1 is 11, the last of
// them, and bodyPartHelm is 12.
const std::array<const char*, CharacterBuilder_BM::PartCount>& CharacterBuilder_BM::PartNames() {
    static const std::array<const char*, PartCount> names{
        "bodyPartBody",      "bodyPartHead",       "bodyPartEyeNormal", "bodyPartEyeDamage", "bodyPartNeck",
        "bodyPartArmFront",  "bodyPartArmBack",    "bodyPartCape",      "bodyPartGloveFront", "bodyPartGloveBack",
        "bodyPartLeg0",      "bodyPartLeg1",       "bodyPartHelm",      "bodyPartShield",    "bodyPartSwordFront",
        "bodyPartSwordBack", "bodyPartStaff",      "bodyPartBow0",      "bodyPartBow1",      "bodyPartArrow"};
    return names;
}

namespace {
// The node each part hangs from, by its path, in the order of PartNames(); CreateRig
// builds the same tree.
const char* const kPartParents[CharacterBuilder_BM::PartCount] = {
    "Body",     "Head",    "Head/Eyes", "Head/Eyes", "Body",     "ArmFront", "ArmBack",
    "Body",     "ArmFront", "ArmBack",  "Leg0",      "Leg1",     "Head",     "ArmBack",
    "ArmFront", "ArmBack", "ArmFront", "ArmFront",  "ArmFront", "ArmFront"};
}  // namespace

// Works from the tables alone, so it needs no rig. The nine fixed nodes and twenty parts give 29
// paths; index 13, for one, joins "ArmBack" and "bodyPartShield" into "ArmBack/bodyPartShield".
std::vector<std::string> CharacterBuilder_BM::RigPaths() {
    std::vector<std::string> paths{"Body", "Head", "Head/Eyes", "ArmFront", "ArmBack",
                                   "Leg0", "Leg1", "Wings",     "ArmFront/Elements"};
    for (int i = 0; i < PartCount; ++i)
        paths.push_back(std::string(kPartParents[i]) + "/" + PartNames()[static_cast<std::size_t>(i)]);
    return paths;
}

namespace {
// The part members, in the order of PartNames().
using PartMember = BodyPartRenderer_BM* CharacterBuilder_BM::*;
// Pointers to members belong to no one object, so a single table serves every builder; PartSlot
// and PartRenderers apply it to their own.
constexpr PartMember kPartMembers[CharacterBuilder_BM::PartCount] = {
    &CharacterBuilder_BM::bodyPartBody,       &CharacterBuilder_BM::bodyPartHead,
    &CharacterBuilder_BM::bodyPartEyeNormal,  &CharacterBuilder_BM::bodyPartEyeDamage,
    &CharacterBuilder_BM::bodyPartNeck,       &CharacterBuilder_BM::bodyPartArmFront,
    &CharacterBuilder_BM::bodyPartArmBack,    &CharacterBuilder_BM::bodyPartCape,
    &CharacterBuilder_BM::bodyPartGloveFront, &CharacterBuilder_BM::bodyPartGloveBack,
    &CharacterBuilder_BM::bodyPartLeg0,       &CharacterBuilder_BM::bodyPartLeg1,
    &CharacterBuilder_BM::bodyPartHelm,       &CharacterBuilder_BM::bodyPartShield,
    &CharacterBuilder_BM::bodyPartSwordFront, &CharacterBuilder_BM::bodyPartSwordBack,
    &CharacterBuilder_BM::bodyPartStaff,      &CharacterBuilder_BM::bodyPartBow0,
    &CharacterBuilder_BM::bodyPartBow1,       &CharacterBuilder_BM::bodyPartArrow};
}  // namespace

// Gives the address of the field, not the part, so CreateRig can store a part through it. The
// address is never null but the part in it may be, and i must lie within 0 to PartCount - 1, as
// nothing checks it.
BodyPartRenderer_BM** CharacterBuilder_BM::PartSlot(int i) { return &(this->*kPartMembers[i]); }

// The array is a copy of the pointers: changing its entries leaves the builder's fields as they
// were.
std::array<BodyPartRenderer_BM*, CharacterBuilder_BM::PartCount> CharacterBuilder_BM::PartRenderers() const {
    std::array<BodyPartRenderer_BM*, PartCount> parts{};
    for (int i = 0; i < PartCount; ++i) parts[static_cast<std::size_t>(i)] = this->*kPartMembers[i];
    return parts;
}

void CharacterBuilder_BM::CreateRig() {
    // ScaleTransform marks a finished rig. A template that comes with it wired skips everything
    // below, so it must also bring its own parts, effects and player.
    if (ScaleTransform) return;
    engine::Scene& scene = gameObject().scene();
    auto node = [&scene](const char* name, engine::Transform* parent) {
        return &scene.CreateObject(name, parent)->transform();
    };
    engine::GameObject* rig = scene.CreateObject("Rig", &transform());
    ScaleTransform = &rig->transform();
    BodyTransform = node("Body", ScaleTransform);
    HeadTransform = node("Head", ScaleTransform);
    // Parents have to exist before their children: the eyes follow the head, and the elements node
    // below follows the front arm.
    EyesTransform = node("Eyes", HeadTransform);
    ArmFrontTransform = node("ArmFront", ScaleTransform);
    ArmBackTransform = node("ArmBack", ScaleTransform);
    Leg0Transform = node("Leg0", ScaleTransform);
    Leg1Transform = node("Leg1", ScaleTransform);
    WingsTransform = node("Wings", ScaleTransform);
    ElementsRoot = node("Elements", ArmFrontTransform);

    auto nodeAt = [this](std::string_view path) -> engine::Transform* {
        if (path == "Body") return BodyTransform;
        if (path == "Head") return HeadTransform;
        if (path == "Head/Eyes") return EyesTransform;
        if (path == "ArmFront") return ArmFrontTransform;
        if (path == "ArmBack") return ArmBackTransform;
        if (path == "Leg0") return Leg0Transform;
        // Whatever matches no test lands on Leg1, which is right for the one path left in
        // kPartParents. A new parent path there needs its own test here, or its parts would hang
        // from the leg.
        return Leg1Transform;
    };
    for (int i = 0; i < PartCount; ++i) {
        engine::GameObject* object =
            scene.CreateObject(PartNames()[static_cast<std::size_t>(i)], nodeAt(kPartParents[i]));
        auto* part = object->AddComponent<BodyPartRenderer_BM>();
        part->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
        part->SpriteRenderer->visible = false;
        part->IceEffect = object->AddComponent<SpriteIceEffect>();
        part->IceEffect->Renderer = part->SpriteRenderer;
        // The table index is the first drawing place, for example 12 for the helm; BuildBodySet
        // overwrites it for the parts that the body set's order names.
        part->IndexForZOrder = i;
        *PartSlot(i) = part;
    }
    PowerupFire = scene.CreateObject("PowerupFire", ElementsRoot)->AddComponent<engine::ParticleEffect>();
    PowerupIce = scene.CreateObject("PowerupIce", ElementsRoot)->AddComponent<engine::ParticleEffect>();
    PowerupPoison = scene.CreateObject("PowerupPoison", ElementsRoot)->AddComponent<engine::ParticleEffect>();
    // The player sits on the rig node itself because clip paths such as "Head/Eyes" start below
    // it.
    if (!Animator) Animator = rig->AddComponent<engine::Animator>();
    if (!AnimationEvent) AnimationEvent = rig->AddComponent<AnimationEvent_BM>();
}

void CharacterBuilder_BM::Initialize(CharacterControl* character) {
    Character = character;
    // Both steps take only what exists at this call, so the rig has to be there first. The x scale
    // read next counts as the left-facing size, so it should be read before the rig is mirrored.
    if (AnimationEvent) AnimationEvent->Character_BM = dynamic_cast<::Character_BM*>(character);
    if (ScaleTransform) scaleFactor = ScaleTransform->localScale().x;
}

void CharacterBuilder_BM::BuildBodySet(BodySet* bodySet, bool scaleByDefinition) {
    auto* set = dynamic_cast<BodySet_BM*>(bodySet);
    // A null set or one of another kind clears the actual set and leaves the rig dressed as it
    // was.
    actualBodySet = set;
    if (!set) return;
    CreateRig();
    if (Animator)
        for (const auto& clip : set->Clips) Animator->AddClip(clip.get());
    for (int i = 0; i < PartCount; ++i) {
        auto it = set->DrawingOrder.find(PartNames()[static_cast<std::size_t>(i)]);
        // A part that the order does not name keeps its earlier place, whether its table index or
        // the one a previous set gave it.
        if (it != set->DrawingOrder.end() && *PartSlot(i)) (*PartSlot(i))->IndexForZOrder = it->second;
    }
    auto dress = [](BodyPartRenderer_BM* part, const BodySet_BM::SpriteList& list) {
        if (part) part->SetupRendererArray(&list);
    };
    dress(bodyPartBody, set->body);
    dress(bodyPartHead, set->head_normal);
    dress(bodyPartEyeNormal, set->eye_normal);
    dress(bodyPartEyeDamage, set->eye_damage);
    // The right arm and glove are the front ones and the left the back ones, while Leg0 is the
    // left leg. The neck and the equipment parts get no sprites from this method.
    dress(bodyPartArmFront, set->arm_right);
    dress(bodyPartArmBack, set->arm_left);
    dress(bodyPartCape, set->cape);
    dress(bodyPartGloveFront, set->glove_right);
    dress(bodyPartGloveBack, set->glove_left);
    dress(bodyPartLeg0, set->leg_left);
    dress(bodyPartLeg1, set->leg_right);

    auto place = [](engine::Transform* node, engine::Vec2 at) {
        if (node) node->SetLocalPosition({at.x, at.y, 0.0f});
    };
    // Positions are local to the parent, so EyePos is measured from the head: with an unturned,
    // unscaled head at (0, 1), eyes at (0.1, 0.2) sit at (0.1, 1.2) in the rig.
    place(EyesTransform, set->EyePos);
    place(BodyTransform, set->BodyPos);
    place(HeadTransform, set->HeadPos);
    place(ArmFrontTransform, set->ArmFrontPos);
    place(ArmBackTransform, set->ArmBackPos);
    place(Leg0Transform, set->Leg0Pos);
    place(Leg1Transform, set->Leg1Pos);
    place(WingsTransform, set->WingsPos1);

    if (scaleByDefinition && ScaleTransform) {
        ScaleTransform->SetLocalScale(set->CharScale);
        // The x scale is read back as the one size for all three axes of scaleVector, which
        // SetFacingDirection applies. Without scaleByDefinition the earlier scale and facing stay.
        scaleFactor = ScaleTransform->localScale().x;
        scaleVector = {scaleFactor, scaleFactor, scaleFactor};
    }
}

void CharacterBuilder_BM::SetSpritesSortingOrder(int baseValue) {
    // Equipment parts are left out and need their order set elsewhere. Call this after
    // BuildBodySet, which may change the parts' places.
    for (int i = 0; i < BodyPartCount; ++i)
        if (BodyPartRenderer_BM* part = *PartSlot(i)) part->SetSortingOrder(baseValue);
}

void CharacterBuilder_BM::SetFacingDirection(FACING_DIRECTION_BM direction) {
    // The sign is set from scaleFactor rather than flipped, so repeating a direction changes
    // nothing: a factor of 1.2 gives x 1.2 for left and -1.2 for right.
    scaleVector.x = direction == FACING_DIRECTION_BM::Left ? scaleFactor : -scaleFactor;
    if (ScaleTransform) ScaleTransform->SetLocalScale(scaleVector);
}

void CharacterBuilder_BM::Activate() {
    if (ScaleTransform) ScaleTransform->gameObject().SetActive(true);
}

void CharacterBuilder_BM::Deactivate(bool clearSprites) {
    // Clearing covers equipment as well as body parts, and Activate alone does not bring the
    // sprites back: the unit has to be dressed again.
    if (clearSprites)
        for (int i = 0; i < PartCount; ++i)
            if (BodyPartRenderer_BM* part = *PartSlot(i)) part->SetupRenderer(nullptr);
    if (ScaleTransform) ScaleTransform->gameObject().SetActive(false);
}

engine::ParticleEffect* CharacterBuilder_BM::Powerup(WEAPON_POWERUP_TYPE type) const {
    switch (type) {
        case WEAPON_POWERUP_TYPE::FIRE: return PowerupFire;
        case WEAPON_POWERUP_TYPE::ICE: return PowerupIce;
        case WEAPON_POWERUP_TYPE::POISON: return PowerupPoison;
    }
    // Reached only by a value outside the three kinds. The effects themselves are null until the
    // rig exists, so callers check the result either way.
    return nullptr;
}

void CharacterBuilder_BM::StartWeaponPowerup(WEAPON_POWERUP_TYPE type) {
    if (engine::ParticleEffect* effect = Powerup(type)) effect->Play();
}

void CharacterBuilder_BM::StopWeaponPowerup(WEAPON_POWERUP_TYPE type) {
    if (engine::ParticleEffect* effect = Powerup(type)) effect->Stop();
}

void CharacterBuilder_BM::StartArmorIce() {
    for (BodyPartRenderer_BM* part : {bodyPartHelm, bodyPartShield, bodyPartBody})
        if (part) part->StartIceEffect();
}

void CharacterBuilder_BM::StopArmorIce() {
    // Must name the same parts as StartArmorIce, or a part left out would keep its ice look.
    for (BodyPartRenderer_BM* part : {bodyPartHelm, bodyPartShield, bodyPartBody})
        if (part) part->StopIceEffect();
}
