// The main menu's effects: the tab lift, the shine, the decoration's flight, the butterfly
// and the manager that makes one decoration per kind.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/UI/MainMenuButtonActivision.h"
#include "Scripts_BM/UI/MainMenuEffect.h"
#include "Scripts_BM/UI/MenuEffectMove.h"
#include "Scripts_BM/UI/MenuEffectsManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/ShineEffect.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTest.h"

namespace {

// The fixture adds tabs that have a lift, which MainMenuPartsTest leaves out. With it, a tab's
// height and whether it can be tapped change over several frames instead of at once, so the tests
// run frames between a tap and its checks.
class MenuEffectsTest : public testsupport::SceneTest {
protected:
    // A tab of the bar with its background and lift, laid out at x.
    MenuMainButton* AddTab(const char* name, float x) {
        engine::GameObject* object = scene->CreateObject(name);
        object->AddComponent<engine::RectTransform>();
        auto* tab = object->AddComponent<MenuMainButton>();
        tab->BgrImage = object->AddComponent<engine::Image>();
        tab->Button = object->AddComponent<engine::Button>();
        tab->ActivisionScript = object->AddComponent<MainMenuButtonActivision>();
        tab->Initialize(100, x);
        tab->Refresh(true, true, -1);
        return tab;
    }
    // The lift moves the background's rect, so its y tells how far a tab has risen: 0 at rest, 10
    // when lifted.
    static float Y(MenuMainButton* tab) { return tab->BgrImage->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
};

TEST_F(MenuEffectsTest, ASelectedTabRisesAndTheOneItLeavesSinksBackOverAFifthOfASecond) {
    MenuMainButton* home = AddTab("Home", 0);
    MenuMainButton* map = AddTab("Map", 100);
    home->ButtonTapped();
    engine.RunFrames(13);  // 0.2 s and a frame
    EXPECT_FLOAT_EQ(Y(home), 10);
    EXPECT_FALSE(home->Button->interactable);

    // No frame runs between this tap and the next check, so it sees where the lowering starts,
    // before any movement.
    map->ButtonTapped();
    EXPECT_FLOAT_EQ(Y(home), 10) << "the lowered tab starts from the lifted place";
    // Six frames are half of the 0.2 seconds. The checks ask for a height strictly between the
    // ends and so do not depend on the shape of the motion.
    engine.RunFrames(6);
    EXPECT_GT(Y(home), 0);
    EXPECT_LT(Y(home), 10);
    EXPECT_FALSE(home->Button->interactable) << "not tappable until it is back in its place";
    // With the six before, 14 frames have passed, two more than the twelve the motion takes.
    // Arriving is what makes the old tab tappable again.
    engine.RunFrames(8);
    EXPECT_FLOAT_EQ(Y(home), 0);
    EXPECT_TRUE(home->Button->interactable);
    EXPECT_FLOAT_EQ(Y(map), 10);
    EXPECT_FALSE(map->Button->interactable);

    // Selected again while selected (the menu reopening): the raise replaces the lowering's
    // callback, so the tab stays untappable and lifted.
    map->ButtonTapped();
    // Twenty frames are longer than a whole motion, so a callback left from a lowering would have
    // had time to make the button tappable.
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Y(map), 10);
    EXPECT_FALSE(map->Button->interactable);
}

TEST_F(MenuEffectsTest, TheShineSweepsOnceAndHides) {
    engine::GameObject* object = scene->CreateObject("Shine");
    auto* rt = object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    auto* shine = object->AddComponent<ShineEffect>();
    shine->rt = rt;
    shine->EffectImage = image;
    shine->AnchoredPosStart = {-100, 0};
    shine->AnchoredPosTarget = {100, 0};
    // Reset puts the shine in its resting state with the image off; Go is what switches it on.
    shine->Reset();
    EXPECT_FALSE(image->enabled());
    shine->Go();
    EXPECT_TRUE(image->enabled());
    // The sweep runs from -100 to 100, so its middle is at x 0.
    engine.RunFrames(15);  // a quarter of a second: half way
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 1);
    // That makes 31 frames, one past the half second a whole sweep takes.
    engine.RunFrames(16);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -100) << "back at the start for the next sweep";
    // The component switches itself off after the sweep, so the next one needs another Go.
    EXPECT_FALSE(shine->enabled());
}

