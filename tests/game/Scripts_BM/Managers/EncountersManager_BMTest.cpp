/*
 * Plays encounters in a stepped scene and checks what reaches the player: picture, dialog,
 * visitor, airship, chest and the hand-back to the level. Some tests enter through the channels a
 * level raises, some call ShowAs with an encounter and a phase, and others call a single method of
 * the manager. The inputs are mostly globals and fields of the shared location, so they have to be
 * set before the call that reads them. Results are read from `log`, an ordered list of names, and
 * from `continued`, which counts hand-backs and keeps counting through a test.
 */
#include "game/Scripts_BM/Managers/EncountersFixture.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWait.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Attached/NPCAI_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/LocationChestContents.h"

namespace {

using Names = std::vector<std::string>;

// Adds the two builders that the visitor test uses to get a complete character without the party's
// setup.
class EncountersManager_BMTest : public EncountersFixture {
protected:
    // The config is a second registry asset whose name derives from the definition's, so each
    // visitor needs a name of its own. With an attack type of NONE the visitor carries no attack.
    CharacterDefinition_BM* MakeDefinition(const std::string& name, int index) {
        auto& r = engine::AssetRegistry::Instance();
        auto* def = r.Create<CharacterDefinition_BM>(name);
        def->Index = index;
        def->AttackType = ATTACK_TYPE::NONE;
        def->CharacterConfig = r.Create<CharacterConfig_BM>(name + ".Config");
        return def;
    }
    // The visiting character, built as the party's units are: a unit with its walk,
    // animation, stats and target.
    Character_BM* MakeNPC() {
        // The shared character config is in place before the first component is added, so code
        // that reads it from then on finds this test's characters.
        Globals_BM::Config_characters_BM = a->characters;
        engine::GameObject* object = scene->CreateObject("npc");
        auto* unit = object->AddComponent<Character_BM>();
        // Adding a component does not fill the unit's own pointer to it, so each one is assigned
        // here. A new attached part needs both the component and the assignment.
        unit->CharacterWalk = object->AddComponent<CharacterWalk_BM>();
        unit->CharacterWait = object->AddComponent<CharacterWait>();
        unit->CharacterAnimation = object->AddComponent<CharacterAnimation_BM>();
        unit->CharacterEquip = object->AddComponent<CharacterEquip_BM>();
        unit->CharacterBuff = object->AddComponent<CharacterBuff_BM>();
        unit->CharacterStats = object->AddComponent<CharacterStats>();
        unit->CharacterAI = object->AddComponent<NPCAI_BM>();
        unit->Target = object->AddComponent<Target_BM>();
        return unit;
    }
};

// A replay is not kinematic in any phase tried here. Outside a replay the opening encounter is
// kinematic even without a first finish, while the closing one depends on it: true with the flag
// set, false without.
TEST_F(EncountersManager_BMTest, KinematicityFollowsThePhaseTheReplayAndTheFirstFinish) {
    struct Case {
        ENCOUNTER_PHASE_BM phase;
        bool replay;
        bool firstFinish;
        bool kinematic;
    };
    const Case cases[] = {
        {ENCOUNTER_PHASE_BM::START_GAME, false, false, true}, {ENCOUNTER_PHASE_BM::START_GAME, true, false, false},
        {ENCOUNTER_PHASE_BM::MID_GAME, false, true, true},    {ENCOUNTER_PHASE_BM::MID_GAME, true, true, false},
        {ENCOUNTER_PHASE_BM::END_GAME, false, true, true},    {ENCOUNTER_PHASE_BM::END_GAME, false, false, false},
        {ENCOUNTER_PHASE_BM::END_GAME, true, false, false},
    };
    for (const Case& c : cases) {
        // The method takes no arguments, so these three globals make up the whole input of a row
        // and are all rewritten on each pass.
        Globals_BM::encounterPhaseToShow = c.phase;
        Globals_BM::ReplayingLocation = c.replay;
        Globals_BM::actualLocationFirstFinish = c.firstFinish;
        EXPECT_EQ(encounters->GetEncounterKinematicity(), c.kinematic)
            << static_cast<int>(c.phase) << " replay " << c.replay << " first finish " << c.firstFinish;
    }
}

// Follows one encounter from the level's start to its first wave: the start leads to the ENCOUNTER
// state, the heroes' arrival opens the dialog, and the second accepted tap closes it and hands
// back to the level.
TEST_F(EncountersManager_BMTest, AnOpeningEncounterTalksUntilTheLastTapAndThenTheLevelGoesOn) {
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    a->newGameStart->Raise();
    // The picture is checked only once the state has changed, because the level waits a moment
    // before it starts the encounter.
    ASSERT_GE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::ENCOUNTER; }), 0);
    EXPECT_EQ(encounters->EncounterInScene_startGame->ImageInScene->sprite, opening->ImageInScene);
    EXPECT_TRUE(encounters->EncounterInScene_startGame->ImageInScene->visible);

    a->allPlayersFinishedMoving->Raise();  // the heroes stand at the encounter
    ExpectAboutSeconds(FramesUntil([&] { return dialog->IsShowing(); }), 0.6);
    // The first line is locked until the bubbles have grown and 0.25 s have passed.
    dialog->AllScreenButton->Click();
    // An index still at 0 shows that the early click was dropped and not kept for later; a kept
    // click would skip the first line once the button opens.
    EXPECT_EQ(dialog->TextIndex, 0);
    // The opening dialog has two lines. This tap moves to the second, so `continued` must still be
    // 0; the next tap ends the dialog.
    ASSERT_TRUE(TapWhenOpen());
    EXPECT_EQ(dialog->ShownText(), "Thank you kindly.");
    EXPECT_EQ(continued, 0);
    ASSERT_TRUE(TapWhenOpen());
    ASSERT_GE(FramesUntilLogged("Wave"), 0);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(log, (Names{"Wave"})) << "no chest outside the closing encounter";
    // Two more seconds give a repeated hand-back time to show, as it would start a second wave.
    Seconds(2);
    EXPECT_EQ(continued, 1);
}

