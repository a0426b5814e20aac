// Taps on the screen canvases, laid out as they are drawn: the topmost element that catches
// taps decides which button (if any) is clicked.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"

using namespace engine;

namespace {

constexpr Vec2 kScreen{1280, 720};

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register(0, "ui", [this](Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }

    GameObject* AddCanvas(int order) {
        GameObject* o = scene->CreateObject("Canvas");
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // A box centred at `centre` (pixels from the screen's centre, y up) of the given size.
    GameObject* AddBox(GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = scene->CreateObject("Box", &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    Button* AddButton(GameObject* parent, Vec2 centre, Vec2 size, int& clicks) {
        GameObject* o = AddBox(parent, centre, size);
        auto* b = o->AddComponent<Button>();
        b->targetGraphic = o->GetComponent<Image>();
        b->onClick.push_back([&clicks] { ++clicks; });
        return b;
    }
    void Tap(Vec2 at) {
        const auto layout = LayoutScreen(engine.scenes(), kScreen);
        pointer.Down(layout, at);
        pointer.Up(layout, at);
    }

    Engine engine;
    Scene* scene = nullptr;
    PointerDispatch pointer;
};

TEST_F(PointerTest, LayoutPlacesRectanglesByAnchorPivotAndScale) {
    GameObject* canvas = AddCanvas(0);
    GameObject* centred = AddBox(canvas, {100, 50}, {200, 100});
    GameObject* corner = AddBox(canvas, {-10, 10}, {100, 40});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};  // bottom right
    rt->pivot = {1, 0};
    GameObject* stretched = AddBox(canvas, {0, 0}, {-20, -20});
    auto* srt = stretched->GetComponent<RectTransform>();
    srt->anchorMin = {0, 0};
    srt->anchorMax = {1, 1};
    GameObject* child = AddBox(centred, {0, 0}, {50, 50});
    centred->transform().SetLocalScale({2, 2, 1});  // grows around its pivot, children with it

    const auto layout = LayoutScreen(engine.scenes(), kScreen);
    auto rectOf = [&](GameObject* o) {
        for (const auto& e : layout)
            if (e.object == o) return e.rect;
        ADD_FAILURE() << "not laid out";
        return ScreenRect{};
    };
    auto expectRect = [](ScreenRect r, ScreenRect want, const char* what) {
        EXPECT_FLOAT_EQ(r.x, want.x) << what;
        EXPECT_FLOAT_EQ(r.y, want.y) << what;
        EXPECT_FLOAT_EQ(r.w, want.w) << what;
        EXPECT_FLOAT_EQ(r.h, want.h) << what;
    };
    // Centre (740, 310) on screen; scaled twice: 400 x 200.
    expectRect(rectOf(centred), {540, 210, 400, 200}, "centred");
    expectRect(rectOf(child), {690, 260, 100, 100}, "child of the scaled box");
    expectRect(rectOf(corner), {1280 - 10 - 100, 720 - 10 - 40, 100, 40}, "bottom right");
    expectRect(rectOf(stretched), {10, 10, 1260, 700}, "stretched with a margin");
}

TEST_F(PointerTest, TheTopmostElementDecidesWhichButtonIsClicked) {
    int low = 0, high = 0, beside = 0;
    GameObject* under = AddCanvas(0);
    GameObject* over = AddCanvas(5);
    // Made after the higher canvas, drawn (and hit) below it.
    AddButton(under, {0, 0}, {200, 200}, low);
    Button* top = AddButton(over, {50, 0}, {100, 100}, high);
    AddButton(under, {-400, 0}, {100, 100}, beside);

    Tap({690, 360});  // inside both: the higher canvas wins
    Tap({560, 360});  // only the lower one is there
    Tap({240, 360});
    Tap({20, 20});    // nothing there
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(beside, 1);

    // A locked button on top stops the tap: the one below it gets nothing.
    top->interactable = false;
    Tap({690, 360});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
    // So does a plain picture that catches taps; one that lets them through does not.
    top->gameObject().SetActive(false);
    GameObject* cover = AddBox(over, {0, 0}, {300, 300});
    Tap({640, 360});
    EXPECT_EQ(low, 1);
    cover->GetComponent<Image>()->raycastTarget = false;
    Tap({640, 360});
    EXPECT_EQ(low, 2);
    // A disabled canvas is neither seen nor tapped.
    cover->GetComponent<Image>()->raycastTarget = true;
    over->GetComponent<Canvas>()->SetEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(low, 3);
}

TEST_F(PointerTest, AClickNeedsTheReleaseOnTheButtonThatWasPressed) {
    int a = 0, b = 0;
    GameObject* canvas = AddCanvas(0);
    Button* first = AddButton(canvas, {-200, 0}, {100, 100}, a);
    AddButton(canvas, {200, 0}, {100, 100}, b);
    const auto layout = LayoutScreen(engine.scenes(), kScreen);
    pointer.Down(layout, {440, 360});
    EXPECT_EQ(first->currentState(), Button::SelectionState::Pressed);
    pointer.Up(layout, {840, 360});  // dragged off onto the other button
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(first->currentState(), Button::SelectionState::Normal);
    // The child of a button (its label's box) belongs to the button.
    GameObject* label = AddBox(&first->gameObject(), {0, 0}, {40, 40});
    label->GetComponent<Image>()->raycastTarget = true;
    Tap({440, 360});
    EXPECT_EQ(a, 1);
}

TEST(ButtonStateTest, TheGraphicIsTintedForTheButtonsState) {
    Engine engine;
    engine.scenes().Register(0, "b", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    GameObject* o = engine.scenes().GetSceneByBuildIndex(0)->CreateObject("b");
    auto* image = o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 1, 1, 0.25f};
    button->RefreshState();
    EXPECT_EQ(image->stateTint, button->colors.normalColor);
    button->SetPointerState(true, true);
    button->RefreshState();
    EXPECT_EQ(image->stateTint, Color(0.5f, 0.5f, 0.5f, 1));
    button->interactable = false;
    button->RefreshState();
    EXPECT_EQ(image->stateTint, Color(1, 1, 1, 0.25f));
    EXPECT_EQ(image->color, Color()) << "the image's own colour is the game's, never the button's";
}

}  // namespace
