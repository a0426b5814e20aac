/*
 * Builds on the unit fixture so that animation tests can make a complete unit in one call and ask
 * which clip it is playing. MakeRiggedUnit creates a definition with a new body set, makes the
 * unit from it, attaches and builds the rig, and initializes the animation last. Player and
 * Playing then read the animator through the unit's CharacterBuilder, so they need a unit whose
 * rig has been built.
 */
#pragma once
// Whole units with a rig: the unit fixture's units plus a body builder dressed from a body
// set whose clips are all 26 rig clips, each of a known length.

#include <memory>
#include <string>

#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"
#include "engine/anim/Animator.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

class BodyRigFixture : public UnitFixture {
protected:
    // Every rig clip lasts 0.5 s and loops, except these.
    static float LengthOf(const std::string& name) {
        if (name == "anim_staff_attack1" || name == "anim_staff_attack2") return 0.6f;
        if (name == "anim_melee_attack1" || name == "anim_melee_attack2") return 0.7f;
        if (name == "anim_melee_stab") return 0.4f;
        if (name == "anim_bow_shoot" || name == "anim_bow_shoot_1") return 0.8f;
        if (name == "anim_staff_casting") return 0.9f;
        if (name == "anim_throw") return 0.3f;
        if (name == "anim_melee_charge") return 1.1f;
        return 0.5f;
    }

    BodySet_BM* MakeBodySet() {
        // The counter gives each set its own name in the registry, Set1, Set2 and so on, so one
        // test can build several units.
        auto* set = engine::AssetRegistry::Instance().Create<BodySet_BM>("Set" + std::to_string(++sets));
        for (const char* name : BodySetsLoader_BM::RequiredClips()) {
            auto clip = std::make_unique<engine::AnimationClip>();
            clip->SetName(name);
            clip->SetLength(LengthOf(name));
            clip->SetLoop(true);
            // Ownership of the clip passes to the set here, so the local pointer is empty
            // afterwards.
            set->Clips.push_back(std::move(clip));
        }
        // Each part gets its own order, falling with its index: part 0 gets 11, part 1 gets 10.
        for (int i = 0; i < CharacterBuilder_BM::BodyPartCount; ++i)
            set->DrawingOrder[CharacterBuilder_BM::PartNames()[static_cast<std::size_t>(i)]] = 11 - i;
        engine::Sprite sprite;
        sprite.path = "sprites/units/hero_body.svg";
        // Only the body and the normal head receive a sprite, both from the same image.
        set->body.push_back(set->AddSprite(sprite));
        set->head_normal.push_back(set->AddSprite(sprite));
        return set;
    }

    // A unit of `kind` with a built rig; the weapon picks the clips.
    Character_BM* MakeRiggedUnit(ATTACK_TYPE kind, WEAPON_TYPE weapon, bool boss = false) {
        CharacterDefinition_BM* def = MakeDefinition(kind);
        def->Boss = boss;
        def->BodySet = MakeBodySet();
        Character_BM* unit = MakeUnit<EnemyAI_BM>(def);
        auto* builder = unit->gameObject().AddComponent<CharacterBuilder_BM>();
        unit->CharacterBuilder = builder;
        builder->CreateRig();
        builder->Initialize(unit);
        builder->BuildBodySet(def->BodySet, true);
        // The weapon type must be set before Initialize, which is when the animation is set up for
        // the unit.
        unit->CharacterAnimation->WeaponType = weapon;
        unit->CharacterAnimation->Initialize(unit);
        return unit;
    }

    static engine::Animator& Player(Character_BM* unit) { return *unit->CharacterBuilder->Animator; }
    static std::string Playing(Character_BM* unit) {
        const engine::AnimationClip* clip = Player(unit).CurrentClip();
        // With no current clip the text "(none)" comes back, so a comparison fails with a readable
        // message instead of following a null pointer.
        return clip ? clip->name() : std::string("(none)");
    }

    // GoogleTest builds a new fixture object for each test, so the numbering starts again at 1.
    int sets = 0;
};