TEST_F(EncountersManager_BMTest, LeavingForTheMenuDuringTheDialogDropsItWithoutGoingOn) {
    // The chest is filled and the finish counts as the first, so a chest could follow the dialog.
    // Its absence below is then due to the return to the menu and not to an empty chest.
    location->ChestsFirstPlay.ChestBasic = MakeChest("Gold", {{gold, 1}});
    Globals_BM::actualLocationFirstFinish = true;
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    // Leaving is delayed until the button accepts taps. Were it still locked, the taps below would
    // be ignored anyway and prove nothing.
    ASSERT_GE(FramesUntil([&] { return dialog->AllScreenButton->interactable; }, 120), 0);
    encounters->MainMenuInit(GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(dialog->DialogCanvas->enabled());
    // A tap is tried both through the button and straight on the dialog, as neither way may bring
    // back a dialog that was dropped.
    dialog->AllScreenButton->Click();
    dialog->Tapped();
    Seconds(3);
    EXPECT_EQ(log, Names{}) << "no chest in the menu";
    EXPECT_EQ(continued, 0);
}

// A replay takes the short path through the closing encounter: the picture is shown, the dialog is
// left out and the chest follows directly.
TEST_F(EncountersManager_BMTest, AReplaysClosingEncounterShowsItsPictureAndGivesTheReplayChestWithoutADialog) {
    Globals_BM::ReplayingLocation = true;
    // The first-play chest is filled too, with another currency, so that taking the wrong contents
    // would show up as gold in the spray.
    location->ChestsFirstPlay.ChestBasic = MakeChest("FirstGold", {{gold, 20}});
    location->ChestsReplay.ChestBasic = MakeChest("ReplayGems", {{gems, 3}});
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    EXPECT_TRUE(encounters->EncounterInScene_endGame->ImageInScene->visible);
    EXPECT_EQ(encounters->EncounterInScene_endGame->ImageInScene->sprite, closing->ImageInScene);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(log, (Names{"Chest"})) << "the chest comes at once";
    ASSERT_GE(FramesUntil([&] { return continued == 1; }, 900), 0);
    EXPECT_FALSE(dialog->IsShowing());
    // The quantity is split into single objects: 3 gems leave the chest as three entries of 1, not
    // as one entry of 3.
    EXPECT_EQ(Sprayed(), (std::vector<std::pair<IndexedItem*, int>>{{gems, 1}, {gems, 1}, {gems, 1}}));
    EXPECT_TRUE(rewards.empty()) << "loot objects are credited only when collected";
}

// Fixes the order in which the kinds of play are asked: a quest first, then a replay, then a
// sublocation, else the first play. The first two rows set both flags to prove it, and the
// quantities 1, 2 and 3 tell which contents were taken.
TEST_F(EncountersManager_BMTest, TheChestHoldsTheContentsOfTheKindOfPlay) {
    location->ChestsFirstPlay.ChestBasic = MakeChest("First", {{gold, 1}});
    location->ChestsReplay.ChestBasic = MakeChest("Replay", {{gold, 2}});
    location->ChestsSublocation.ChestBasic = MakeChest("Sublocation", {{gold, 3}});
    struct Case {
        GAME_MODE mode;
        bool replay;
        bool sublocation;
        int quantity;
    };
    const Case cases[] = {{GAME_MODE::QUEST, true, true, 1},
                          {GAME_MODE::MAIN_STORY, true, true, 2},
                          {GAME_MODE::MAIN_STORY, false, true, 3},
                          {GAME_MODE::MAIN_STORY, false, false, 1}};
    // The chest belongs to the closing encounter, so the phase is set once for all rows.
    Globals_BM::encounterPhaseToShow = ENCOUNTER_PHASE_BM::END_GAME;
    for (const Case& c : cases) {
        Globals_BM::actualGameMode = c.mode;
        Globals_BM::ReplayingLocation = c.replay;
        Globals_BM::PlayingSublocation = c.sublocation;
        // The same chest is filled four times in a row, so each call has to clear the previous
        // contents before it adds its own.
        encounters->ShowChest();
        EXPECT_EQ(chest->chestContents[0].IndexedItem, gold);
        EXPECT_EQ(chest->chestContents[0].Quantity, c.quantity) << "mode " << static_cast<int>(c.mode) << " replay "
                                                                 << c.replay << " sublocation " << c.sublocation;
        EXPECT_EQ(chest->chestContents[1].IndexedItem, nullptr) << "the previous filling is gone";
    }
}

// Covers both outcomes for the location's own item list. When nothing in it may be given, the
// chest is left out and the level is handed back after 0.1 s; otherwise the chest is shown.
TEST_F(EncountersManager_BMTest, AnEmptyChestWhoseFirstItemIsNotGivenIsSkipped) {
    Globals_BM::encounterPhaseToShow = ENCOUNTER_PHASE_BM::END_GAME;
    Globals_BM::ReplayingLocation = true;  // a replay gives no currency from the chest items
    // The leading entry without an item must not take up a place: on a first finish the gems,
    // second in this list, land in slot 0.
    location->ItemsInChest = {{nullptr, 1}, {gems, 2}};
    encounters->ShowChest();
    EXPECT_EQ(log, Names{});
    ExpectAboutSeconds(FramesUntil([&] { return continued == 1; }), 0.1);

    Globals_BM::ReplayingLocation = false;
    Globals_BM::actualLocationFirstFinish = true;
    encounters->ShowChest();
    EXPECT_EQ(log, Names{"Chest"});
    EXPECT_EQ(chest->itemsInChest[0].IndexedItem, gems);
    EXPECT_EQ(chest->itemsInChest[0].Quantity, 2);
}

// The items are claimed when the finished count equals half the sublocations, rounded up: 5 give
// 3, and 4 give 2. The match is exact, so 3 of 4 claims nothing and the items come once. A
// location with one sublocation, or a run that is not a sublocation, claims nothing.
TEST_F(EncountersManager_BMTest, SublocationItemsAreClaimedOnTheRunThatReachesHalfTheSublocations) {
    struct Case {
        int sublocations;
        int finished;
        bool playingSublocation;
        bool claimed;
    };
    const Case cases[] = {{2, 1, true, true},  {2, 0, true, false}, {3, 2, true, true},  {3, 1, true, false},
                          {4, 2, true, true},  {4, 3, true, false}, {5, 3, true, true},  {5, 2, true, false},
                          {1, 1, true, false}, {2, 1, false, false}};
    for (const Case& c : cases) {
        Globals_BM::actualLocationSublocations = c.sublocations;
        Globals_BM::PlayingSublocation = c.playingSublocation;
        Globals::GameStats->FinishedSublocations1[0] = c.finished;
        EXPECT_EQ(encounters->ClaimItemsForSublocations(), c.claimed)
            << c.sublocations << " sublocations, " << c.finished << " finished";
    }
}

// Contents come in two forms. Without a draw count the entries go in as listed; with one, here 3,
// that many items are drawn and the entries' quantities serve as weights.
TEST_F(EncountersManager_BMTest, AChestContentsGivesItsEntriesAsListedOrDrawsByWeight) {
    // An entry without an item or with a quantity of 0 is passed over and leaves no gap, so these
    // four entries fill two slots: gold 7, then gems 2.
    encounters->AddContentToChest(MakeChest("Listed", {{gold, 7}, {nullptr, 3}, {gems, 0}, {gems, 2}}));
    ASSERT_GE(chest->chestContents.size(), 2u);
    EXPECT_EQ(chest->chestContents[0].IndexedItem, gold);
    EXPECT_EQ(chest->chestContents[0].Quantity, 7);
    EXPECT_EQ(chest->chestContents[1].IndexedItem, gems);
    EXPECT_EQ(chest->chestContents[1].Quantity, 2);
    EXPECT_EQ(chest->chestContents[2].IndexedItem, nullptr);

    // The listed contents are cleared first, so that the drawn items start at slot 0 again.
    chest->ResetContents();
    Currency* copper = MakeCurrency("TestCopper", 3);
    ChestContents* drawn = MakeChest("Drawn", {{gold, 5}, {gems, 1}, {copper, 0}}, 3);
    // The expected items are drawn here with the manager's own helper, then the generator is
    // seeded alike and the manager draws for itself. The two agree as long as the manager makes
    // one draw for each item and takes no other random number in between.
    engine::Random::Global().Seed(11);
    std::vector<IndexedItem*> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(Helpers::GetWeightedItem(drawn->ProcessedItems)->IndexedItem);
    engine::Random::Global().Seed(11);
    encounters->AddContentToChest(drawn);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chest->chestContents[i].IndexedItem, expected[i]);
        EXPECT_NE(chest->chestContents[i].IndexedItem, copper) << "a weight of 0 is never drawn";
        // A drawn item counts as one piece. The 5 beside gold is its weight, 5 chances in 6, and
        // not an amount.
        EXPECT_EQ(chest->chestContents[i].Quantity, 1);
    }
    EXPECT_EQ(chest->chestContents[3].IndexedItem, nullptr);
}

