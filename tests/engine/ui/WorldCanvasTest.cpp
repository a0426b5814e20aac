// Canvases that live in the world (health bars, hero buttons) are laid out through their
// camera into the same list as the screen, under every screen canvas, and are tapped like
// the screen.

#include "UiSceneFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::kScreen;

namespace {

class WorldCanvasTest : public uitest::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        cameraObject = scene->CreateObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 3.6f;  // 100 pixels per world unit on a 720-pixel screen
    }
    // A canvas of 100 x 14 canvas units at `at`, a hundredth of a world unit each: 1 x 0.14
    // world units, 100 x 14 pixels.
    GameObject* AddWorldCanvas(Vec3 at, int order = 0, GameObject* parent = nullptr) {
        GameObject* o = scene->CreateObject("WorldCanvas", parent ? &parent->transform() : nullptr);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->worldCamera = camera;
        canvas->sortingOrder = order;
        o->AddComponent<RectTransform>()->sizeDelta = {100, 14};
        o->transform().SetLocalScale({0.01f, 0.01f, 1});
        o->transform().SetPosition(at);
        return o;
    }
    static ScreenRect RectOf(const std::vector<UiElement>& layout, const GameObject* o) {
        for (const auto& e : layout)
            if (e.object == o) return e.rect;
        ADD_FAILURE() << o->name() << " is not laid out";
        return {};
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

void ExpectRect(ScreenRect r, ScreenRect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.w, want.w, 1e-3);
    EXPECT_NEAR(r.h, want.h, 1e-3);
}

TEST_F(WorldCanvasTest, AButtonIsHitAtItsProjectedCentreAndFollowsTheCamera) {
    int clicks = 0;
    GameObject* canvas = AddWorldCanvas({2, 1, 0});
    AddButton(canvas, {0, 0}, {40, 14}, clicks, "HeroButton");
    // World (2, 1) is 200 pixels right of and 100 above the screen's centre.
    const auto layout = Layout();
    ExpectRect(RectOf(layout, canvas), {790, 253, 100, 14});
    const UiElement* found = FindElement(layout, "HeroButton");
    ASSERT_NE(found, nullptr);
    ExpectRect(found->rect, {820, 253, 40, 14});
    pointer.Tap(layout, {840, 260});
    EXPECT_EQ(clicks, 1);

    // The camera moves three units right: the button is seen 300 pixels further left.
    cameraObject->transform().SetPosition({3, 0, 0});
    Tap({840, 260});
    EXPECT_EQ(clicks, 1);
    Tap({540, 260});
    EXPECT_EQ(clicks, 2);

    // A closer camera (half the height seen) doubles the pixels per unit around its centre.
    cameraObject->transform().SetPosition({0, 0, 0});
    camera->orthographicSize = 1.8f;
    ExpectRect(FindElement(Layout(), "HeroButton")->rect, {640 + 400 - 40, 360 - 200 - 14, 80, 28});

    // Without a camera that sees, the canvas is neither drawn nor tapped.
    cameraObject->SetActive(false);
    EXPECT_EQ(FindElement(Layout(), "HeroButton"), nullptr);
}

TEST_F(WorldCanvasTest, WorldCanvasesLieUnderTheScreenAndByOrderAmongThemselves) {
    int low = 0, high = 0, screenClicks = 0;
    // Made in the opposite order to their sorting orders.
    GameObject* upper = AddWorldCanvas({0, 0, 0}, 3);
    GameObject* lower = AddWorldCanvas({0, 0, 0}, 1);
    AddButton(upper, {0, 0}, {100, 14}, high, "Upper");
    AddButton(lower, {0, 0}, {100, 14}, low, "Lower");
    GameObject* screen = AddCanvas(-10);  // even a low screen order is over the world
    AddButton(screen, {0, 0}, {20, 20}, screenClicks, "Screen");

    const auto layout = Layout();
    auto indexOf = [&](std::string_view name) { return FindElement(layout, name) - layout.data(); };
    EXPECT_LT(indexOf("Lower"), indexOf("Upper"));
    EXPECT_LT(indexOf("Upper"), indexOf("Screen"));
    pointer.Tap(layout, {600, 360});
    pointer.Tap(layout, {640, 360});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(screenClicks, 1);
}

TEST_F(WorldCanvasTest, AMirroredUnitKeepsItsCanvasTheRightWayRoundAndTextsFollowTheScale) {
    GameObject* unit = scene->CreateObject("Unit");
    unit->transform().SetPosition({-1, 0, 0});
    unit->transform().SetLocalScale({-2, 2, 1});  // faces left, twice as large
    GameObject* canvas = AddWorldCanvas({-1, 0, 0}, 0, unit);
    GameObject* left = AddBox(canvas, {-30, 0}, {20, 10}, "LeftEnd");
    GameObject* label = AddBox(canvas, {0, 0}, {100, 14}, "Label");
    label->AddComponent<Text>()->fontSize = 10;

    const auto layout = Layout();
    // Two hundredths of a world unit per canvas unit: 200 x 28 pixels, centred 100 px left.
    ExpectRect(RectOf(layout, canvas), {540 - 100, 360 - 14, 200, 28});
    // Left of the centre on the canvas is still left on the screen.
    ExpectRect(RectOf(layout, left), {540 - 60 - 20, 360 - 10, 40, 20});
    const UiElement* text = FindElement(layout, "Label");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->fontScale, 2.0f) << "a font size is in canvas units: 2 pixels each here";

    // Texts on a screen canvas keep their size.
    GameObject* hud = AddCanvas();
    AddBox(hud, {0, 0}, {100, 20}, "HudLabel")->AddComponent<Text>();
    EXPECT_FLOAT_EQ(FindElement(Layout(), "HudLabel")->fontScale, 1.0f);
}

}  // namespace
