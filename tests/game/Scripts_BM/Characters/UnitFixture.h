/*
 * Tests that derive from this fixture first ask for a definition, then hand it to the unit
 * builder, which wires the scripts together and leaves the unit active in the scene. By then the
 * set-up has pointed the game's globals at the fixture's own character configuration and switched
 * the game state to play. The frame helpers then step the engine so that the units' scripts run.
 * Definitions come from the asset registry and units from the scene, so the fixture itself keeps
 * just the configuration and the counter that tells the definitions apart.
 */
#pragma once
// A loaded scene where whole units are built: a unit object with every attached script the
// game gives a fighting unit (actions, animation, equipment, buffs, stats, target, striker,
// target seeker), set up from its own definition and configuration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWait.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/SceneTest.h"
#include "support/StaticsReset.h"

class UnitFixture : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The global holds the address of a member, so it is good only as long as this fixture
        // object lives.
        Globals_BM::Config_characters_BM = &characters;
        Globals::ActualGameState = GAME_STATE::GAME_ON;
    }

    // A definition of the kind with its own configuration.
    CharacterDefinition_BM* MakeDefinition(ATTACK_TYPE kind, float range = 1.0f) {
        auto& r = engine::AssetRegistry::Instance();
        // The counter goes up before it is used: the first definition is "Unit1" with index 1, and
        // its parts are "Unit1.Config", "Unit1.Weapon" and "Unit1.Set". Index 0 is not handed out.
        const std::string name = "Unit" + std::to_string(++definitions);
        auto* def = r.Create<CharacterDefinition_BM>(name);
        def->Index = definitions;
        def->AttackType = kind;
        // The range is written here and again as the weapon's reach, so the two agree. With
        // ATTACK_TYPE::NONE there is no weapon or equipment set, and this is the sole place that
        // holds it.
        def->AttackRange = range;
        def->CharacterConfig = r.Create<CharacterConfig_BM>(name + ".Config");
        // A fighting unit carries a weapon of its kind; its attack type and reach come from it.
        if (kind != ATTACK_TYPE::NONE) {
            auto* weapon = r.Create<Weapon_BM>(name + ".Weapon");
            weapon->AttackType = kind;
            weapon->BasicRange = range;
            // Whatever is neither RANGED nor MAGICAL falls through to a sword.
            weapon->WeaponType = kind == ATTACK_TYPE::RANGED    ? WEAPON_TYPE::BOW
                                 : kind == ATTACK_TYPE::MAGICAL ? WEAPON_TYPE::STAFF
                                                                : WEAPON_TYPE::SWORD;
            auto* set = r.Create<EquipmentSet_BM>(name + ".Set");
            set->Weapon = {weapon};
            def->EquipmentSet = set;
        }
        return def;
    }

    // A unit with every script, initialised, set up from `def`, at full health, Idle.
    template <class AI> Character_BM* MakeUnit(CharacterDefinition_BM* def, float x = 0.0f, float health = 10.0f) {
        engine::GameObject* object = scene->CreateObject("unit");
        object->transform().SetPosition({x, 0, 0});
        auto* unit = object->AddComponent<Character_BM>();
        // Each script is stored in the unit's field as it is added. All of them must be in place
        // before Initialize, which gets no other list of them.
        unit->CharacterWalk = object->AddComponent<CharacterWalk_BM>();
        unit->CharacterAttack = object->AddComponent<CharacterAttack_BM>();
        unit->CharacterPushBack = object->AddComponent<CharacterPushBack_BM>();
        unit->CharacterCharge = object->AddComponent<CharacterCharge_BM>();
        unit->CharacterCast = object->AddComponent<CharacterCast_BM>();
        unit->CharacterThrow = object->AddComponent<CharacterThrow_BM>();
        unit->CharacterWait = object->AddComponent<CharacterWait>();
        unit->CharacterAnimation = object->AddComponent<CharacterAnimation_BM>();
        unit->CharacterEquip = object->AddComponent<CharacterEquip_BM>();
        unit->CharacterBuff = object->AddComponent<CharacterBuff_BM>();
        unit->CharacterStats = object->AddComponent<CharacterStats>();
        // AI cannot be deduced from the arguments, so a caller names it, and it must be a
        // component type that the CharacterAI field accepts.
        unit->CharacterAI = object->AddComponent<AI>();
        unit->Target = object->AddComponent<Target_BM>();
        unit->Striker = object->AddComponent<Striker_BM>();
        unit->TargetSeeker = object->AddComponent<TargetSeeker_BM>();
        unit->Initialize();
        // The definition, the health and the place are applied while the unit is deactivated; it
        // goes live at the end, complete.
        unit->Deactivate(false);
        unit->RefreshDefinition(def, nullptr, true, true);
        unit->NewGameInit(health);
        // The place is set a second time so that the unit stands at x whatever the set-up calls
        // did to its position.
        unit->transform().SetPosition({x, 0, 0});
        unit->Activate();
        return unit;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Counts 60 frames to a second. The cast cuts off the fraction, so the added half rounds to
    // the nearest frame: 0.33 s is 19.8 frames, and 20.3 is cut to 20 instead of 19.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Config_characters_BM characters;
    // GoogleTest builds a fresh fixture for each test, so the numbering starts over every time.
    int definitions = 0;
};
