// A main-menu item: in after its delay and tween, at once when already shown, and a locked
// look that keeps its former message when no location is named.

#include <gtest/gtest.h>

#include <functional>

#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/RectTransformScale.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// Builds the one scene of the test: an item with its button and a move from below, which
// `more` completes.
using MoreOfItem = std::function<void(engine::Scene&, engine::GameObject&, MainMenuItemButton&)>;
MainMenuItemButton* LoadItem(engine::Engine& engine, const MoreOfItem& more) {
    MainMenuItemButton* item = nullptr;
    engine.scenes().Register(0, "menu", [&](engine::Scene& s) {
        engine::GameObject* o = s.CreateObject("item");
        item = o->AddComponent<MainMenuItemButton>();
        item->Button = o->AddComponent<engine::Button>();
        item->MoveScript = o->AddComponent<RectTransformMove>();
        item->MoveScript->rt = o->AddComponent<engine::RectTransform>();
        item->MoveScript->From = {0, -100};
        item->MoveScript->To = {0, 0};
        more(s, *o, *item);
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    engine.RunFrames(1);
    return item;
}

TEST(MainMenuItemButtonTest, ComesInAfterItsDelayAndAtOnceWhenShown) {
    testsupport::ResetAllStatics();
    engine::Engine engine;
    MainMenuItemButton* item = LoadItem(engine, [](engine::Scene& s, engine::GameObject& o, MainMenuItemButton& it) {
        it.Button->targetGraphic = o.AddComponent<engine::Image>();
        it.MessageText = s.CreateObject("message")->AddComponent<engine::Text>();
        it.LockImage = s.CreateObject("lock")->AddComponent<engine::Image>();
        it.Delay = 0.5f;
    });

    int calls = 0;
    item->Show(true, true, -1, [&] { ++calls; });
    EXPECT_FALSE(item->Button->interactable) << "locked until it has come in";
    engine.RunFrames(25);
    EXPECT_EQ(item->MoveScript->rt->anchoredPosition.y, -100) << "still waiting its delay";
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item->Shown());
    EXPECT_TRUE(item->Button->interactable);

    // Shown already: no delay, no tween, the new status at once; a locked one keeps its message.
    item->lockMessage = "Beyond the marsh";
    item->Show(true, false, -1, [&] { calls += 10; });
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(item->Button->interactable);
    EXPECT_TRUE(item->LockImage->enabled());
    EXPECT_TRUE(item->MessageText->enabled());
    EXPECT_EQ(item->MessageText->text, "Beyond the marsh");
    testsupport::ResetAllStatics();
}

// A move-and-scale item hears its show's end once, when the later of its two tweens ends,
// so the action bound to it runs once.
TEST(MainMenuItemButtonTest, AMoveAndScaleItemReportsItsShowOnce) {
    testsupport::ResetAllStatics();
    engine::Engine engine;
    MainMenuItemButton* item = LoadItem(engine, [](engine::Scene&, engine::GameObject& o, MainMenuItemButton& it) {
        it.TweenType = MainMenuItemButton::MENU_TWEEN_TYPES::MOVE_SCALE;
        it.MoveScript->Duration = 0.2f;
        it.ScaleScript = o.AddComponent<RectTransformScale>();
        it.ScaleScript->rt = it.MoveScript->rt;
        it.ScaleScript->Duration = 0.5f;
    });

    int calls = 0;
    item->Show(true, true, -1, [&] { ++calls; });
    engine.RunFrames(20);  // the move is done, the scale is not
    EXPECT_EQ(calls, 0);
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item->Button->interactable);
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
    testsupport::ResetAllStatics();
}

}  // namespace