// A perk's next level on the first factory is added at its price, in what it is paid in;
// a perk already at its last level adds nothing.
TEST_F(EncountersManager_BMTest, AChestForAPerkHoldsThePriceOfItsNextLevel) {
    auto& r = engine::AssetRegistry::Instance();
    auto* factory = scene->CreateObject("PerkTestFactory")->AddComponent<Factory_BM>();
    // Factory numbers start at 1 while the saved perk lists start at 0, so factory 1 reads the
    // outer list's entry 0.
    factory->Index = 1;
    Globals_BM::Factories = {factory};
    auto* perk = r.Create<FactoryPerk_BM>("PerkTestSpeed");
    perk->Index = 2;
    perk->FactoryPerkLevels.resize(2);
    perk->FactoryPerkLevels[0].RequiredValuable = gold;
    perk->FactoryPerkLevels[0].Price = 40;
    perk->FactoryPerkLevels[1].RequiredValuable = gems;
    perk->FactoryPerkLevels[1].Price = 9;
    // The contents have no entries of their own, so whatever lands in slot 0 is the perk's price.
    ChestContents* content = MakeChest("Perk", {});
    content->ResourcesForPerk = perk;
    struct Case {
        int bought;
        IndexedItem* item;
        int quantity;
    };
    // The number of levels bought is also the position of the next one: with 0 bought, level entry
    // 0 costs 40 gold; with 1, entry 1 costs 9 gems; with 2 there is no entry left.
    const Case cases[] = {{0, gold, 40}, {1, gems, 9}, {2, nullptr, 0}};
    for (const Case& c : cases) {
        // Perk 2 of factory 1 is read from [0][1], so the bought count goes in second place behind
        // a 0 for perk 1.
        Globals::GameStats->FactoryPerks.assign(1, std::vector<int>{0, c.bought});
        chest->ResetContents();
        encounters->AddContentToChest(content);
        ASSERT_FALSE(chest->chestContents.empty());
        EXPECT_EQ(chest->chestContents[0].IndexedItem, c.item) << c.bought << " levels bought";
        if (c.item) {
            EXPECT_EQ(chest->chestContents[0].Quantity, c.quantity) << c.bought << " levels bought";
        }
    }
    // The list is global, so it is emptied to keep a pointer to this test's factory from reaching
    // a later test.
    Globals_BM::Factories.clear();
}

