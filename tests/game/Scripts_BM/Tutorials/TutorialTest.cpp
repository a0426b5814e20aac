// The tutorial's manager, sequences and steps on a small scene: which sequence a placement
// finds, a sequence run step by step through its taps, a skip that ends the sequence where it
// is, list slots named out of range, and the tapping hand's press cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tutorials/TutorialEffects.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

using Placement = TutorialSequence::SEQUENCE_PLACEMENT;

// Builds a small scene with a manager wired by hand, stores saved data in memory, and collects
// toasts and the number of flushes. Tests add sequences and steps with Sequence() and Step(),
// start one through the manager, and run frames until a condition holds.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // Set before the stats are loaded, so that LoadAll reads from this empty memory store.
        LoadSaveTools::SetStore(&store);
        store.SetFlushObserver([this] { ++flushes; });
        engine.scenes().Register(0, "tutorial", [this](engine::Scene& s) { Build(s); });
        engine.scenes().LoadScene(0);
        // Loading only asks for the scene; this call carries it out and runs Build, which fills in
        // manager and scene for the lines below.
        engine.scenes().ProcessPending();
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        // One flag for each sequence, found at its Index - 1, so tests may use an Index from 1 to
        // 6. Assigned after LoadAll so that loading cannot change it.
        stats.TutorialSequencesFinished.assign(6, 0);
        auto& registry = engine::AssetRegistry::Instance();
        Globals::InGameTime = registry.Create<CustomTime>("InGameTime");
        events = registry.Create<Config_events>("Config_events");
        events->GlobalMessageEvent = registry.Create<GlobalMessageEvent>("GlobalMessageEvent");
        toastListener.AddListener([this](const std::string& text, ProcessedIndexedItem*) { toasts.push_back(text); });
        events->GlobalMessageEvent->RegisterListener(&toastListener);
        Globals::Config_events = events;
        // Comes last, when the scene, stats, clock and events it may need are in place.
        manager->Initialize();
    }
    // The observer captures this fixture and LoadSaveTools holds the address of its store, so both
    // are let go before the fixture's members are destroyed.
    void TearDown() override {
        store.SetFlushObserver(nullptr);
        LoadSaveTools::SetStore(nullptr);
        testsupport::ResetAllStatics();
    }

    void Build(engine::Scene& s) {
        engine::GameObject* root = s.CreateObject("TutorialManager");
        manager = root->AddComponent<TutorialManager_BM>();
        manager->Canvas = root->AddComponent<engine::Canvas>();
        manager->FaderImage = s.CreateObject("Fader", &root->transform())->AddComponent<engine::Image>();
        // The circle and the main button are children of this object, so moving the highlight to a
        // step's spot brings them along.
        engine::GameObject* highlight = s.CreateObject("Highlight", &root->transform());
        manager->TutorialMoveEffect = highlight->AddComponent<TutorialMoveEffect_BM>();
        manager->TutorialMoveEffect->MovedTransform = highlight->AddComponent<engine::RectTransform>();
        engine::GameObject* circle = s.CreateObject("Circle", &highlight->transform());
        manager->TutorialScaleEffect = circle->AddComponent<TutorialScaleEffect_BM>();
        manager->TutorialScaleEffect->ScaledTransform = &circle->transform();
        manager->TutorialScaleEffect->ScaleEffectImage = circle->AddComponent<engine::Image>();
        engine::GameObject* hand = s.CreateObject("Hand", &root->transform());
        manager->TappingEffect = hand->AddComponent<TappingEffect_BM>();
        manager->TappingEffect->rt = hand->AddComponent<engine::RectTransform>();
        manager->TappingEffect->ScaledTransform = &hand->transform();
        manager->TappingEffect->TapHandImage = hand->AddComponent<engine::Image>();
        manager->TappingEffect->TapEffectImage = s.CreateObject("Glow", &hand->transform())->AddComponent<engine::Image>();
        manager->MainButton = s.CreateObject("MainButton", &highlight->transform())->AddComponent<engine::Button>();
        manager->SkipTutorialButton = s.CreateObject("Skip", &root->transform())->AddComponent<engine::Button>();
        engine::GameObject* message = s.CreateObject("Message", &root->transform());
        manager->MessageRoot = message->AddComponent<engine::RectTransform>();
        manager->MessageText = message->AddComponent<engine::Text>();
        scene = &s;
    }

    // The order of calls matters: the manager's list keeps it, and a search by placement takes the
    // first match.
    TutorialSequence* Sequence(int index, Placement placement, int group = 1) {
        auto* sequence = scene->CreateObject("Sequence" + std::to_string(index))->AddComponent<TutorialSequence>();
        sequence->Index = index;
        sequence->GroupIndex = group;
        sequence->Placement = placement;
        manager->TutorialSequences.push_back(sequence);
        return sequence;
    }
    // A step that points at a spot on the screen and counts its defined action.
    TutorialEntry* Step(TutorialSequence* sequence, engine::Vec2 spot, int* actions) {
        // The steps of a sequence are components on the sequence's own object and run in the order
        // of TutorialEntries.
        auto* entry = sequence->gameObject().AddComponent<TutorialEntry>();
        entry->PositionOffset = spot;  // no target: the spot is the offset from (0, 0)
        entry->MessageSet = {"Tutorial_01_msg"};
        // Keeps the bare pointer, so the counter must live as long as the sequence can still run.
        entry->OnEntryFinishEvent = {[actions] { ++*actions; }};
        sequence->TutorialEntries.push_back(entry);
        return entry;
    }
    // Tests the condition before each frame, so it runs none if the condition already holds, and
    // once more after the last. The limit of 600 frames is ten seconds at 60 a second and keeps a
    // stuck sequence from hanging the test.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine.Step();
        return done();
    }
    // A button that is interactable but sits on an inactive object cannot be tapped, so both are
    // needed to count as waiting for a tap.
    bool ButtonOn() const { return manager->MainButton->interactable && manager->MainButton->gameObject().activeSelf(); }
    bool FaderOn() const { return manager->FaderImage->enabled() && manager->FaderImage->gameObject().activeSelf(); }
    const std::vector<int>& Flags() const { return Globals::GameStatsOrCreate().TutorialSequencesFinished; }

    engine::Engine engine;
    engine::MemoryPreferences store;
    engine::Scene* scene = nullptr;
    TutorialManager_BM* manager = nullptr;
    Config_events* events = nullptr;
    ResponseList<const std::string&, ProcessedIndexedItem*> toastListener;
    std::vector<std::string> toasts;
    int flushes = 0;
};