TEST_F(MenuEffectsTest, AFlightFollowsItsCurvesAsFactorsAndArrivesOnce) {
    engine::GameObject* object = scene->CreateObject("Flyer");
    auto* move = object->AddComponent<MenuEffectMove>();
    move->Speed = 2;  // 4 units: two seconds
    int arrived = 0;
    // Factors of 1 leave the path straight. At 2 units a second, 60 frames bring the flyer to x 2,
    // and the 61 after them end one frame past the two seconds.
    move->Go({4, 0, 0}, engine::AnimationCurve::Constant(1), engine::AnimationCurve::Constant(1), [&] { ++arrived; });
    engine.RunFrames(60);
    EXPECT_NEAR(object->transform().position().x, 2, 0.05f);
    engine.RunFrames(61);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(object->transform().position().x, 4);
    // More frames after the arrival check that the callback is not called again while the flyer
    // rests at its target.
    engine.RunFrames(30);
    EXPECT_EQ(arrived, 1);

    // A factor of 0.5 on x halves the straight path's x along the way, not at the end.
    object->transform().SetPosition({0, 2, 0});
    // This flight has no callback, so arriving must work without one. Half way the straight path
    // is at x 2 and the factor makes it 1; at the end the factor no longer counts, or x would stop
    // at 2 instead of 4.
    move->Go({4, 2, 0}, engine::AnimationCurve::Constant(0.5f), engine::AnimationCurve::Constant(1), nullptr);
    engine.RunFrames(60);
    EXPECT_NEAR(object->transform().position().x, 1, 0.05f);
    EXPECT_NEAR(object->transform().position().y, 2, 0.01f);
    engine.RunFrames(61);
    EXPECT_FLOAT_EQ(object->transform().position().x, 4);
}

// Puts a butterfly with its flight and one wing animator into the scene, on a screen of known
// size, so that its entry points and landing spots can be compared with fixed numbers.
class ButterflyTest : public MenuEffectsTest {
protected:
    void SetUp() override {
        MenuEffectsTest::SetUp();
        // The side edges are at 8 and -8 and the top is at 4.5. The entry points expected below,
        // 8.2 and 4.8, lie just outside them.
        Globals_BM::ScreenWorldHalfWidth = 8;
        Globals_BM::ScreenWorldHalfHeight = 4.5f;
        engine::GameObject* root = scene->CreateObject("Butterfly");
        butterfly = root->AddComponent<MainMenuEffect_butterfly>();
        butterfly->MenuEffectMove = root->AddComponent<MenuEffectMove>();
        // At 4 units a second the 300 frames the tests wait cover 20 units, more than the screen's
        // width of 16, so a flight has ended by then.
        butterfly->MenuEffectMove->Speed = 4;
        butterfly->AnimationWingLeft = root->AddComponent<engine::Animator>();
        butterfly->EndPosOffsets = {{-1, 0, 0}, {1, 0.5f, 0}, {2, -1, 0}};
        butterfly->Initialize();
    }
    MainMenuEffect_butterfly* butterfly = nullptr;
};

TEST_F(ButterflyTest, EachShowingLandsOnOneOfItsSpotsAndHidingAtOnceNeverFliesOff) {
    EXPECT_FALSE(butterfly->gameObject().activeSelf()) << "made switched off";
    // Positions are collected over twelve showings, since a single showing cannot tell whether the
    // choice varies.
    std::set<std::pair<float, float>> spots, entries;
    for (int i = 0; i < 12; ++i) {
        butterfly->Show();
        EXPECT_TRUE(butterfly->gameObject().activeSelf());
        const engine::Vec3 entry = butterfly->transform().position();
        entries.insert({entry.x, entry.y});
        // From a side it comes in just past an edge; from above just over the top.
        if (butterfly->fromAbove)
            EXPECT_FLOAT_EQ(entry.y, 4.8f);
        else
            EXPECT_TRUE(entry.x == 8.2f || entry.x == -8.2f) << entry.x;
        engine.RunFrames(300);
        const engine::Vec3 landed = butterfly->transform().position();
        spots.insert({landed.x, landed.y});
        // The wings change to their idle speed on landing, so this also confirms that the flight
        // has ended.
        EXPECT_FLOAT_EQ(butterfly->AnimationWingLeft->speed(), butterfly->AnimationSpeedIdle) << "resting wings";
        // An immediate hide switches the object off within the call. The flight must be off as
        // well, or it could carry on when the object is switched on again.
        butterfly->Hide(true);
        EXPECT_FALSE(butterfly->gameObject().activeSelf());
        EXPECT_FALSE(butterfly->MenuEffectMove->enabled()) << "no fly-off after an immediate hide";
    }
    for (const auto& spot : spots) {
        bool known = false;
        // The comparison is exact, so the flight has to end on the offered spot itself and not
        // merely near it.
        for (const engine::Vec3& offered : butterfly->EndPosOffsets) known |= offered.x == spot.first && offered.y == spot.second;
        EXPECT_TRUE(known) << spot.first << "," << spot.second;
    }
    // Two different spots and two different entries in twelve showings are enough here; a repeat
    // from one showing to the next is allowed.
    EXPECT_GT(spots.size(), 1u) << "a new landing spot each time";
    EXPECT_GT(entries.size(), 1u) << "and a new entry";
}