// Plays the last location from start to outro. Both its encounters run at the same location, so
// the location alone cannot decide: the opening one goes on to a wave and the closing one loads
// the outro.
TEST_F(EncountersManager_BMTest, TheLastStoryLocationStartsTheOutroOnlyFromItsSavedFinish) {
    a->encounters->LastLocationBeforeOutro = location;
    // With a filled chest, finding no "Chest" in the log below means the outro took its place.
    location->ChestsFirstPlay.ChestBasic = MakeChest("Gold", {{gold, 20}});
    // An opening encounter there comes before the location is finished: the level goes on.
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    a->newGameStart->Raise();
    ASSERT_GE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::ENCOUNTER; }), 0);
    a->allPlayersFinishedMoving->Raise();
    ASSERT_TRUE(TapWhenOpen());
    ASSERT_TRUE(TapWhenOpen());
    ASSERT_GE(FramesUntilLogged("Wave"), 0);
    EXPECT_FALSE(outroLoaded);

    // Loot gathered in the level is held by the statistics until the loot window.
    a->inGameStatistics->SetIsActive(true);
    a->inGameStatistics->AddItemToList(gems, 4);
    a->allEnemiesDied->Raise();  // the only wave: the finish is saved, the closing encounter follows
    ASSERT_GE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::ENCOUNTER; }, 600), 0);
    // The finish is already saved when the closing encounter begins, so the outro that follows
    // cannot lose it.
    EXPECT_EQ(store.GetInt("FinishedLocations_001", 0), 4);
    a->allPlayersFinishedMoving->Raise();
    ASSERT_TRUE(TapWhenOpen());
    const long long frames = FramesUntil([&] { return outroLoaded; }, 300);
    EXPECT_EQ(rewards, (std::vector<std::pair<IndexedItem*, int>>{{gems, 4}})) << "credited before the level is left";
    // The bubbles shrink (0.3 s), then the screen is covered over 1.5 s.
    EXPECT_GE(frames, static_cast<long long>((1.5 + 0.2) * 60));
    // The expected 0.3 + 1.5 = 1.8 s is 108 frames, and the bounds of 1.7 s and 1.9 s leave about
    // 6 frames on either side.
    EXPECT_LE(frames, static_cast<long long>((1.5 + 0.4) * 60));
    EXPECT_EQ(continued, 1) << "only the opening encounter handed back";
    EXPECT_FALSE(std::count(log.begin(), log.end(), "Chest")) << "no chest before the outro";
    EXPECT_FALSE(std::count(log.begin(), log.end(), "Loot"));
}