TEST_F(TutorialTest, APlacementFindsItsFirstShowableSequenceAndNothingWhileTheTutorialIsOff) {
    TutorialSequence* first = Sequence(1, Placement::MENU);
    TutorialSequence* second = Sequence(2, Placement::MENU);
    TutorialSequence* shop = Sequence(3, Placement::SHOP_SHOWN);
    TutorialSequence* fourth = Sequence(4, Placement::MENU);
    // Holds the second sequence back until the one with Index 3 is marked as finished, that is,
    // until flag 2 is set.
    second->PreviousSequence = shop;

    EXPECT_EQ(manager->GetSequence(Placement::MENU, -1, true), first);
    EXPECT_EQ(manager->GetSequence(Placement::MENU, 4, true), fourth) << "by its Index";
    // No sequence was made for this placement.
    EXPECT_EQ(manager->GetSequence(Placement::FACTORY_SHOWN, 0, true), nullptr);
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.TutorialSequencesFinished[0] = 1;
    EXPECT_EQ(manager->GetSequence(Placement::MENU, -1, false), first) << "without the test a shown one counts";
    EXPECT_EQ(manager->GetSequence(Placement::MENU, -1, true), fourth) << "the second waits for the shop's sequence";
    stats.TutorialSequencesFinished[2] = 1;
    // The second is free now and stands before the fourth in the list, so it wins.
    EXPECT_EQ(manager->GetSequence(Placement::MENU, -1, true), second);
    stats.TutorialEnabled = false;
    EXPECT_EQ(manager->GetSequence(Placement::MENU, -1, true), nullptr);
    // With the tutorial off nothing is found, even when the test for being showable is left out.
    EXPECT_EQ(manager->GetSequence(Placement::SHOP_SHOWN, -1, false), nullptr);
}

