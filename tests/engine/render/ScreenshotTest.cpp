// The window backend drawn offscreen in software: what is placed in the world and on the
// screen canvases lands where the camera and the layout say, in the right order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 0, 1};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "pics");
        ASSERT_TRUE(testsupport::WriteWhitePng(dir / "pics/white.png", 16));
        ASSERT_TRUE(testsupport::WriteWhitePng(dir / "pics/half.png", 16, true));
        white.path = "pics/white.png";
        half.path = "pics/half.png";

        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;

        engine.scenes().Register(0, "picture", [this](Scene& s) {
            scene = &s;
            // Half height 4.5 on a 720-pixel screen: 80 pixels per world unit, origin at (640, 360).
            auto* camera = s.CreateObject("Camera")->AddComponent<Camera>();
            camera->backgroundColor = kBackground;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }

    SpriteRenderer* AddSprite(const Sprite& sprite, Vec3 at, Color color, int order = 0, Vec3 scale = {1, 1, 1}) {
        GameObject* o = scene->CreateObject("sprite");
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = &sprite;
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    testsupport::Picture Shoot() {
        const auto file = dir / "shot.png";
        EXPECT_TRUE(backend->SaveScreenshot(engine.scenes(), file.string()));
        return testsupport::LoadPng(file);
    }

    std::filesystem::path dir;
    Sprite white, half;
    Engine engine;
    Scene* scene = nullptr;
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(ScreenshotTest, SpritesLandWhereTheCameraShowsThemAndHiddenOnesDoNot) {
    AddSprite(white, {-4, 2, 0}, {1, 0, 0, 1});   // centre at pixel (320, 200)
    AddSprite(white, {4, -2, 0}, {0, 0, 1, 1});   // centre at pixel (960, 520)
    AddSprite(white, {0, 0, 0}, {0, 1, 0, 1})->visible = false;
    AddSprite(white, {2, 0, 0}, {0, 1, 0, 1})->gameObject().SetActive(false);
    AddSprite(white, {-2, 0, 0}, {0, 1, 0, 1})->SetEnabled(false);
    AddSprite(white, {0, 3, 0}, {1, 1, 1, 0.5f});  // half see-through over black

    const testsupport::Picture p = Shoot();
    ASSERT_EQ(p.w, 1280);
    ASSERT_EQ(p.h, 720);
    EXPECT_EQ(p.R(320, 200), 255);
    EXPECT_EQ(p.B(320, 200), 0);
    EXPECT_EQ(p.B(960, 520), 255);
    EXPECT_EQ(p.R(960, 520), 0);
    // A unit is 80 pixels wide: just outside the red square is background.
    EXPECT_EQ(p.R(320 + 45, 200), 0);
    EXPECT_EQ(p.R(320 + 35, 200), 255);
    for (int x : {640, 800, 480}) EXPECT_EQ(p.G(x, 360), 0) << "a hidden sprite was drawn at x " << x;
    EXPECT_NEAR(p.G(640, 120), 128, 3);
}

TEST_F(ScreenshotTest, HigherSortingOrderCoversAndNegativeScaleMirrors) {
    // Added first but ordered higher: it must still end on top.
    AddSprite(white, {0, 0, 0}, {0, 1, 0, 1}, 5);
    AddSprite(white, {0, 0, 0}, {1, 0, 0, 1}, 1);
    // The picture is white on its left half only; mirrored, the white shows on the right.
    AddSprite(half, {-4, 0, 0}, {1, 1, 1, 1});
    AddSprite(half, {4, 0, 0}, {1, 1, 1, 1}, 0, {-1, 1, 1});
    // Upside down is the same as mirrored for this picture's left and right halves.
    AddSprite(half, {0, -3, 0}, {1, 1, 1, 1})->transform().SetRotation(180);

    const testsupport::Picture p = Shoot();
    EXPECT_EQ(p.G(640, 360), 255);
    EXPECT_EQ(p.R(640, 360), 0);
    // Left sprite (centre 320): white at 300, dark at 340. Mirrored one (centre 960): the other way.
    EXPECT_EQ(p.R(300, 360), 255);
    EXPECT_EQ(p.R(340, 360), 0);
    EXPECT_EQ(p.R(940, 360), 0);
    EXPECT_EQ(p.R(980, 360), 255);
    // The turned one (centre (640, 600)).
    EXPECT_EQ(p.R(620, 600), 0);
    EXPECT_EQ(p.R(660, 600), 255);
}

TEST_F(ScreenshotTest, CanvasImagesFillTextsShowAndPlayingEffectsSpark) {
    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>();
    // A 400x100 bar at the bottom left corner, filled to a quarter.
    GameObject* bar = scene->CreateObject("Bar", &root->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {400, 100};
    rt->anchoredPosition = {20, 20};
    auto* image = bar->AddComponent<Image>();
    image->color = {0, 0, 1, 1};
    image->fillAmount = 0.25f;
    // A text box across the top, its words in red.
    GameObject* label = scene->CreateObject("Label", &root->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchorMin = {0, 1};
    lrt->anchorMax = {1, 1};
    lrt->pivot = {0.5f, 1};
    lrt->sizeDelta = {0, 100};
    auto* text = label->AddComponent<Text>();
    text->text = "<color=#FF0000>WWWWWW</color>";
    text->fontSize = 60;
    text->color = {0, 1, 0, 1};
    // A disabled canvas draws nothing at all.
    GameObject* off = scene->CreateObject("Off");
    off->AddComponent<Canvas>()->SetEnabled(false);
    scene->CreateObject("Cover", &off->transform())->AddComponent<Image>();
    GameObject* sparks = scene->CreateObject("Sparks");
    sparks->transform().SetPosition({4, -2, 0});
    auto* effect = sparks->AddComponent<ParticleEffect>();
    effect->Play();

    const testsupport::Picture p = Shoot();
    // The bar spans x 20..420 and y (from the top) 600..700; filled up to x 120.
    EXPECT_EQ(p.B(60, 650), 255);
    EXPECT_EQ(p.B(115, 650), 255);
    EXPECT_EQ(p.B(130, 650), 0);
    EXPECT_EQ(p.B(60, 590), 0);
    int red = 0, green = 0, spark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (p.R(x, y) > 200 && p.G(x, y) < 50) ++red;
            if (p.G(x, y) > 200 && p.R(x, y) < 50) ++green;
        }
    EXPECT_GT(red, 500) << "the text's own colour tag paints its letters";
    EXPECT_EQ(green, 0);
    for (int y = 440; y < 600; ++y)
        for (int x = 880; x < 1040; ++x)
            if (p.R(x, y) > 200) ++spark;
    EXPECT_GT(spark, 0);
    EXPECT_EQ(p.R(640, 360), 0) << "the disabled canvas covered the screen";

    effect->Stop();
    const testsupport::Picture after = Shoot();
    spark = 0;
    for (int y = 440; y < 600; ++y)
        for (int x = 880; x < 1040; ++x)
            if (after.R(x, y) > 200) ++spark;
    EXPECT_EQ(spark, 0);
}

TEST_F(ScreenshotTest, ATextWrapsAtWordsWithinItsBoxWidth) {
    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>();
    // A 300-pixel-wide box in the middle of the screen; the sentence is three times as wide.
    GameObject* label = scene->CreateObject("Label", &root->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 400};
    auto* text = label->AddComponent<Text>();
    text->text = "one two three <color=#FF0000>four five</color> six seven eight nine";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};

    const testsupport::Picture p = Shoot();
    int outside = 0, top = p.h, bottom = -1, red = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (p.R(x, y) < 100) continue;
            if (x < 490 || x >= 790) ++outside;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (p.G(x, y) < 50) ++red;
        }
    EXPECT_EQ(outside, 0) << "letters ran past the box";
    // Nine words of about 60 to 110 pixels: at least three lines of about 47 pixels each.
    EXPECT_GT(bottom - top, 120);
    EXPECT_LT(bottom - top, 400);
    EXPECT_GT(red, 100) << "a coloured run wraps with the rest";
}

TEST_F(ScreenshotTest, UnitPicturesInSvgAreRasterised) {
    Sprite unit;
    unit.path = "sprites/units/boss_head.svg";
    SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    backend.reset();
    backend = SdlBackend::Open(options, error);  // the game's own assets folder
    ASSERT_TRUE(backend) << error;
    AddSprite(unit, {0, 0, 0}, {1, 1, 1, 1})->sprite = &unit;
    unit.size = {2, 2};
    const testsupport::Picture p = Shoot();
    int drawn = 0;
    for (int y = 280; y < 440; ++y)
        for (int x = 560; x < 720; ++x)
            if (p.At(x, y) != 0x000000ffu) ++drawn;
    EXPECT_GT(drawn, 200);
}

}  // namespace
