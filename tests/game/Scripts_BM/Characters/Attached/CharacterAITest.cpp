/*
 * Checks how the four kinds of unit AI decide what to do next. A table gives each case the kind,
 * the game's state, the unit's state and whether a foe is near; the first test builds a unit and a
 * foe for each row, calls WhatToDo once and compares the state and walk destination it leaves. The
 * order within a row matters: the foe set is filled and the unit's earlier state set before the
 * decision is asked for. The second test covers a boss's answer to a hit, with its chance held at
 * 0 or 1.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Scripts_BM/Characters/Attached/BossAI_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/Attached/NPCAI_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

using S = CHARACTER_STATE_BM;
using G = GAME_STATE;

enum class Kind { Player, Enemy, Boss, NPC };

struct Decision {
    Kind kind;
    G game;
    S before;                    // the unit's state when asked
    bool foeInReach;             // a foe stands within the unit's reach
    S after;                     // the state the decision leaves
    std::optional<float> walkTo; // the walk's destination when it walks
};

// Destination 20 (+ formation offset -1), the encounter at 40 (heroes stop 7 short of it),
// the foe close by at x 0.5.
// clang-format off
const Decision kDecisions[] = {
    {Kind::Player, G::GAME_ON,        S::Idle,     false, S::Moving, 19.0f},
    {Kind::Player, G::GAME_ON,        S::Attack,   true,  S::Attack, std::nullopt},
    {Kind::Player, G::LEVEL_FINISHED, S::Attack,   true,  S::Moving, 19.0f},
    {Kind::Player, G::ENCOUNTER,      S::Idle,     false, S::Moving, 32.0f},
    {Kind::Player, G::MAIN_MENU,      S::Idle,     false, S::AI,     std::nullopt},
    {Kind::Player, G::GAME_ON,        S::Die,      true,  S::Die,    std::nullopt},
    {Kind::Player, G::GAME_ON,        S::Inactive, true,  S::Inactive, std::nullopt},
    {Kind::Enemy,  G::GAME_ON,        S::Attack,   true,  S::Moving, 19.0f},
    {Kind::Enemy,  G::LEVEL_FINISHED, S::Moving,   false, S::Idle,   std::nullopt},
    {Kind::Enemy,  G::ENCOUNTER,      S::Moving,   false, S::Idle,   std::nullopt},
    {Kind::Enemy,  G::GAME_ON,        S::Die,      false, S::Die,    std::nullopt},
    {Kind::Boss,   G::INITIALIZING,   S::Moving,   false, S::Idle,   std::nullopt},
    {Kind::Boss,   G::LEVEL_FINISHED, S::Moving,   false, S::Idle,   std::nullopt},
    {Kind::Boss,   G::GAME_ON,        S::Hit,      false, S::Moving, 19.0f},
    {Kind::Boss,   G::ENCOUNTER,      S::Idle,     false, S::AI,     std::nullopt},
    {Kind::Boss,   G::GAME_ON,        S::Die,      false, S::Die,    std::nullopt},
    {Kind::NPC,    G::GAME_ON,        S::Idle,     false, S::AI,     std::nullopt},
    {Kind::NPC,    G::ENCOUNTER,      S::Moving,   false, S::AI,     std::nullopt},
};
// clang-format on

class CharacterAITest : public UnitFixture {
protected:
    // The switch has no default label, so a compiler that checks switches can point out a kind
    // added to the enum but not here.
    Character_BM* Make(Kind kind, CharacterDefinition_BM* def) {
        switch (kind) {
            case Kind::Player: return MakeUnit<PlayerAI_BM>(def);
            case Kind::Enemy: return MakeUnit<EnemyAI_BM>(def);
            case Kind::Boss: return MakeUnit<BossAI_BM>(def);
            case Kind::NPC: return MakeUnit<NPCAI_BM>(def);
        }
        return nullptr;
    }
};

TEST_F(CharacterAITest, EachKindOfUnitDecidesByGameStateAndWhatItWasDoing) {
    // An encounter walk goes by this position instead of DestinationPosX: 40 - 7 for heroes - 1
    // for the formation offset gives the table's 32, while 20 - 1 gives 19.
    Globals_BM::actualEncounterPos = {40, 0, 0};
    for (const Decision& d : kDecisions) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(d.kind) << ", game " << static_cast<int>(d.game)
                                        << ", before " << static_cast<int>(d.before));
        auto* foes = engine::AssetRegistry::Instance().Create<TargetsRuntimeSet_BM>("Foes");
        CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE, 1.0f);
        def->CharacterConfig->DestinationPosX = 20.0f;
        // The unit finds its foe through this set, so the foe's Target is added to the same set
        // below.
        def->TargetsToAttack = {foes};
        Character_BM* unit = Make(d.kind, def);
        Character_BM* foe = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), d.foeInReach ? 0.5f : 30.0f);
        foes->Add(foe->Target);
        foes->RecomputeFrontAndRear();
        unit->SetPositionOffset({-1.0f, 0.0f});
        unit->SetState(S::Moving);  // the seeker takes note of the weapon
        unit->SetState(d.before);
        // Set after the setup, so that building the units and giving them their earlier states
        // does not run under the row's game state.
        Globals::ActualGameState = d.game;

        unit->WhatToDo();
        EXPECT_EQ(unit->ActualState(), d.after);
        if (d.walkTo) {
            EXPECT_NEAR(unit->CharacterWalk->Destination, *d.walkTo, 1e-5f);
        }
        // Puts play back, or the next row would build its units under this row's game state.
        Globals::ActualGameState = G::GAME_ON;
    }
}

TEST_F(CharacterAITest, AKnockedBackBossAnswersWithAnAutomaticAbilityOnlyByItsFixedChance) {
    for (float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        CharacterDefinition_BM* def = MakeDefinition(ATTACK_TYPE::MELEE);
        def->AutomaticAbilities = {AutomaticAbility{}};
        def->AutomaticAbilityProbabFixed = chance;
        Character_BM* boss = MakeUnit<BossAI_BM>(def);
        // A chance of 0 must never fire and 1 must fire every time, so twenty rounds catch a draw
        // that is wrong only now and then.
        for (int i = 0; i < 20; ++i) {
            // WhatToDo leaves the boss in AI or Moving, so each round has to knock it back again.
            boss->SetState(S::Hit);
            boss->WhatToDo();
            // Firing hands the boss to its ability and leaves the walk alone.
            EXPECT_EQ(boss->ActualState(), chance > 0.0f ? S::AI : S::Moving);
        }
    }
}

}  // namespace
