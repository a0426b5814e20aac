// Lists in scroll areas: the viewport clips what lies under it (neither drawn nor tapped
// outside), a drag or the wheel moves the content, never past its edges, and a drag that
// began on a button does not click it.

#include "UiSceneFixture.h"

#include <string>

#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A viewport of 400 x 300 in the middle of the screen (x 440 to 840, y 210 to 510) over a
// column of ten slots, 100 units tall each, hanging from the content's top edge.
class ScrollRectTest : public uitest::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        GameObject* canvas = AddCanvas();
        viewport = AddBox(canvas, {0, 0}, {400, 300}, "Viewport");
        scroll = viewport->AddComponent<ScrollRect>();
        GameObject* contentObject = scene->CreateObject("Content", &viewport->transform());
        content = contentObject->AddComponent<RectTransform>();
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {400, 1000};
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Slot" + std::to_string(i);
            Button* slot = AddButton(contentObject, {0, -50.0f - 100.0f * i}, {400, 100}, clicks[i], name.c_str());
            auto* rt = slot->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
        }
    }
    bool LaidOut(const char* name) { return FindElement(Layout(), name) != nullptr; }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks[10] = {};
};

TEST_F(ScrollRectTest, WhatLiesOutsideTheViewportIsNeitherDrawnNorTapped) {
    // Slots 0 to 2 fill the viewport; slot 3 starts at its bottom edge.
    EXPECT_TRUE(LaidOut("Slot2"));
    EXPECT_FALSE(LaidOut("Slot3"));
    EXPECT_FALSE(LaidOut("Slot9"));
    const auto layout = Layout();
    const UiElement* first = FindElement(layout, "Slot0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->clipped);
    EXPECT_FLOAT_EQ(first->clip.y, 210);
    EXPECT_FLOAT_EQ(first->clip.h, 300);

    // Half of slot 3 shows: it is tapped inside the viewport and not below it.
    scroll->ScrollBy({0, 50});
    ASSERT_TRUE(LaidOut("Slot3"));
    Tap({640, 540});
    EXPECT_EQ(clicks[3], 0) << "a tap below the viewport reached the hidden half";
    Tap({640, 490});
    EXPECT_EQ(clicks[3], 1);
    EXPECT_FALSE(LaidOut("Slot4"));
}

TEST_F(ScrollRectTest, ADragScrollsAndCancelsTheClickItBeganOn) {
    // A press that shakes a little is still a tap.
    Drag({640, 460}, {{643, 455}, {640, 462}});
    EXPECT_EQ(clicks[2], 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

    // Up by 300 pixels over several moves: the content follows the whole way.
    Button* slot2 = FindElement(Layout(), "Slot2")->button;
    Drag({640, 460}, {{640, 455}, {640, 400}, {700, 160}});
    EXPECT_EQ(clicks[2], 1) << "the drag clicked the slot it began on";
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "a vertical list moved sideways";
    EXPECT_FALSE(LaidOut("Slot0"));
    EXPECT_TRUE(LaidOut("Slot5"));
    EXPECT_EQ(slot2->currentState(), Button::SelectionState::Normal) << "the slot still looks pressed";

    // The wheel away from the player brings the top back, a notch at a time.
    scroll->scrollSensitivity = 100;
    pointer.Wheel(Layout(), {640, 300}, 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    pointer.Wheel(Layout(), {100, 300}, 1);  // not over the list
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    pointer.Wheel(Layout(), {640, 300}, 1);
    EXPECT_TRUE(LaidOut("Slot0"));
    Tap({640, 260});
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(ScrollRectTest, ContentNeverScrollsPastItsEdges) {
    // The content is 1000 tall in a 300 viewport: it moves between 0 (top shown) and 700.
    struct Case {
        float dragUp;  // pixels
        float wantY;
        float wantNormalized;
    };
    for (const Case& c : {Case{350, 350, 0.5f}, Case{5000, 700, 0}, Case{-5000, 0, 1}}) {
        content->anchoredPosition = {};
        Drag({640, 400}, {{640, 400 - c.dragUp}});
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.wantY) << "dragged up " << c.dragUp;
        EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, c.wantNormalized) << "dragged up " << c.dragUp;
    }
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
    EXPECT_TRUE(LaidOut("Slot9"));

    // A list that shrank below the edge comes back at the next layout.
    content->sizeDelta.y = 500;
    Layout();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);

    // Content no larger than the viewport stays put.
    content->sizeDelta.y = 250;
    content->anchoredPosition = {0, -20};
    Drag({640, 300}, {{640, 100}});
    pointer.Wheel(Layout(), {640, 300}, -3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -20);
}

TEST_F(ScrollRectTest, NestedClipsIntersectAndAScaledViewportScrollsInItsOwnUnits) {
    // The viewport drawn at half size: a drag of 100 pixels is 200 of its units.
    viewport->transform().SetLocalScale({0.5f, 0.5f, 1});
    Drag({640, 360}, {{640, 260}});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);

    // A scroll area inside the first one clips to the part both show.
    viewport->transform().SetLocalScale({1, 1, 1});
    content->anchoredPosition = {};
    GameObject* inner = AddBox(FindElement(Layout(), "Slot2")->object, {0, -50}, {200, 100}, "Inner");
    inner->AddComponent<ScrollRect>();
    AddBox(inner, {0, 0}, {200, 100}, "InnerChild");
    const auto layout = Layout();
    const UiElement* child = FindElement(layout, "InnerChild");
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(child->clip.y, 460);  // the inner area's top
    EXPECT_FLOAT_EQ(child->clip.y + child->clip.h, 510) << "the outer viewport's bottom";
}

}  // namespace
