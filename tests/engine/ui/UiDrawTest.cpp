// The interface drawn offscreen in software: a stretchable panel keeps its corners, a world
// canvas is drawn where its camera shows it, and a scroll area's viewport cuts off what lies
// outside it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

using namespace engine;

namespace {

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "pics");
        // 30 x 30 design pixels: a red frame 10 wide round a white middle.
        std::ofstream(dir / "pics/frame.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30' viewBox='0 0 30 30'>"
               "<rect width='30' height='30' fill='#ff0000'/><rect x='10' y='10' width='10' height='10' fill='#ffffff'/></svg>";
        frame.path = "pics/frame.svg";
        frame.size = {30, 30};

        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        engine.scenes().Register(0, "ui", [this](Scene& s) {
            scene = &s;
            camera = s.CreateObject("Camera")->AddComponent<Camera>();  // 80 pixels per unit
            camera->backgroundColor = {0, 0, 0, 1};
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }
    Image* AddBox(GameObject* parent, Vec2 centre, Vec2 size, Color color) {
        GameObject* o = scene->CreateObject("Box", &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->color = color;
        return image;
    }
    testsupport::Picture Shoot() {
        const auto file = dir / "shot.png";
        EXPECT_TRUE(backend->SaveScreenshot(engine.scenes(), file.string()));
        // To look at it: BM_TEST_SHOT_DIR=/some/folder.
        if (const char* keep = std::getenv("BM_TEST_SHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / "ui-draw.png",
                                       std::filesystem::copy_options::overwrite_existing);
        return testsupport::LoadPng(file);
    }

    std::filesystem::path dir;
    Sprite frame;
    Engine engine;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    std::unique_ptr<SdlBackend> backend;
};

bool Near(const testsupport::Picture& p, int x, int y, int r, int g, int b) {
    return std::abs(p.R(x, y) - r) < 40 && std::abs(p.G(x, y) - g) < 40 && std::abs(p.B(x, y) - b) < 40;
}

TEST_F(UiDrawTest, PanelsWorldCanvasesAndClippedListsAreDrawnWhereTheyBelong) {
    // A panel of 300 x 120 (x 490 to 790, y 300 to 420) with 10-pixel corners.
    Image* panel = AddBox(canvas, {0, 0}, {300, 120}, {1, 1, 1, 1});
    panel->sprite = &frame;
    panel->sliced = true;
    panel->border = {10, 10, 10, 10};
    // The same picture stretched whole, below it (y 440 to 560).
    AddBox(canvas, {0, -140}, {300, 120}, {1, 1, 1, 1})->sprite = &frame;

    // A health bar over world (-4, 2), pixel (320, 200): 80 x 11.2 pixels, half filled.
    GameObject* bar = scene->CreateObject("Bar");
    auto* world = bar->AddComponent<Canvas>();
    world->worldCamera = camera;
    bar->AddComponent<RectTransform>()->sizeDelta = {100, 14};
    bar->AddComponent<Image>()->color = {0.5f, 0, 0, 1};
    bar->transform().SetLocalScale({0.01f, 0.01f, 1});
    bar->transform().SetPosition({-4, 2, 0});
    Image* fill = AddBox(bar, {0, 0}, {0, 0}, {0, 1, 0, 1});
    auto* fillRt = fill->gameObject().GetComponent<RectTransform>();
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0.5f, 1};
    // A screen panel over the left end of the bar hides it: the world is under the screen.
    AddBox(canvas, {-360, 160}, {20, 20}, {0, 0, 1, 1});  // x 270 to 290, y 190 to 210

    // A list viewport (x 860 to 1060, y 510 to 610) whose blue slot sticks out of its top.
    Image* viewport = AddBox(canvas, {320, -200}, {200, 100}, {0, 0, 0, 0});
    auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;  // so the layout leaves the slot where it is put
    AddBox(&viewport->gameObject(), {0, 50}, {200, 100}, {0, 0, 1, 1});

    const testsupport::Picture p = Shoot();
    ASSERT_EQ(p.w, 1280);
    // Sliced: the frame stays 10 pixels wide on every side; the middle stretches.
    EXPECT_TRUE(Near(p, 494, 360, 255, 0, 0)) << "left edge";
    EXPECT_TRUE(Near(p, 640, 304, 255, 0, 0)) << "top edge";
    EXPECT_TRUE(Near(p, 785, 415, 255, 0, 0)) << "bottom right corner";
    EXPECT_TRUE(Near(p, 504, 360, 255, 255, 255)) << "the middle reaches the edge, with no blend of the frame in it";
    EXPECT_TRUE(Near(p, 640, 330, 255, 255, 255));
    // Stretched whole: the frame is a third of the width on each side.
    EXPECT_TRUE(Near(p, 520, 500, 255, 0, 0));
    // The bar: green on its left half, dark red on its right, nothing above it.
    EXPECT_TRUE(Near(p, 305, 200, 0, 255, 0));
    EXPECT_TRUE(Near(p, 340, 200, 128, 0, 0));
    EXPECT_TRUE(Near(p, 320, 190, 0, 0, 0));
    EXPECT_TRUE(Near(p, 285, 200, 0, 0, 255)) << "the screen canvas is over the world";
    // The slot shows inside the viewport and not above it.
    EXPECT_TRUE(Near(p, 960, 540, 0, 0, 255));
    EXPECT_TRUE(Near(p, 960, 490, 0, 0, 0)) << "drawn outside the viewport";
}

// The rows in which any pixel of the column range [x0, x1) is lit.
int LitRows(const testsupport::Picture& p, int x0, int x1, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.R(x, y) > 128) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(UiDrawTest, ATextOnAWorldCanvasIsSizedInCanvasUnits) {
    // The same text on the screen (left) and on a world canvas of 2 pixels per canvas unit
    // (right, 0.025 world units each at 80 pixels per unit).
    auto* onScreen = AddBox(canvas, {-300, 0}, {200, 100}, {0, 0, 0, 0})->gameObject().AddComponent<Text>();
    onScreen->text = "H";
    onScreen->fontSize = 20;
    GameObject* label = scene->CreateObject("Label");
    label->AddComponent<Canvas>()->worldCamera = camera;
    label->AddComponent<RectTransform>()->sizeDelta = {100, 50};
    label->transform().SetLocalScale({0.025f, 0.025f, 1});
    label->transform().SetPosition({3.75f, 0, 0});  // pixel (940, 360), 200 x 100 pixels
    auto* inWorld = label->AddComponent<Text>();
    inWorld->text = "H";
    inWorld->fontSize = 20;

    const testsupport::Picture p = Shoot();
    const int small = LitRows(p, 240, 440, 310, 410), large = LitRows(p, 840, 1040, 310, 410);
    ASSERT_GT(small, 5) << "the screen text was not drawn";
    EXPECT_NEAR(static_cast<double>(large) / small, 2.0, 0.25) << small << " rows against " << large;
}

}  // namespace
