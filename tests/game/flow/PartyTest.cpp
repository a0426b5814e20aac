// The party through the real hero units: unlocking, restoring, walking in, falling.

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/UnitsSceneFixture.h"

namespace {

// Each test runs the real manager against the shared event assets. A hero's arrival or death is
// raised on its asset, the fixture's listeners hand it back to the manager, and the manager's own
// answers are seen in the counters, in unlockedHeroes and in the active set. Tests call Initialize
// first, mostly through Party, then NewGameInit before NewGameStart for a level, or MainMenuInit
// for the menu.
class PartyTest : public UnitsSceneFixture {
protected:
    void BuildScene(engine::Scene& s) override {
        party = BuildParty(s);
        // The event carries the base type, so the cast gives the manager a null pointer for a
        // character that is no Character_BM.
        finished.AddListener([this](CharacterControl* c) { party->PlayerFinishedMoving(dynamic_cast<Character_BM*>(c)); });
        death.AddListener([this](Character_BM* u, Character_BM* k, float d) { party->PlayerDeath(u, k, d); });
        unlocked.AddListener([this](CharacterControl* c) { unlockedHeroes.push_back(c); });
        // The lists are registered by address, so they are members: they must live as long as a
        // hero can still raise these events.
        a->playerFinishedMoving->RegisterListener(&finished);
        a->playerDeath->RegisterListener(&death);
        a->events->CharacterUnlockedEvent->RegisterListener(&unlocked);
        // Count gives a pointer to a running counter, so a test can look at the same counter
        // before and after a step.
        allDied = Count(a->allPlayersDied);
        allArrived = Count(a->allPlayersFinishedMoving);
    }

    GameStats& Stats() { return *Globals::GameStats; }
    // The index counts from 0 while hero numbers count from 1, so Definition(0) belongs to hero 1.
    // The index is not range-checked.
    CharacterDefinition_BM* Definition(int i) {
        return dynamic_cast<CharacterDefinition_BM*>(party->HeroDefinitions->Collection[static_cast<std::size_t>(i)]);
    }
    // This returns a copy. A line taken before a fall still names the fallen hero, while a new
    // call shows the shortened set.
    std::vector<Character_BM*> Active() const { return a->activePlayers->Collection; }
    // Heroes 1 to `count` play, the first start long past.
    void Party(int count) {
        // A level of 1 marks a hero as unlocked, and Initialize reads the levels to pick who
        // plays, so they are set before it. With FirstGameStart cleared, the unlocking done on a
        // first start stays out of the way.
        for (int i = 0; i < count; ++i) Stats().PlayersLevels[static_cast<std::size_t>(i)] = 1;
        Stats().FirstGameStart = false;
        party->Initialize();
        ASSERT_EQ(static_cast<int>(Active().size()), count);
    }