// Covers where the visitor stands, when it leaves and how far it pushes the chest aside, then
// repeats the closing encounter as a replay to see the chest without a visitor.
TEST_F(EncountersManager_BMTest, AVisitorStandsBeforeTheEncounterLeavesAfterTheDialogAndMovesTheChestLeft) {
    encounters->NPC = MakeNPC();
    // The default definition differs from the encounter's own, so the later check shows that the
    // encounter's character takes precedence.
    encounters->DefaultNPCDefinition = MakeDefinition("Stranger", 40);
    encounters->Initialize();
    EXPECT_FALSE(encounters->NPC->IsAlive()) << "parked until an encounter brings it";
    closing->CharacterDef = MakeDefinition("Ferrywoman", 41);
    closing->NPCPosOffset = {0.5f, 0.2f, 0};
    closing->NPCLeaveDir = DIRECTION_1D::RIGHT;
    location->ChestsFirstPlay.ChestBasic = MakeChest("Gold", {{gold, 1}});
    Globals_BM::actualEncounterPos = {10, 0, 0};
    Globals_BM::actualLocationFirstFinish = true;

    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    EXPECT_TRUE(encounters->NPCShown);
    EXPECT_EQ(encounters->NPC->ActualDefinition(), closing->CharacterDef);
    // The place is the encounter's x of 10, less 3, plus the encounter's own offset of 0.5: 7.5.
    // The height is 0.1 plus the offset of 0.2.
    EXPECT_FLOAT_EQ(encounters->NPC->transform().position().x, 10 - 3 + 0.5f);
    EXPECT_FLOAT_EQ(encounters->NPC->transform().position().y, 0.1f + 0.2f);
    ASSERT_TRUE(TapWhenOpen());
    ASSERT_GE(FramesUntilLogged("Chest"), 0);
    EXPECT_EQ(encounters->NPC->ActualState(), CHARACTER_STATE_BM::Moving) << "it walks off, not at once";
    // With a visitor the chest stands 2.5 to the left, at 7.5; in the replay below it stands at 9.
    EXPECT_FLOAT_EQ(chest->RootGO->transform().position().x, 10 - 2.5f);
    // The first chest has to hand back before the encounter is shown again, or the two runs would
    // overlap.
    ASSERT_GE(FramesUntil([&] { return continued == 1; }, 900), 0);

    // A replay's closing encounter brings nobody: the chest stands 1 to the left.
    Globals_BM::actualLocationFirstFinish = false;
    Globals_BM::ReplayingLocation = true;
    location->ChestsReplay.ChestBasic = MakeChest("ReplayGold", {{gold, 1}});
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    EXPECT_FALSE(encounters->NPCShown);
    EXPECT_FLOAT_EQ(chest->RootGO->transform().position().x, 10 - 1.0f);
}