TEST_F(ButterflyTest, AnAnimatedHideFliesOffToTheRightThenSwitchesOff) {
    butterfly->Show();
    engine.RunFrames(300);
    butterfly->Hide(false);
    // With an animated hide the object has to stay active, since the fly-off needs its frames; it
    // is switched off on arrival.
    EXPECT_TRUE(butterfly->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(butterfly->AnimationWingLeft->speed(), butterfly->AnimationSpeedMove);
    // Four hundred frames are enough for more than 26 units at speed 4. The flight ends at x 8 + 1
    // = 9, outside the screen, so the butterfly is out of sight when it is switched off.
    engine.RunFrames(400);
    EXPECT_FALSE(butterfly->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(butterfly->transform().position().x, 9) << "right edge + 1";
    EXPECT_FLOAT_EQ(butterfly->transform().position().y, butterfly->StartPosY);
}

// A decoration that counts what it is asked.
class CountingEffect : public MainMenuEffect {
public:
    // Declaring the copy constructor below removes the implicit default one, which AddComponent
    // needs because it is given no arguments.
    CountingEffect() = default;
    // The manager makes its instance by copying a template, counters included. The templates are
    // never initialised or shown here, so a copy starts from zero.
    CountingEffect(const CountingEffect&) = default;
    int initialised = 0, shown = 0, hiddenAnimated = 0, hiddenAtOnce = 0;
    void Initialize() override { ++initialised; }
    void Show() override { ++shown; }
    // The two ways to hide are counted apart, so the test can tell an animated hide from an
    // immediate one.
    void Hide(bool immediatelly) override { ++(immediatelly ? hiddenAtOnce : hiddenAnimated); }
};

TEST_F(MenuEffectsTest, EachKindOfDecorationIsMadeOnceAndTheAreaOnScreenDecidesWhichShows) {
    engine::GameObject* root = scene->CreateObject("Effects");
    auto* manager = root->AddComponent<MenuEffectsManager>();
    manager->EffectsRoot = &root->transform();
    manager->Initialize();
    // Index is the kind of the decoration: two templates with the same index stand for the same
    // one.
    auto makeTemplate = [&](int index) {
        engine::GameObject* object = scene->CreateObject("Template" + std::to_string(index));
        auto* effect = object->AddComponent<CountingEffect>();
        effect->Index = index;
        return effect;
    };
    CountingEffect* butterflies = makeTemplate(1);
    CountingEffect* sameKind = makeTemplate(1);
    CountingEffect* fireflies = makeTemplate(2);
    // The third area gets no template, which is the case of a menu without a decoration.
    Area_BM meadow, marsh, bare;
    meadow.MenuEffectTemplate = butterflies;
    marsh.MenuEffectTemplate = sameKind;

    Globals_BM::ActualArea = &meadow;
    manager->MainMenuInit();
    // The manager holds its instance as a MainMenuEffect, so the cast is needed to reach the
    // counters. It also shows that the copy kept the template's own type.
    auto* made = dynamic_cast<CountingEffect*>(manager->actualInstance);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, butterflies) << "a copy, not the template";
    EXPECT_EQ(made->initialised, 1);
    EXPECT_EQ(made->shown, 1);
    // Leaving for a level takes both steps, and between them they hide the decoration twice: once
    // animated and once at once.
    manager->NewGameInit();
    manager->NewGameStart();
    EXPECT_EQ(made->hiddenAnimated, 1);
    EXPECT_EQ(made->hiddenAtOnce, 1);

    Globals_BM::ActualArea = &marsh;  // another template of the same kind: the same copy
    manager->MainMenuInit();
    // Instances are found by Index and not by template, so the marsh gets the meadow's copy. It is
    // shown again but not initialised again.
    EXPECT_EQ(manager->actualInstance, made);
    EXPECT_EQ(made->initialised, 1);
    EXPECT_EQ(made->shown, 2);

    // Asking for a kind not seen before makes a second copy, which stands beside the first in
    // CreatedInstances.
    EXPECT_NE(manager->GetInstance(fireflies), made);
    EXPECT_EQ(manager->CreatedInstances.size(), 2u);

    Globals_BM::ActualArea = &bare;  // no decoration: nothing on screen, nothing to hide
    manager->MainMenuInit();
    EXPECT_EQ(manager->actualInstance, nullptr);
    // With no instance both steps must do nothing. The first decoration's count of immediate hides
    // is still the 1 from the earlier level.
    manager->NewGameInit();
    manager->NewGameStart();
    EXPECT_EQ(made->hiddenAtOnce, 1);
}

}  // namespace
