// Sliders: a press or a drag sets the value from the pointer's x within the slider, clamped
// at the ends and rounded when it takes whole numbers; the fill and the handle follow.

#include "UiSceneFixture.h"

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A slider 400 wide in the middle of the screen (x 440 to 840) from 0 to 10.
class SliderTest : public uitest::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        canvas = AddCanvas();
        GameObject* o = AddBox(canvas, {0, 0}, {400, 40}, "Volume");
        slider = o->AddComponent<Slider>();
        slider->maxValue = 10;
        slider->fillRect = AddBox(o, {0, 0}, {0, 0}, "Fill")->GetComponent<RectTransform>();
        slider->fillRect->anchorMin = {0, 0};
        slider->fillRect->anchorMax = {0, 1};
        slider->handleRect = AddBox(o, {0, 0}, {20, 40}, "Handle")->GetComponent<RectTransform>();
        slider->onValueChanged.push_back([this](float v) { heard.push_back(v); });
    }
    static float X(float share) { return 440 + 400 * share; }

    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, APressAndADragSetTheValueAndClampAtTheEnds) {
    slider->wholeNumbers = true;
    pointer.Down(Layout(), {X(0.33f), 360});  // 3.3
    EXPECT_FLOAT_EQ(slider->value(), 3);
    pointer.Move(Layout(), {X(0.34f), 360});  // still 3: no news
    pointer.Move(Layout(), {X(0.5f), 370});   // 5, on the handle
    pointer.Move(Layout(), {2000, 100});      // far beyond the right end, off the slider
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    pointer.Move(Layout(), {-50, 360});
    pointer.Up(Layout(), {-50, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(heard, (std::vector<float>{3, 5, 10, 0}));

    // Once released, moves leave it alone.
    pointer.Move(Layout(), {X(0.8f), 360});
    EXPECT_FLOAT_EQ(slider->value(), 0);

    // Without whole numbers the share is the value's share.
    slider->wholeNumbers = false;
    pointer.Tap(Layout(), {X(0.25f), 360});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 0.25f);
}

TEST_F(SliderTest, ValuesAreClampedAndWholeNumbersRoundHalvesToEven) {
    slider->minValue = -2;
    slider->wholeNumbers = true;
    struct Case {
        float set, want;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{11, 10}, Case{0.4f, 0}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << "set " << c.set;
    }
    slider->SetValueWithoutNotify(6);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 8.0f / 12.0f);
    EXPECT_EQ(heard, (std::vector<float>{2, 4, -2, 10, 0})) << "a silent set was heard";
}

TEST_F(SliderTest, ALockedSliderIgnoresThePointerAndASliderInAListIsNotDraggedAway) {
    slider->interactable = false;
    pointer.Tap(Layout(), {X(0.7f), 360});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(heard.empty());

    // In a scroll area a drag along the slider moves the slider, not the list.
    GameObject* viewport = AddBox(canvas, {0, -200}, {400, 200}, "List");  // y 460 to 660
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    GameObject* content = AddBox(viewport, {0, 0}, {800, 800}, "Content");
    scroll->content = content->GetComponent<RectTransform>();
    auto* inList = AddBox(content, {0, 0}, {400, 40}, "InList")->AddComponent<Slider>();  // y 540 to 580
    pointer.Down(Layout(), {X(0.25f), 560});
    pointer.Move(Layout(), {X(0.75f), 470});
    pointer.Up(Layout(), {X(0.75f), 470});
    EXPECT_FLOAT_EQ(inList->value(), 0.75f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
}

}  // namespace