// Two locations bring an airship before the chest: 5 unlocks the first airship, 13 raises the
// level of the current one. The flight starts after a short delay, and the chest follows 1.5 s
// after it.
TEST_F(EncountersManager_BMTest, TheAirshipLocationsFlyTheAirshipInBeforeTheChestOnTheirFirstFinish) {
    auto* airship = engine::AssetRegistry::Instance().Create<Airship_BM>("TestAirship");
    // The current airship is number 2, so the calls for location 5, which name airship 1, cannot
    // have come from it.
    airship->Index = 2;
    Globals_BM::actualAirship = airship;
    location->ChestsFirstPlay.ChestBasic = MakeChest("Gold", {{gold, 1}});
    // Without lines there is no dialog to tap through, so the delays below are measured from the
    // start of the encounter.
    closing->DialogSet.clear();
    struct Case {
        int index;
        Names calls;
        Names before;  // raised at once
        std::string flight;
        double startingDelay;
    };
    const Case cases[] = {{5, {"UnlockAirship 1"}, {}, "Airship 1", 0.1},
                          {13, {"UnlockNextLevel 2", "SelectLevel 2 1"}, {"Swap 2"}, "Airship 2", 0.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        location->Index = c.index;
        // The log and the calls are compared whole, so both are emptied before each case.
        log.clear();
        encounters->AirshipsInUse().calls.clear();
        Globals_BM::actualLocationFirstFinish = true;
        ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
        EXPECT_EQ(encounters->AirshipsInUse().calls, c.calls);
        EXPECT_EQ(log, c.before);
        ExpectAboutSeconds(FramesUntilLogged(c.flight), c.startingDelay);
        ExpectAboutSeconds(FramesUntilLogged("Chest"), 1.5);
        // The chest drops its callback when it is done. The next case waits for that, so that its
        // own chest does not meet one still open.
        ASSERT_GE(FramesUntil([&] { return chest->Callback == nullptr; }, 900), 0);
        Frames(10);
    }
    // A later finish of the same location flies nothing in.
    log.clear();
    // The location index is still 13 from the last case, so the first-finish flag is what makes
    // the difference here.
    Globals_BM::actualLocationFirstFinish = false;
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    EXPECT_EQ(log, Names{"Chest"});
}

}  // namespace

// Being the last location is not enough for the outro: while a sublocation is played, the closing
// encounter gives its chest and hands back as elsewhere.
TEST_F(EncountersManager_BMTest, AnEarlierSublocationOfTheLastLocationEndsWithItsChestAndNotTheOutro) {
    a->encounters->LastLocationBeforeOutro = location;
    location->ChestsSublocation.ChestBasic = MakeChest("Sublocation", {{gold, 3}});
    Globals_BM::actualLocationSublocations = 2;
    Globals_BM::PlayingSublocation = true;
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    ASSERT_GE(FramesUntil([&] { return continued == 1; }, 900), 0) << "the level goes on to its loot window";
    EXPECT_FALSE(outroLoaded);
    EXPECT_EQ(log, (Names{"Chest"}));

    // The last sublocation's close hands over to the outro.
    Globals_BM::PlayingSublocation = false;
    ShowAs(closing, ENCOUNTER_PHASE_BM::END_GAME);
    EXPECT_GE(FramesUntil([&] { return outroLoaded; }, 600), 0);
    // The count is still 1 from the sublocation's close, so the close that loaded the outro did
    // not hand back as well.
    EXPECT_EQ(continued, 1);
}