    PlayersManager_BM* party = nullptr;
    CharacterResponseList finished, unlocked;
    CharacterCharacterResponseList death;
    std::vector<CharacterControl*> unlockedHeroes;
    int* allDied = nullptr;
    int* allArrived = nullptr;
};

TEST_F(PartyTest, AFirstStartUnlocksAndSelectsHeroOneWithItsFirstArtefactAndAnnouncesItOnce) {
    // The fresh stats must say this is a first start, or Initialize would have no reason to unlock
    // anybody and the checks below would test nothing.
    ASSERT_TRUE(Stats().FirstGameStart);
    party->Initialize();
    Character_BM* first = party->HeroInstances[0];
    EXPECT_EQ(Stats().PlayersLevels[0], 1);
    // The stored key has the hero's number padded to three digits: slot 0 of PlayersLevels is
    // PlayersLevels_001. The default of 0 differs from the expected 1, so a value that was never
    // saved fails here.
    EXPECT_EQ(store.GetInt("PlayersLevels_001", 0), 1) << "saved";
    EXPECT_EQ(Stats().SelectedPlayers[0], 1);
    EXPECT_EQ(store.GetInt("SelectedPlayers_001", 0), 1);
    Artefact* artefact = Definition(0)->Artefacts.at(0);
    EXPECT_TRUE(artefact->Unlocked());
    EXPECT_EQ(first->EquippedArtefact(), artefact);
    EXPECT_EQ(Stats().EquippedArtefacts[0], artefact->Index);
    ASSERT_EQ(unlockedHeroes.size(), 1u);
    EXPECT_EQ(unlockedHeroes[0], first);
    ASSERT_EQ(Active().size(), 1u) << "only the unlocked hero takes part";
    EXPECT_EQ(Active()[0], first);
    EXPECT_EQ(first->ActualState(), CHARACTER_STATE_BM::Idle);
    EXPECT_EQ(party->HeroInstances[1]->ActualState(), CHARACTER_STATE_BM::Inactive);
    EXPECT_FLOAT_EQ(first->Target->ActualHealth(), first->CharacterStats->TotalHealthPoints());

    // The flush count shows that a repeated unlock leaves the store alone, besides raising no
    // event. UnlockPlayer takes the number from 1, so hero 2 goes with HeroInstances[1].
    const int flushes = store.FlushCount();
    PlayersManager_BM::UnlockPlayer(1, first);
    EXPECT_EQ(unlockedHeroes.size(), 1u) << "an unlocked hero is not announced again";
    EXPECT_EQ(store.FlushCount(), flushes);
    PlayersManager_BM::UnlockPlayer(2, party->HeroInstances[1]);
    EXPECT_EQ(Stats().PlayersLevels[1], 1);
    EXPECT_EQ(unlockedHeroes.size(), 2u);
    PlayersManager_BM::UnlockPlayer(2, party->HeroInstances[1]);
    EXPECT_EQ(unlockedHeroes.size(), 2u);
}

TEST_F(PartyTest, SavedGearIsTakenByIndexFromItsOwnCollectionAndAnUnknownIndexLeavesTheSlot) {
    auto& r = engine::AssetRegistry::Instance();
    auto* sword = r.Create<Weapon_BM>("TestSword");
    sword->Index = 3;
    auto* otherSword = r.Create<Weapon_BM>("OtherSword");
    otherSword->Index = 7;
    auto* weapons = r.Create<IndexedItemCollection>("Weapons");
    // The wanted sword stands second, so taking the first entry, or using the saved 3 as a
    // position in the collection, would not give it.
    weapons->Collection = {otherSword, sword};
    auto* armours = r.Create<IndexedItemCollection>("Armours");
    auto* mail = r.Create<Armor_BM>("TestMail");
    mail->Index = 3;  // the weapon's Index, in the armours' collection
    armours->Collection = {mail};
    a->collections->WeaponsCollectionPlayers = weapons;
    a->collections->ArmorsCollectionPlayers = armours;
    // The saved indexes must be in the stats before Party, since Initialize is what dresses the
    // heroes. Index 7 exists only among the weapons and 3 in both collections, so a search in the
    // wrong collection would put something in the armour slot.
    Stats().EquippedWeapon[0] = 3;
    Stats().EquippedArmor[0] = 7;
    Stats().EquippedHelmet[0] = 9;  // no helmet collection holds it
    Party(1);
    const CharacterEquip_BM* equip = party->HeroInstances[0]->CharacterEquip;
    EXPECT_EQ(equip->EquippedWeapon(), sword);
    EXPECT_EQ(equip->EquippedArmor(), nullptr) << "no armour has Index 7";
    EXPECT_EQ(equip->EquippedHelmet(), nullptr);
}

struct HealthCase {
    // This also becomes the test's name in the suite, so it must be unique and made of letters,
    // digits or underscores.
    const char* what;
    int replenishLevel;
    int savedHP;           // -1: none saved
    long secondsAway;      // since the last stored refill
    const char* expected;  // "full", "saved"
};

// The second base supplies GetParam, while the first keeps the party, the store and the clock at
// hand for each row of the table.
class PartyHealthTest : public PartyTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(PartyHealthTest, AHeroStartsAtTheHealthTheReplenishRulesGive) {
    const HealthCase& c = GetParam();
    Stats().ReplenishLevel = c.replenishLevel;
    Stats().PlayersActualHP[0] = c.savedHP;
    // The refill time is stamped before the clock moves, so Initialize finds exactly secondsAway
    // between the two. Stamped after the advance, the gap would be zero in each case.
    Stats().PlayersLastReplenishTime[0] = DateTime::Now();
    clock.Advance(std::chrono::seconds(c.secondsAway));
    Party(1);
    const Target_BM* target = party->HeroInstances[0]->Target;
    const float full = party->HeroInstances[0]->CharacterStats->TotalHealthPoints();
    // Full health must lie more than one point above the saved value, or "full" and "saved" could
    // both match. With 5 saved, full has to be above 6.
    ASSERT_GT(full, static_cast<float>(c.savedHP) + 1.0f);
    EXPECT_FLOAT_EQ(target->FullHealth(), full);
    EXPECT_FLOAT_EQ(target->ActualHealth(), std::string(c.expected) == "full" ? full : static_cast<float>(c.savedHP));
}

// A saved 0 gives full health at level 0 but stays 0 at level 1 with no time away, so at level 0
// the saved value is not used. At level 1, -1 means full and 5 stays 5. The last row is over three
// years away, which would overshoot if the refill were not capped.
INSTANTIATE_TEST_SUITE_P(Health, PartyHealthTest,
                         ::testing::Values(HealthCase{"NoReplenishYetMeansFull", 0, 0, 0, "full"},
                                           HealthCase{"NothingSavedMeansFull", 1, -1, 0, "full"},
                                           HealthCase{"SavedZeroAndNoTimeAway", 1, 0, 0, "saved"},
                                           HealthCase{"SavedAndNoTimeAway", 1, 5, 0, "saved"},
                                           HealthCase{"LongAwayFillsUpToFullOnly", 1, 0, 100000000, "full"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PartyTest, WhenTheSecondOfThreeFallsTheThirdClosesUpAndTheLastFallRaisesTheEndOnce) {
    Party(3);
    party->NewGameInit(GAME_STATE::GAME_ON);
    party->NewGameStart(GAME_STATE::GAME_ON);
    const std::vector<Character_BM*> line = Active();
    const float gap = a->players->InGameGapX;
    // A hero's offset is minus its place in the line times the gap, with places counted from 0.
    // The third hero starts at -2 gaps, moves to -1 when the second falls and to 0 when the first
    // falls.
    EXPECT_FLOAT_EQ(line[2]->PositionOffset().x, -2.0f * gap);
    // A million points of damage is meant to kill in one hit. The death event reaches PlayerDeath
    // within this call, so the shortened line can be checked without running a frame.
    line[1]->Target->HitTarget(1e6f, nullptr);
    ASSERT_EQ(Active().size(), 2u);
    EXPECT_FLOAT_EQ(line[2]->PositionOffset().x, -1.0f * gap);
    EXPECT_EQ(*allDied, 0);
    line[0]->Target->HitTarget(1e6f, nullptr);
    EXPECT_FLOAT_EQ(line[2]->PositionOffset().x, 0.0f);
    EXPECT_EQ(*allDied, 0);
    line[2]->Target->HitTarget(1e6f, nullptr);
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(*allDied, 1);
    EXPECT_FLOAT_EQ(line[2]->PositionOffset().x, 0.0f) << "the line is not redone after the last fall";
    // The set is already empty here, so a manager that only asked whether anyone is left would
    // raise the end a second time.
    party->PlayerDeath(line[2], nullptr, 0.0f);  // a late report of a hero no longer in the line
    EXPECT_EQ(*allDied, 1);
}

TEST_F(PartyTest, ThePartyWalksInFromTheLeftAndReportsOnceEveryHeroHasArrived) {
    Party(2);
    // The destination lies to the right of the starting point at -6, so both heroes have a way to
    // walk and neither counts as arrived at once.
    for (int i = 0; i < 2; ++i) Definition(i)->CharacterConfig->DestinationPosX = -2.0f;
    party->NewGameInit(GAME_STATE::GAME_ON);
    party->NewGameStart(GAME_STATE::GAME_ON);
    const std::vector<Character_BM*> line = Active();
    for (Character_BM* hero : line) {
        // Each start is shifted by the hero's own offset, so the second hero begins one gap
        // further left than the first.
        EXPECT_NEAR(hero->transform().position().x, -6.0f + hero->PositionOffset().x, 1e-4f);
        EXPECT_NEAR(hero->transform().position().y, hero->PositionOffset().y, 1e-4f);
        EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Moving);
    }
    int frames = 0;
    // The frame limit keeps a lost report from hanging the test. As long as nothing is reported,
    // the two heroes must not both have finished, so the report has to come in the very frame the
    // last one arrives.
    while (*allArrived == 0 && frames < 600) {
        Frames(1);
        ++frames;
        if (*allArrived == 0) {
            EXPECT_FALSE(line[0]->ActualState() == CHARACTER_STATE_BM::FinishedMoving &&
                         line[1]->ActualState() == CHARACTER_STATE_BM::FinishedMoving);
        }
    }
    EXPECT_EQ(*allArrived, 1);
    for (Character_BM* hero : line) {
        EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::FinishedMoving);
        EXPECT_GT(hero->transform().position().x, -6.0f + hero->PositionOffset().x + 1.0f) << "it walked right";
    }
    // The heroes stay in their finished state during these frames, which must not raise the report
    // again.
    Frames(60);
    EXPECT_EQ(*allArrived, 1);
}

TEST_F(PartyTest, TheAirshipsOperatorStaysOutOfTheLineUntilTheAirshipIsDestroyed) {
    Party(3);
    party->AirshipDestroyed();
    EXPECT_EQ(Active().size(), 3u) << "nobody operates the airship: nothing happens";
    Character_BM* pilot = party->HeroInstances[1];
    // The operator is named before the new game is set up, because that is when the line is formed
    // without it.
    Globals_BM::heroOperatingAirship = pilot;
    party->NewGameInit(GAME_STATE::GAME_ON);
    party->NewGameStart(GAME_STATE::GAME_ON);
    const std::vector<Character_BM*> line = Active();
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(std::count(line.begin(), line.end(), pilot), 0);
    // The operator is parked at -50, far left of the -6 the others start from.
    EXPECT_NEAR(pilot->transform().position().x, -50.0f, 1e-4f);
    EXPECT_EQ(pilot->ActualState(), CHARACTER_STATE_BM::Idle);
    // Hero 3 takes the second place, so its offset is one gap instead of two.
    EXPECT_FLOAT_EQ(party->HeroInstances[2]->PositionOffset().x, -a->players->InGameGapX) << "the line closes";
    Frames(30);
    EXPECT_NEAR(pilot->transform().position().x, -50.0f, 1e-4f) << "it does not walk in";

    party->AirshipDestroyed();
    ASSERT_EQ(Active().size(), 3u);
    // The freed operator joins at the end of the line, whatever its hero number, and starts 1.5
    // units beyond the left screen edge.
    EXPECT_EQ(Active().back(), pilot);
    EXPECT_NEAR(pilot->transform().position().x, Globals_BM::ScreenEdgeLeftX() - 1.5f, 1e-4f);
    EXPECT_EQ(pilot->ActualState(), CHARACTER_STATE_BM::Moving);
    Frames(30);
    EXPECT_GT(pilot->transform().position().x, Globals_BM::ScreenEdgeLeftX() - 1.5f) << "it walks in";
}

TEST_F(PartyTest, JumpingOnStartFollowsItsProbability) {
    Party(4);
    // Chances of 0 and 100 have a certain outcome, so no random seed is needed. Five rounds for
    // each give a roll that is off at either end more chances to show.
    for (const auto& [percent, jumps] : {std::pair{0, false}, std::pair{100, true}}) {
        SCOPED_TRACE(percent);
        a->players->JumpOnStartProbab = percent;
        for (int round = 0; round < 5; ++round) {
            for (Character_BM* hero : Active()) hero->Stop();
            party->NewGameInit(GAME_STATE::GAME_ON);
            for (Character_BM* hero : Active()) EXPECT_EQ(hero->CharacterWalk->Jumping, jumps);
        }
    }
}

TEST_F(PartyTest, TheMenuPlacesTheHeroesOnTheLeftAndRightSpotsInTurn) {
    Party(3);
    // No game flow runs in this scene, so the state is set by hand before the manager is told of
    // it.
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    party->MainMenuInit(GAME_STATE::MAIN_MENU);
    const std::vector<Character_BM*> line = Active();
    // Places alternate between the spots, so the first and third heroes share the left one. Each
    // starts 1.5 units outside its spot, on that spot's own side, and has walked onto it after 240
    // frames.
    EXPECT_NEAR(line[0]->transform().position().x, a->players->MenuPosHeroLeft - 1.5f, 1e-4f);
    EXPECT_NEAR(line[1]->transform().position().x, a->players->MenuPosHeroRight + 1.5f, 1e-4f);
    EXPECT_NEAR(line[2]->transform().position().x, a->players->MenuPosHeroLeft - 1.5f, 1e-4f);
    Frames(240);
    EXPECT_NEAR(line[0]->transform().position().x, a->players->MenuPosHeroLeft, 1e-3f);
    EXPECT_NEAR(line[1]->transform().position().x, a->players->MenuPosHeroRight, 1e-3f);
    EXPECT_NEAR(line[2]->transform().position().x, a->players->MenuPosHeroLeft, 1e-3f);
}

}  // namespace