TEST_F(TutorialTest, ASequenceCountsAsShownFromItsStartAndEachStepWaitsForTheTapOnItsSpot) {
    TutorialSequence* sequence = Sequence(2, Placement::NEW_GAME_START);
    int actions[2] = {0, 0};
    Step(sequence, {300, 200}, &actions[0]);
    sequence->TutorialEntries.push_back(nullptr);  // an empty slot is passed over
    Step(sequence, {700, 150}, &actions[1]);

    // Looks up the sequence placed at the start of a new game and runs it. Its Index is 2, so the
    // flag to look at is 1.
    manager->NewGameStart(GAME_STATE::GAME_ON);
    EXPECT_EQ(Flags()[1], 1) << "shown from the start";
    EXPECT_GE(flushes, 1) << "and written at once";
    EXPECT_TRUE(manager->Canvas->enabled());
    EXPECT_TRUE(FaderOn());

    ASSERT_TRUE(StepUntil([&] { return ButtonOn(); })) << "the first step waits for its tap";
    EXPECT_EQ(manager->TutorialMoveEffect->MovedTransform->anchoredPosition, (engine::Vec2{300, 200}));
    EXPECT_EQ(manager->TappingEffect->rt->anchoredPosition, (engine::Vec2{300, 200}));
    EXPECT_EQ(manager->MessageRoot->anchoredPosition, (engine::Vec2{300 + TutorialEntry::MessageShiftX, 200}));
    EXPECT_TRUE(manager->SkipTutorialButton->gameObject().activeSelf()) << "the circle closed in while the tutorial is on";
    // Two seconds of frames, to show that a step does not go on by itself with time.
    engine.RunFrames(120);
    EXPECT_EQ(actions[0], 0) << "nothing goes on without the tap";

    // Build leaves the button without a handler, so the test connects it to the manager here, and
    // both clicks below go through it.
    manager->MainButton->onClick.push_back([this] { manager->ButtonTapped(); });
    manager->MainButton->Click();
    // The button goes off within the click itself. Otherwise the wait on the next line would be
    // met at once by the first step's button.
    EXPECT_FALSE(ButtonOn());
    ASSERT_TRUE(StepUntil([&] { return ButtonOn(); })) << "the second step, past the empty slot";
    EXPECT_EQ(actions[0], 1);
    EXPECT_EQ(manager->TutorialMoveEffect->MovedTransform->anchoredPosition, (engine::Vec2{700, 150}));
    manager->MainButton->Click();
    ASSERT_TRUE(StepUntil([&] { return !manager->Canvas->enabled(); })) << "the sequence ends";
    EXPECT_EQ(actions[1], 1);
    EXPECT_FALSE(FaderOn());
    EXPECT_FALSE(ButtonOn());
    // The flag set at the start makes the showable test reject it, so the same placement finds
    // nothing a second time.
    EXPECT_EQ(manager->GetSequence(Placement::NEW_GAME_START, -1, true), nullptr) << "shown once";
}

// Sequences 1 and 3 share group 1 and sequence 5 is in group 2, so a skip of the first must set
// flags 0 and 2 and leave flag 4 alone.
TEST_F(TutorialTest, ASkipMarksItsGroupTurnsTheTutorialOffAndEndsTheSequenceWhereItIs) {
    TutorialSequence* running = Sequence(1, Placement::MENU_ANYTIME, 1);
    Sequence(3, Placement::SHOP_SHOWN, 1);
    TutorialSequence* other = Sequence(5, Placement::FACTORY_SHOWN, 2);
    int actions[3] = {0, 0, 0};
    // Three steps at x 200, 300 and 400, each with its own counter, so it shows which actions have
    // run.
    for (int i = 0; i < 3; ++i) Step(running, {200.0f + 100 * i, 300}, &actions[i]);

    manager->MainMenuShow(GAME_STATE::MAIN_MENU);
    ASSERT_EQ(manager->ActualSequence, running);
    ASSERT_TRUE(StepUntil([&] { return ButtonOn(); }));
    manager->SkipTutorial();

    EXPECT_FALSE(Globals::GameStatsOrCreate().TutorialEnabled);
    EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1, 0, 0, 0})) << "the whole group, the one not reached included";
    ASSERT_EQ(toasts.size(), 1u);
    // Compared with the localized text and not a fixed one, so a change of wording does not break
    // the test.
    EXPECT_EQ(toasts[0], LocalizationManager::Localize("Tutorial_skip"));
    EXPECT_EQ(actions[0], 0) << "a skip runs no action";
    // The later steps of the skipped sequence never come: no dimmed screen without a button.
    engine.RunFrames(240);
    EXPECT_FALSE(FaderOn());
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(manager->Canvas->enabled());
    EXPECT_FALSE(manager->SkipTutorialButton->gameObject().activeSelf());
    EXPECT_EQ(actions[1] + actions[2], 0);

    // The placements are quiet now; a sequence started directly still runs, without its skip button.
    EXPECT_EQ(manager->GetSequence(Placement::FACTORY_SHOWN, -1, true), nullptr);
    int otherAction = 0;
    // This sequence had no steps until now; it gets its only one just before it is started.
    Step(other, {400, 400}, &otherAction);
    // Bypasses GetSequence, which finds nothing while the tutorial is off.
    manager->ShowTutorialSequence(other);
    ASSERT_TRUE(StepUntil([&] { return ButtonOn(); }));
    EXPECT_FALSE(manager->SkipTutorialButton->gameObject().activeSelf());
    // Calls the manager directly, because this test has not connected the main button to it.
    manager->ButtonTapped();
    ASSERT_TRUE(StepUntil([&] { return !manager->Canvas->enabled(); }));
    EXPECT_EQ(otherAction, 1);
}

