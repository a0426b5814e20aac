// The game's own abilities from content, on the party's heroes and a boss: the templates
// are built from the loaded definitions, the artefacts carry them, and firing them in a
// running scene has their effect.

#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityTemplates_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Spells/SpellTemplates_BM.h"
#include "Scripts/Buffs/BuffController.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "game/flow/UnitsSceneFixture.h"
#include "scenes/UnitTemplates.h"

namespace {

// Puts a party, its ability templates and the loaded stats into one scene, then checks both the
// content's wiring and one ability in action. BuildScene runs in a fixed order: party, spell
// templates, ability templates, manager, the global ability list, and last the stats load that
// relies on that list. The first test only reads definitions from the asset registry. The second
// writes levels through Stats(), initialises the party so that the hero takes them up, and then
// advances the scene with Frames.
class AbilitySkirmishTest : public UnitsSceneFixture {
protected:
    void BuildScene(engine::Scene& s) override {
        party = BuildParty(s);
        engine::GameObject* controller = &party->gameObject();
        engine::GameObject* templates = s.CreateObject("Templates");
        // Everything created below this parent stays inactive in the hierarchy, so the templates
        // themselves take no part in the fight.
        templates->SetActive(false);
        // Built before the ability templates, whose constructor takes a pointer to it.
        SpellTemplates_BM spells(s, &templates->transform(), a->activePlayers, a->activePlayers, a->activeEnemies,
                                 a->basic->SpellsPool);
        abilityTemplates = std::make_unique<AbilityTemplates_BM>(s, &templates->transform(), &spells, a->activePlayers);
        manager = controller->AddComponent<AbilitiesManager>();
        manager->AbilitiesRoot = &s.CreateObject("Abilities")->transform();
        manager->Initialize();
        // As the game's initialiser does: the record's ability arrays reach the highest index.
        Globals_BM::AllAbilities.clear();
        // The list is global and outlives a single test, hence the clearing first; without it,
        // entries from an earlier scene would remain.
        for (AbilityController_BM* ability : abilityTemplates->All())
            if (ability->HasSavedProgress()) Globals_BM::AllAbilities.push_back(ability);
        Globals::GameStatsOrCreate().LoadAll();
    }

    // Dereferences the global without a null check, so it may be called only after BuildScene has
    // created the stats.
    GameStats& Stats() { return *Globals::GameStats; }

    PlayersManager_BM* party = nullptr;
    AbilitiesManager* manager = nullptr;
    std::unique_ptr<AbilityTemplates_BM> abilityTemplates;
};

TEST_F(AbilitySkirmishTest, EveryHerosFirstArtefactCarriesAnAbilityAndTheBossesHaveTheirs) {
    for (const char* artefact : {"ThunderJar", "WispLantern", "BadgerAmulet", "OakenHorn", "MoonstoneBead"}) {
        const Artefact* found = engine::AssetRegistry::Instance().Find<Artefact>(artefact);
        ASSERT_NE(found, nullptr) << artefact;
        EXPECT_NE(found->Ability, nullptr) << artefact;
    }
    for (const char* boss : {"MuckBadger", "LandfillKing"}) {
        const auto* definition = engine::AssetRegistry::Instance().Find<CharacterDefinition_BM>(boss);
        ASSERT_NE(definition, nullptr) << boss;
        // The exact count has to hold before element 0 is read below; an ASSERT leaves the test
        // here, while an EXPECT would go on to the access.
        ASSERT_EQ(definition->AutomaticAbilities.size(), 1u) << boss;
        EXPECT_NE(definition->AutomaticAbilities[0].Ability, nullptr) << boss;
        EXPECT_GT(definition->AutomaticAbilityProbabFixed, 0.0f) << boss;
    }
}

TEST_F(AbilitySkirmishTest, BramsThunderChargeFromHisArtefactStrengthensHimAndHeCharges) {
    // These values must be in place before party->Initialize(). Index 0 is the slot of the hero
    // read from HeroInstances[0].
    Stats().PlayersLevels[0] = 1;
    Stats().FirstGameStart = false;
    Stats().AbilityLevels[0] = 2;  // the thunder charge, unlocked and upgraded once
    party->Initialize();
    Character_BM* bram = party->HeroInstances[0];
    AbilityController_BM* ability = bram->CharacterAbilities->ActualAbility();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->Level(), 2);
    // Level 2 brings two charges here, and the single increase below makes three.
    EXPECT_EQ(ability->Charges(), 2);
    // Decoding the jar's charge blueprint gives the ability one more charge.
    ability->IncreaseCharges();
    EXPECT_EQ(ability->Charges(), 3);

    auto* button = scene->CreateObject("AbilityButton")->AddComponent<AbilityButton_BM>();
    // Connected before the ability is fired, so that the button's countdown counter can register
    // the shot.
    bram->CharacterAbilities->ConnectAbilityButton(button);
    bram->Activate();
    bram->MoveTo(10.0f, 0.0f, 0.0f, false, false, false);
    Frames(10);
    ASSERT_TRUE(bram->CanFireAbility());
    // Taken after the ten frames of walking, so the final comparison measures only movement from
    // the moment of firing.
    const float startX = bram->transform().position().x;
    bram->FireActiveAbility();
    // No frame runs between the shot and these checks: the state, the countdown and the buff must
    // all be set within the call itself.
    EXPECT_EQ(bram->ActualState(), CHARACTER_STATE_BM::Charge);
    EXPECT_EQ(button->CountdownsStarted(), 1);
    bool strengthened = false;
    // The index alone is not enough, as an entry in the list may be inactive.
    for (const BuffController* buff : bram->CharacterBuff->ActualBuffs)
        if (buff->Active() && buff->Index == 1) strengthened = true;  // Buff_Strength
    EXPECT_TRUE(strengthened);
    // Stops as soon as the charge ends, or after 240 frames at the latest; the check that follows
    // tells a finished charge from one that ran into the limit.
    for (int i = 0; i < 240 && bram->ActualSpecialAttack() == SPECIAL_ATTACK_TYPES::CHARGE; ++i) Frames(1);
    EXPECT_EQ(bram->ActualSpecialAttack(), SPECIAL_ATTACK_TYPES::NONE);
    EXPECT_GT(bram->transform().position().x, startX);
}

}  // namespace
