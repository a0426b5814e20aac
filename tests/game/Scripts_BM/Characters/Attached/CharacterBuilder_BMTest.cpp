/*
 * Tests the rig that CharacterBuilder_BM keeps under its ScaleTransform: the nodes it has, how a
 * body set dresses and scales it, and how facing, ice and weapon effects change it. The tests here
 * take a unit from BodyRigFixture, change it, and read the result back from part renderers,
 * transforms and effects. One test leaves the rig aside and checks that the body set also sizes
 * the colliders of the unit's target and striker. The last test wires the builder up by hand and
 * drives it through the unit's own calls.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts_BM/Characters/Attached/BodyRigFixture.h"

namespace {

class CharacterBuilder_BMTest : public BodyRigFixture {
protected:
    // Walks down one child name at a time, so "a/b" looks for a under the root and then b under a.
    // A missing step gives nullptr, and an empty path gives the root itself. If two siblings share
    // a name, the later one is followed, because the inner loop does not stop at the first match.
    static engine::Transform* FindPath(engine::Transform& root, const std::string& path) {
        engine::Transform* at = &root;
        std::stringstream parts(path);
        std::string name;
        while (std::getline(parts, name, '/')) {
            engine::Transform* next = nullptr;
            for (engine::Transform* child : at->children())
                if (child->gameObject().name() == name) next = child;
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }
};

TEST_F(CharacterBuilder_BMTest, TheRigHasEveryNodeTheClipsMayMoveAndDrawsInTheSetsOrder) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::SWORD);
    CharacterBuilder_BM* builder = unit->CharacterBuilder;
    for (const std::string& path : CharacterBuilder_BM::RigPaths())
        EXPECT_NE(FindPath(*builder->ScaleTransform, path), nullptr) << path;
    EXPECT_EQ(&builder->Animator->gameObject(), &builder->ScaleTransform->gameObject())
        << "the player sits on the rig root the clip paths start from";

    // The base order is handed down the body parts in reverse: part 0 gets 1500 + 11 - 0 = 1511,
    // part 1 gets 1510, and so on. Parts from BodyPartCount on must stay at 0 after this call.
    builder->SetSpritesSortingOrder(1500);
    const auto parts = builder->PartRenderers();
    for (int i = 0; i < CharacterBuilder_BM::PartCount; ++i) {
        // This has to be an ASSERT, as the next line dereferences the renderer.
        ASSERT_NE(parts[static_cast<std::size_t>(i)], nullptr);
        const int order = parts[static_cast<std::size_t>(i)]->SpriteRenderer->sortingOrder;
        if (i < CharacterBuilder_BM::BodyPartCount)
            EXPECT_EQ(order, 1500 + 11 - i) << CharacterBuilder_BM::PartNames()[static_cast<std::size_t>(i)];
        else
            EXPECT_EQ(order, 0) << "the equipment orders its own parts";
    }
}

TEST_F(CharacterBuilder_BMTest, DressingDrawsSpritesPlacesNodesAndScalesThenFacingMirrors) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::SWORD);
    CharacterBuilder_BM* builder = unit->CharacterBuilder;
    BodySet_BM* set = MakeBodySet();
    set->body.clear();  // an empty list leaves the part bare and hidden
    // The three values differ on purpose. The checks below expect 0.8 on all axes, so the rig is
    // scaled evenly by x, and the 0.9 and 1.0 must not show up.
    set->CharScale = {0.8f, 0.9f, 1.0f};
    set->HeadPos = {0.3f, 0.4f};
    builder->BuildBodySet(set, true);

    EXPECT_EQ(builder->ActualBodySet(), set);
    EXPECT_EQ(builder->bodyPartBody->SpriteRenderer->sprite, nullptr);
    EXPECT_FALSE(builder->bodyPartBody->SpriteRenderer->visible);
    EXPECT_EQ(builder->bodyPartHead->SpriteRenderer->sprite, set->head_normal[0]);
    EXPECT_TRUE(builder->bodyPartHead->SpriteRenderer->visible);
    EXPECT_FLOAT_EQ(builder->HeadTransform->localPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(builder->HeadTransform->localPosition().y, 0.4f);

    builder->SetFacingDirection(FACING_DIRECTION_BM::Right);
    const engine::Vec3 right = builder->ScaleTransform->localScale();
    // Facing right is done by a negative x scale: the set's 0.8 becomes -0.8, while y and z stay
    // positive.
    EXPECT_FLOAT_EQ(right.x, -0.8f);
    EXPECT_FLOAT_EQ(right.y, 0.8f);
    EXPECT_FLOAT_EQ(right.z, 0.8f);
    builder->SetFacingDirection(FACING_DIRECTION_BM::Left);
    EXPECT_FLOAT_EQ(builder->ScaleTransform->localScale().x, 0.8f) << "the art faces left";

    // The hero picture keeps its own scale.
    builder->ScaleTransform->SetLocalScale({2, 2, 2});
    // With false as the second argument the set's CharScale is not applied, so x stays at the 2
    // set by hand instead of going back to 0.8.
    builder->BuildBodySet(set, false);
    EXPECT_FLOAT_EQ(builder->ScaleTransform->localScale().x, 2.0f);

    // Deactivating with true takes the sprites off the parts as well as switching off the rig
    // root. Activate is checked here for the root alone.
    builder->Deactivate(true);
    for (BodyPartRenderer_BM* part : builder->PartRenderers()) EXPECT_EQ(part->SpriteRenderer->sprite, nullptr);
    EXPECT_FALSE(builder->ScaleTransform->gameObject().activeSelf());
    builder->Activate();
    EXPECT_TRUE(builder->ScaleTransform->gameObject().activeSelf());
}

TEST_F(CharacterBuilder_BMTest, ArmourIceFrostsHelmShieldAndBodyUntilStoppedOrRedressed) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::SWORD);
    CharacterBuilder_BM* builder = unit->CharacterBuilder;
    const engine::Color plain{1, 1, 1, 1};
    builder->StartArmorIce();
    // The second start must not take the frosted colour for the part's own. The single
    // StopArmorIce below still has to bring back plain white.
    builder->StartArmorIce();
    for (BodyPartRenderer_BM* part : builder->PartRenderers()) {
        const bool frosted = part == builder->bodyPartHelm || part == builder->bodyPartShield || part == builder->bodyPartBody;
        EXPECT_EQ(part->IceEffect->IsOn(), frosted) << part->gameObject().name();
        // Comparing two booleans covers both cases in one line: a frosted part may have any colour
        // but plain white, and the others must have exactly that.
        EXPECT_EQ(part->SpriteRenderer->color == plain, !frosted) << part->gameObject().name();
    }
    builder->StopArmorIce();
    for (BodyPartRenderer_BM* part : builder->PartRenderers()) {
        EXPECT_FALSE(part->IceEffect->IsOn());
        EXPECT_EQ(part->SpriteRenderer->color, plain);
    }
    builder->StartArmorIce();
    // Giving one part a new sprite, even a null one, ends the ice on that part and leaves the helm
    // frosted.
    builder->bodyPartBody->SetupRenderer(nullptr);
    EXPECT_FALSE(builder->bodyPartBody->IceEffect->IsOn()) << "a new sprite comes without ice";
    EXPECT_TRUE(builder->bodyPartHelm->IceEffect->IsOn());

    // A part without an ice look still takes its sprite.
    engine::GameObject* object = scene->CreateObject("loose part");
    // No IceEffect is assigned to this part, so both StartIceEffect and SetupRenderer have to cope
    // without one.
    auto* noIce = object->AddComponent<BodyPartRenderer_BM>();
    noIce->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    const BodySet_BM* set = static_cast<const BodySet_BM*>(unit->ActualDefinition()->BodySet);
    noIce->StartIceEffect();
    noIce->SetupRenderer(set->body[0]);
    EXPECT_EQ(noIce->SpriteRenderer->sprite, set->body[0]);
    EXPECT_TRUE(noIce->SpriteRenderer->visible);
}

TEST_F(CharacterBuilder_BMTest, WeaponPowerupsPlayAndStopTheirOwnEffect) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::SWORD);
    CharacterBuilder_BM* builder = unit->CharacterBuilder;
    builder->StartWeaponPowerup(WEAPON_POWERUP_TYPE::FIRE);
    EXPECT_TRUE(builder->PowerupFire->IsPlaying());
    EXPECT_FALSE(builder->PowerupIce->IsPlaying());
    EXPECT_FALSE(builder->PowerupPoison->IsPlaying());
    // Poison starts while fire is still playing. Stopping fire must then leave poison running,
    // which shows that the stop acts on the named type and not on whatever is playing.
    builder->StartWeaponPowerup(WEAPON_POWERUP_TYPE::POISON);
    builder->StopWeaponPowerup(WEAPON_POWERUP_TYPE::FIRE);
    EXPECT_FALSE(builder->PowerupFire->IsPlaying());
    EXPECT_TRUE(builder->PowerupPoison->IsPlaying());
}

TEST_F(CharacterBuilder_BMTest, TheBodySetSizesTheTargetAndTheStriker) {
    Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::SWORD);
    auto* set = static_cast<BodySet_BM*>(unit->ActualDefinition()->BodySet);
    // Width and height differ so that the checks can tell which one is used: the capsule takes
    // both, while the target's radius comes from the width, 0.6.
    set->ColliderTargetSize = {0.6f, 1.3f};
    set->ColliderTargetOffset = {0.1f, 0.2f};
    set->ColliderStrikerSize1 = 0.35f;
    auto* capsule = unit->gameObject().AddComponent<engine::CapsuleShape>();
    auto* circle = unit->gameObject().AddComponent<engine::CircleShape>();
    unit->Target->TargetCollider2D = capsule;
    unit->Striker->StrikerCollider2D = circle;
    // The sizes are copied to the colliders during RefreshDefinition, so the set and the collider
    // pointers have to be in place before these calls.
    unit->Target->RefreshDefinition();
    unit->Striker->RefreshDefinition();
    EXPECT_FLOAT_EQ(capsule->size.x, 0.6f);
    EXPECT_FLOAT_EQ(capsule->size.y, 1.3f);
    EXPECT_FLOAT_EQ(capsule->offset.y, 0.2f);
    EXPECT_FLOAT_EQ(unit->Target->TargetRadius(), 0.6f);
    EXPECT_FLOAT_EQ(circle->radius, 0.35f);

    // A circle has no height to fill, so its radius takes the width 0.6 and the 1.3 is left out.
    auto* round = unit->gameObject().AddComponent<engine::CircleShape>();
    unit->Target->TargetCollider2D = round;
    unit->Target->RefreshDefinition();
    EXPECT_FLOAT_EQ(round->radius, 0.6f);
    EXPECT_FLOAT_EQ(unit->Target->TargetRadius(), 0.6f);

    // Without a body set the target reports a radius of 0.5, although the circle was given 0.6 a
    // moment ago.
    unit->actualDefinition->BodySet = nullptr;
    unit->Target->RefreshDefinition();
    EXPECT_FLOAT_EQ(unit->Target->TargetRadius(), 0.5f);
}

}  // namespace

namespace {

// The unit drives its rig: it builds it from its definition, mirrors it (not itself) when it
// turns, and hides it while parked.
TEST_F(CharacterBuilder_BMTest, TheUnitBuildsMirrorsAndParksItsRig) {
    CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
    def->BodySet = MakeBodySet();
    Character_BM* unit = MakeUnit<EnemyAI_BM>(def);
    auto* builder = unit->gameObject().AddComponent<CharacterBuilder_BM>();
    unit->CharacterBuilder = builder;
    // The rig is created and the builder initialised before RefreshDefinition, which is the call
    // that puts the set's sprites on the parts.
    builder->CreateRig();
    builder->Initialize(unit);

    unit->RefreshDefinition(def, nullptr, true, false);
    ASSERT_NE(builder->ScaleTransform, nullptr);
    const BodyPartRenderer_BM* body = builder->PartRenderers()[0];
    ASSERT_TRUE(body && body->SpriteRenderer);
    EXPECT_NE(body->SpriteRenderer->sprite, nullptr) << "the body is dressed from the definition's set";
    unit->SetFacingDirection(FACING_DIRECTION_BM::Left);
    // The checks on facing look at the sign of x alone, so they hold whatever scale the body set
    // brings.
    EXPECT_GT(builder->ScaleTransform->localScale().x, 0) << "art faces left";

    unit->SetFacingDirection(FACING_DIRECTION_BM::Right);
    EXPECT_LT(builder->ScaleTransform->localScale().x, 0) << "the rig is mirrored";
    EXPECT_GT(unit->transform().localScale().x, 0) << "the unit itself is not";

    // Parking goes through the unit here, and the rig root has to follow it both ways.
    unit->Deactivate(false);
    EXPECT_FALSE(builder->ScaleTransform->gameObject().activeSelf());
    unit->Activate();
    EXPECT_TRUE(builder->ScaleTransform->gameObject().activeSelf());
}

}  // namespace