TEST_F(TutorialTest, ListSlotsNamedOutsideTheListGiveNoPositionAndNoTap) {
    engine::GameObject* listObject = scene->CreateObject("List");
    auto* list = listObject->AddComponent<ScrollViewController>();
    int taps[2] = {0, 0};
    // Owns the rows, while the slots keep bare pointers to them. Each row is allocated on its own,
    // so the pointers stay good when the vector grows.
    std::vector<std::unique_ptr<ScrollViewEntry>> rows;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* slotObject = scene->CreateObject("Slot" + std::to_string(i), &listObject->transform());
        slotObject->transform().SetLocalPosition({0, 0, 0});
        auto* slot = slotObject->AddComponent<ScrollViewSlot>();
        rows.push_back(std::make_unique<ScrollViewEntry>());
        // Takes the slot number by value, since the loop variable is gone when the tap comes.
        rows.back()->Button1Delegate = [&taps, i](ScrollViewSlot*) { ++taps[i]; };
        slot->Entry = rows.back().get();
        list->InventorySlots.push_back(slot);
    }
    auto* entry = scene->CreateObject("Entry")->AddComponent<TutorialEntry>();
    entry->ScrollView = list;
    entry->ScrollViewForTap = list;
    entry->PositionOffset = {10, 20};
    // The list has slots 0 and 1. The values tried are one past the end, far past it, and below
    // the start.
    for (int index : {2, 7, -1}) {
        entry->ScrollViewSlotIndex = index;
        entry->ScrolLViewSlotForTap = index;
        // With no slot to stand on, the position is just the offset of the entry.
        EXPECT_EQ(entry->GetPositionForButton(), (engine::Vec3{10, 20, 0})) << "slot " << index;
        // True means a real tap, which is passed on to the slot, and false a skip. Here even the
        // real tap must reach no row.
        entry->OnButtonTapped(true);
    }
    EXPECT_EQ(taps[0] + taps[1], 0);
    entry->ScrolLViewSlotForTap = 1;
    entry->OnButtonTapped(true);
    EXPECT_EQ(taps[1], 1) << "a slot inside the list is tapped";
    entry->OnButtonTapped(false);
    EXPECT_EQ(taps[1], 1) << "a skip taps nothing";
}

// A cycle of 1.6 s has eight steps of 0.2 s, which is 12 frames each, or 96 frames in all.
TEST_F(TutorialTest, TheTappingHandPressesOnceEveryEightSteps) {
    TappingEffect_BM* hand = manager->TappingEffect;
    hand->Go({50, 60, 0});
    EXPECT_TRUE(hand->TapHandImage->enabled());
    std::vector<int> glowFrames;
    bool was = false;
    for (int frame = 1; frame <= 2 * 96; ++frame) {  // two cycles of 1.6 s at 60 frames a second
        engine.Step();
        // Records only the frames where the glow changes, so two cycles must give four entries:
        // on, off, on, off.
        if (hand->TapEffectImage->enabled() != was) glowFrames.push_back(frame);
        was = hand->TapEffectImage->enabled();
    }
    // The glow comes at the end of the press (3 steps in) and goes when the hand is back up (5).
    ASSERT_EQ(glowFrames.size(), 4u);
    // 3 steps * 12 frames = 36 for the glow to come and 5 * 12 = 60 for it to go. One frame either
    // way is allowed for rounding in the added-up time.
    EXPECT_NEAR(glowFrames[0], 36, 1);
    EXPECT_NEAR(glowFrames[1], 60, 1);
    // The allowance is 2 here because each of the two frames may be off by one.
    EXPECT_NEAR(glowFrames[2] - glowFrames[0], 96, 2) << "one cycle is 1.6 s";
    hand->Hide();
    EXPECT_FALSE(hand->TapHandImage->enabled());
}

}  // namespace
