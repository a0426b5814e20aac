// The toast box takes the size of its text, measured a frame after the text was set.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/UI/ImageSizeFitter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "support/SceneTest.h"

namespace {

class ImageSizeFitterTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::GameObject* root = scene->CreateObject("toast");
        auto* canvas = root->AddComponent<engine::Canvas>();
        engine::GameObject* boxObject = scene->CreateObject("box", &root->transform());
        box = boxObject->AddComponent<engine::RectTransform>();
        box->sizeDelta = {350, 100};
        engine::GameObject* textObject = scene->CreateObject("text", &boxObject->transform());
        text = textObject->AddComponent<engine::Text>();
        text->fontSize = 22;
        engine::GameObject* rewardObject = scene->CreateObject("reward", &boxObject->transform());
        reward = rewardObject->AddComponent<engine::RectTransform>();
        reward->sizeDelta = {100, 100};
        fitter = boxObject->AddComponent<ImageSizeFitter>();
        fitter->Canvas = canvas;
        fitter->BackgroundRT = box;
        fitter->TextBox = text;
        fitter->RewardBgr = reward;
        fitter->Awake();
    }

    // Sets the text and runs the fitter until it is done; the frames it took.
    int Fit(const std::string& s, float width = 0, float height = 0) {
        text->text = s;
        calls = 0;
        fitter->Go(width, height, [this] { ++calls; });
        int frames = 0;
        while (fitter->enabled() && frames < 10) {
            fitter->Update();
            ++frames;
        }
        return frames;
    }

    engine::RectTransform* box = nullptr;
    engine::RectTransform* reward = nullptr;
    engine::Text* text = nullptr;
    ImageSizeFitter* fitter = nullptr;
    int calls = 0;
};

TEST_F(ImageSizeFitterTest, MeasuresTheTextOneFrameLater) {
    text->text = "Gold";
    fitter->Go(0, 0, [this] { ++calls; });
    fitter->Update();  // the text is laid out this frame: nothing is measured yet
    EXPECT_TRUE(fitter->enabled());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->sizeDelta.y, 100);
    fitter->Update();
    EXPECT_FALSE(fitter->enabled());
    EXPECT_EQ(calls, 1);
    const float line = engine::MeasureText(*text, 0).y;
    EXPECT_EQ(box->sizeDelta.y, line + fitter->Padding);
    EXPECT_EQ(box->sizeDelta.x, 350);
    EXPECT_EQ(reward->sizeDelta.y, box->sizeDelta.y);  // the reward background follows the height
    EXPECT_EQ(reward->sizeDelta.x, 100);
}

TEST_F(ImageSizeFitterTest, ALongerTextGrowsTheBox) {
    EXPECT_EQ(Fit("Gold"), 2);
    const float oneLine = box->sizeDelta.y;
    Fit("The airship brought back three crates of marsh salt, two of cotton grass and a blueprint");
    const float wrapped = box->sizeDelta.y;
    EXPECT_GT(wrapped, oneLine);
    EXPECT_EQ(box->sizeDelta.x, 350);  // wrapped within the box's width
    // Wrapped within the box, the text needs as many lines as measuring within 350 gives.
    EXPECT_EQ(wrapped, engine::MeasureText(*text, 350).y + fitter->Padding);
    // A narrower requested width wraps into more lines.
    Fit(text->text, 200);
    EXPECT_EQ(box->sizeDelta.x, 200);
    EXPECT_GT(box->sizeDelta.y, wrapped);
    // Short again, it shrinks back.
    Fit("Gold");
    EXPECT_EQ(box->sizeDelta.y, oneLine);
    EXPECT_EQ(calls, 1);
}

TEST_F(ImageSizeFitterTest, AdjustsTheWidthOnlyWhenAsked) {
    fitter->AdjustWidth = true;
    fitter->AdjustHeight = false;
    Fit("Gold");
    const float gold = box->sizeDelta.x;
    Fit("Gold and gems");
    EXPECT_GT(box->sizeDelta.x, gold);
    EXPECT_EQ(box->sizeDelta.x, engine::MeasureText(*text, 0).x + fitter->Padding);
    EXPECT_EQ(box->sizeDelta.y, 100);  // the height stays as it was made
    Fit("Gold and gems", 0, 60);
    EXPECT_EQ(box->sizeDelta.y, 60);   // unless a height is asked for
}

}  // namespace
