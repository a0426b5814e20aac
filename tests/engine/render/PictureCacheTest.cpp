// The window backend's pictures: an SVG is rasterised at the size it is drawn and copied 1:1,
// mirrored in its raster, kept in a cache that stays bounded however its size animates, and
// not made at all while it lies off the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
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

// Red on the left half, blue on the right, drawn to the edges of a 10 x 10 box.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="5" height="10" fill="#ff0000"/><rect x="5" y="0" width="5" height="10" fill="#0000ff"/></svg>)";

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::ofstream(dir / "halves.svg") << kHalvesSvg;
        halves.path = "halves.svg";
        Open(SdlBackendOptions{}.pictureCacheBytes);
        engine.scenes().Register(0, "pictures", [this](Scene& s) {
            scene = &s;
            // 80 pixels per world unit on a 720-pixel screen, origin at (640, 360).
            s.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }
    void Open(std::size_t cacheBytes) {
        backend.reset();
        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        options.pictureCacheBytes = cacheBytes;
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
    }
    // The backend opened afresh with `options` (offscreen, silent, on the test's pictures)
    // over the scene loaded anew; false when it cannot open.
    bool Reopen(SdlBackendOptions options) {
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        backend.reset();
        canvas = nullptr;
        std::string error;
        backend = SdlBackend::Open(options, error);
        EXPECT_TRUE(backend) << error;
        if (!backend) return false;
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        return true;
    }
    // Reopened drawing the world with our blitter or SDL's, on `threads` threads, over the halves.
    bool ReopenOverHalves(bool compose, int threads) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        options.composeThreads = threads;
        if (!Reopen(options)) return false;
        AddSprite(halves, {0, 0, 0});
        return true;
    }
    // rows.svg: soft circles, thin and wide solid bars with gaps between them (one faded),
    // and a solid band in the lower half: every kind of stretch in a row.
    void WriteRows() {
        std::ofstream(dir / "rows.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
            << R"(<circle cx="3" cy="2" r="1.7" fill="#e04020" fill-opacity="0.7"/><circle cx="7.5" cy="2" r="1.3" fill="#2040e0"/>)"
            << R"(<rect x="0" y="4" width="0.5" height="1" fill="#ffff00"/><rect x="1.3" y="4" width="4" height="1" fill="#00ffff"/>)"
            << R"(<rect x="7" y="4" width="3" height="1" fill="#ff00ff" fill-opacity="0.5"/>)"
            << R"(<rect x="0" y="5.5" width="10" height="4.5" fill="#80a040"/></svg>)";
    }
    // A soft green disc, see-through at 60 %, of `size` units.
    Sprite Glass(Vec2 size) {
        std::ofstream(dir / "glass.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                            R"(<circle cx="5" cy="5" r="4" fill="#30c060" fill-opacity="0.6"/></svg>)";
        Sprite glass;
        glass.path = "glass.svg";
        glass.size = size;
        return glass;
    }
    SpriteRenderer* AddSprite(const Sprite& sprite, Vec3 at, Vec3 scale = {1, 1, 1}, float rotation = 0) {
        GameObject* o = scene->CreateObject("sprite");
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        o->transform().SetRotation(rotation);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = &sprite;
        return r;
    }
    Image* AddImage(const Sprite& sprite, Vec2 bottomLeft, Vec2 size) {
        if (!canvas) {
            canvas = scene->CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
        }
        GameObject* o = scene->CreateObject("image", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = bottomLeft;
        rt->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->sprite = &sprite;
        return image;
    }
    // A scroll area's viewport on the canvas (made by an AddImage before), its lower left at
    // `bottomLeft`: what lies under it is drawn only inside it.
    GameObject* AddViewport(Vec2 bottomLeft, Vec2 size) {
        GameObject* area = scene->CreateObject("viewport", &canvas->transform());
        auto* box = area->AddComponent<RectTransform>();
        box->anchorMin = box->anchorMax = box->pivot = {0, 0};
        box->anchoredPosition = bottomLeft;
        box->sizeDelta = size;
        area->AddComponent<ScrollRect>();
        return area;
    }
    testsupport::Picture Shoot() {
        const auto file = dir / "shot.png";
        EXPECT_TRUE(backend->SaveScreenshot(engine.scenes(), file.string()));
        return testsupport::LoadPng(file);
    }
    // How many pixels of two pictures of one size differ in colour (the first few are named).
    static int DifferingPixels(const testsupport::Picture& a, const testsupport::Picture& b) {
        int differ = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                if (a.R(x, y) != b.R(x, y) || a.G(x, y) != b.G(x, y) || a.B(x, y) != b.B(x, y)) {
                    if (differ < 5) ADD_FAILURE() << "pixel " << x << "," << y << " differs";
                    ++differ;
                }
        return differ;
    }
    // The box of the pixels that are not background.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        int w() const { return right - left + 1; }
        int h() const { return bottom - top + 1; }
    };
    static Box Drawn(const testsupport::Picture& p) {
        Box b;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.R(x, y) || p.G(x, y) || p.B(x, y)) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    std::vector<testsupport::Picture> CloudFrames(bool keep, bool compose, int frames, const std::function<Vec3(int)>& at, bool middle,
                                                  std::vector<std::size_t>* fromBackdrop);
    // An interface picture: where (its lower left), how large, in what colour, how full.
    struct Shown {
        Vec2 at, size;
        Color colour;
        float fill;
    };

    std::filesystem::path dir;
    Sprite halves, cloudGlass;
    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(PictureCacheTest, AnSvgIsDrawnAtItsOwnPixelSizeInTheProportionsItIsShown) {
    // 0.6 x 0.3 units: 48 x 24 pixels, from a square drawing, centred on (640, 360).
    halves.size = {0.6f, 0.3f};
    AddSprite(halves, {0, 0, 0});
    const testsupport::Picture p = Shoot();
    const Box b = Drawn(p);
    EXPECT_EQ(b.w(), 48);
    EXPECT_EQ(b.h(), 24);
    EXPECT_EQ(b.left, 616);
    EXPECT_EQ(b.top, 348);
    // Copied 1:1, the halves meet at one sharp edge, each colour full to its last column.
    EXPECT_EQ(p.R(b.left, 360), 255);
    EXPECT_EQ(p.R(b.left + 23, 360), 255);
    EXPECT_EQ(p.B(b.left + 24, 360), 255);
    EXPECT_EQ(p.B(b.right, 360), 255);
    EXPECT_EQ(p.B(b.left + 23, 360), 0);
}

TEST_F(PictureCacheTest, MirroredAndTurnedPicturesShowTheirHalvesWhereTheTransformPutsThem) {
    // Each sprite is 80 pixels square; what colour shows 20 pixels left, right, above and
    // below its centre ('r' red, 'b' blue, '-' the edge between the halves).
    struct Case {
        const char* what;
        Vec3 scale;
        float rotation;
        char left, right, above, below;
    };
    const Case cases[] = {
        {"as drawn", {1, 1, 1}, 0, 'r', 'b', '-', '-'},
        {"mirrored", {-1, 1, 1}, 0, 'b', 'r', '-', '-'},
        {"upside down", {1, -1, 1}, 0, 'r', 'b', '-', '-'},
        {"a quarter turn anticlockwise", {1, 1, 1}, 90, '-', '-', 'b', 'r'},
        {"mirrored, then a quarter turn", {-1, 1, 1}, 90, '-', '-', 'r', 'b'},
        {"half a turn", {1, 1, 1}, 180, 'b', 'r', '-', '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = AddSprite(halves, {0, 0, 0}, c.scale, c.rotation);
        const testsupport::Picture p = Shoot();
        auto colour = [&](int x, int y) {
            if (p.R(x, y) > 200 && p.B(x, y) < 50) return 'r';
            if (p.B(x, y) > 200 && p.R(x, y) < 50) return 'b';
            return '?';
        };
        const char left = colour(620, 360), right = colour(660, 360), above = colour(640, 340), below = colour(640, 380);
        if (c.left != '-') {
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(right, c.right);
        } else {
            EXPECT_EQ(above, c.above);
            EXPECT_EQ(below, c.below);
        }
        r->gameObject().SetActive(false);
    }
}

// A turned sprite is drawn from a copy of its picture turned once per step of turn: it
// covers what SDL's own turn covers, to a pixel at its edges; turns within one step share a
// copy, and the copies keep to their budget of bytes.
TEST_F(PictureCacheTest, TurnedPicturesAreMadeOncePerStepLookLikeSdlsTurnAndKeepToTheirBudget) {
    halves.size = {2, 1};  // 160 x 80 pixels
    auto reopen = [&](double step, std::size_t budget) {
        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        options.turnStepDegrees = step;
        options.turnedCacheBytes = budget;
        backend.reset();
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    };
    auto colour = [](const testsupport::Picture& p, int x, int y) {
        if (p.R(x, y) > 128 && p.B(x, y) < 128) return 'r';
        if (p.B(x, y) > 128 && p.R(x, y) < 128) return 'b';
        return p.At(x, y) == 0x000000ffu ? '.' : '?';
    };
    for (const float rotation : {30.0f, -65.0f, 135.0f}) {
        SCOPED_TRACE(rotation);
        reopen(0, SdlBackendOptions{}.turnedCacheBytes);
        AddSprite(halves, {0, 0, 0}, {1, 1, 1}, rotation);
        const testsupport::Picture bySdl = Shoot();
        EXPECT_EQ(backend->pictureCacheStats().turnedMade, 0u);
        reopen(0.5, SdlBackendOptions{}.turnedCacheBytes);
        AddSprite(halves, {0, 0, 0}, {1, 1, 1}, rotation);
        const testsupport::Picture ours = Shoot();
        EXPECT_EQ(backend->pictureCacheStats().turnedMade, 1u);
        const Box a = Drawn(bySdl), b = Drawn(ours);
        EXPECT_NEAR(a.left, b.left, 1);
        EXPECT_NEAR(a.right, b.right, 1);
        EXPECT_NEAR(a.top, b.top, 1);
        EXPECT_NEAR(a.bottom, b.bottom, 1);
        // Pixels may differ only where SDL's own picture changes colour, and not many.
        int shown = 0, alongEdges = 0, inside = 0;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x) {
                const char c = colour(bySdl, x, y);
                shown += c == 'r' || c == 'b';
                if (c == colour(ours, x, y)) continue;
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge = edge || colour(bySdl, x + dx, y + dy) != c;
                ++(edge ? alongEdges : inside);
            }
        EXPECT_GT(shown, 160 * 80 * 9 / 10);
        EXPECT_EQ(inside, 0);
        EXPECT_LT(alongEdges, shown / 25) << "of " << shown;
    }
    // One copy per step of half a degree, kept while it is drawn.
    reopen(0.5, SdlBackendOptions{}.turnedCacheBytes);
    SpriteRenderer* r = AddSprite(halves, {0, 0, 0}, {1, 1, 1}, 30);
    std::vector<std::size_t> made;
    for (const float rotation : {30.0f, 30.2f, 29.8f, 31.0f, 30.0f, 390.0f, -330.0f}) {
        r->transform().SetRotation(rotation);
        Shoot();
        made.push_back(backend->pictureCacheStats().turnedMade);
    }
    EXPECT_EQ(made, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 2}));
    // A budget of about three copies: a sprite that turns on and on keeps only the latest.
    const std::size_t one = backend->pictureCacheStats().turnedBytes / 2;
    reopen(0.5, one * 3);
    r = AddSprite(halves, {0, 0, 0}, {1, 1, 1}, 0);
    for (int i = 0; i < 20; ++i) {
        r->transform().SetRotation(30.0f + static_cast<float>(i));
        Shoot();
    }
    const PictureCacheStats stats = backend->pictureCacheStats();
    EXPECT_EQ(stats.turnedMade, 20u);
    EXPECT_LE(stats.turnedBytes, one * 3 + one / 4);
    EXPECT_GE(stats.turnedEntries, 2u);
    EXPECT_LE(stats.turnedEntries, 4u);
}

TEST_F(PictureCacheTest, TintAndFillApplyToRasterisedPictures) {
    // A 200 x 40 bar at (100, 100) from the bottom left, filled to a quarter, tinted half
    // green: its red half shows dark, its first 50 pixels only.
    Image* bar = AddImage(halves, {100, 100}, {200, 40});
    bar->fillAmount = 0.25f;
    bar->color = {0.5f, 1, 1, 1};
    auto* unit = AddSprite(halves, {0, 2, 0});
    unit->color = {1, 1, 1, 0.5f};
    const testsupport::Picture p = Shoot();
    const int y = 720 - 120;
    EXPECT_NEAR(p.R(101, y), 128, 2);
    EXPECT_NEAR(p.R(148, y), 128, 2);
    EXPECT_EQ(p.R(152, y), 0);
    EXPECT_EQ(p.B(152, y), 0);
    // The unit at (640, 200), half see-through over black.
    EXPECT_NEAR(p.R(620, 200), 128, 2);
    EXPECT_NEAR(p.B(660, 200), 128, 2);
}

TEST_F(PictureCacheTest, APictureSolidBelowAndSeeThroughAboveDrawsEachRowOnce) {
    // Top 4/10 half see-through white, then green, then blue rows: at 80 x 80 pixels, rows
    // 0-31 blend over the background and rows 32-79 are solid.
    std::ofstream(dir / "bands.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
        << R"(<rect x="0" y="0" width="10" height="4" fill="#ffffff" fill-opacity="0.5"/>)"
        << R"(<rect x="0" y="4" width="10" height="3" fill="#00ff00"/><rect x="0" y="7" width="10" height="3" fill="#0000ff"/></svg>)";
    Sprite bands;
    bands.path = "bands.svg";
    // Over a red square, at (640, 360) solid and tinted, at (320, 360) half see-through.
    Sprite square = halves;
    square.size = {1.2f, 1.2f};
    AddSprite(halves, {0, 0, 0}, {3, 1.5f, 1})->sortingOrder = -1;
    auto* solid = AddSprite(bands, {0, 0, 0});
    solid->color = {1, 0.5f, 1, 1};
    auto* faint = AddSprite(bands, {-4, 0, 0});
    faint->color = {1, 1, 1, 0.5f};
    const testsupport::Picture p = Shoot();
    // Solid one: top 320..351 blends its white, tinted to half green, at half over the red;
    // green at half tint from 352, blue from 376 to 399.
    EXPECT_NEAR(p.G(620, 330), 64, 3);
    EXPECT_EQ(p.R(620, 330), 255);
    EXPECT_NEAR(p.G(640, 353), 128, 2);
    EXPECT_NEAR(p.G(640, 373), 128, 2);
    EXPECT_EQ(p.B(640, 373), 0);
    EXPECT_EQ(p.B(640, 378), 255);
    EXPECT_EQ(p.B(640, 398), 255);
    EXPECT_EQ(p.G(640, 398), 0);
    EXPECT_EQ(p.B(640, 401), 255) << "the red/blue square below shows again";
    EXPECT_EQ(p.R(640, 401), 0);
    // The see-through one over black: every band at half.
    EXPECT_NEAR(p.G(320, 330), 64, 3);
    EXPECT_NEAR(p.G(320, 360), 128, 3);
    EXPECT_NEAR(p.B(320, 390), 128, 3);
}

TEST_F(PictureCacheTest, AFrameShowsNothingOfTheOneBefore) {
    // A solid backdrop over the whole screen, then one that leaves its edges free, then a
    // see-through one: each time the background shows wherever nothing is drawn.
    halves.size = {16, 9};  // 1280 x 720
    auto* backdrop = AddSprite(halves, {0, 0, 0});
    testsupport::Picture p = Shoot();
    EXPECT_EQ(p.R(5, 5), 255);
    EXPECT_EQ(p.B(1275, 715), 255);
    backdrop->transform().SetLocalScale({0.5f, 0.5f, 1});
    p = Shoot();
    EXPECT_EQ(p.At(5, 5), 0x000000ffu);
    EXPECT_EQ(p.At(1275, 715), 0x000000ffu);
    EXPECT_EQ(p.R(330, 360), 255);
    backdrop->transform().SetLocalScale({1, 1, 1});
    backdrop->color = {1, 1, 1, 0.5f};
    p = Shoot();
    EXPECT_NEAR(p.R(5, 5), 128, 2);
    EXPECT_NEAR(p.B(1275, 715), 128, 2);
}

TEST_F(PictureCacheTest, WhatLiesOffTheScreenMakesNoPicture) {
    auto* right = AddSprite(halves, {30, 0, 0});      // far to the right of the screen
    auto* below = AddSprite(halves, {0, -20, 0});   // far below it
    Image* aside = AddImage(halves, {-900, 100}, {200, 40});  // a canvas image left of the screen
    Shoot();
    PictureCacheStats stats = backend->pictureCacheStats();
    EXPECT_EQ(stats.rasterised, 0u);
    EXPECT_EQ(stats.entries, 0u);
    EXPECT_GE(stats.culled, 3u);

    // A long picture whose centre is off the left edge but whose end reaches in, and one off
    // the top edge that only its turn brings in: both are drawn.
    halves.size = {4, 0.5f};
    right->transform().SetPosition({-9, 2, 0});  // centre x 640 - 720 = -80, right end at 80
    below->transform().SetPosition({-2, 4.9f, 0});  // centre y 360 - 392 = -32: above the top edge
    below->transform().SetRotation(90);              // turned upright it reaches down to y 128
    aside->gameObject().SetActive(false);
    const testsupport::Picture p = Shoot();
    EXPECT_EQ(backend->pictureCacheStats().rasterised, 1u) << "the two, drawn at one size, share a raster";
    EXPECT_EQ(p.B(60, 200), 255) << "the long picture's blue end";
    EXPECT_EQ(p.R(480, 100), 255) << "the turned picture's red end, its lower half on screen";
}

TEST_F(PictureCacheTest, APictureKeepsItsRasterWhileItsSizeHoldsAndAFewWhileItAnimates) {
    auto* unit = AddSprite(halves, {0, 0, 0});
    for (int frame = 0; frame < 5; ++frame) {
        unit->transform().SetPosition({0.013f * static_cast<float>(frame), 0, 0});  // moving, not growing
        backend->Render(engine.scenes());
    }
    EXPECT_EQ(backend->pictureCacheStats().rasterised, 1u);

    // Growing from nothing to twice its size over 120 frames: a new size every frame, drawn
    // from a few shared rasters, never one per frame.
    const int frames = 120;
    for (int frame = 1; frame <= frames; ++frame) {
        const float s = 2.0f * static_cast<float>(frame) / frames;
        unit->transform().SetLocalScale({s, s, 1});
        backend->Render(engine.scenes());
    }
    const PictureCacheStats grown = backend->pictureCacheStats();
    EXPECT_LT(grown.rasterised, 20u);
    EXPECT_LT(grown.entries, 20u);
    EXPECT_EQ(grown.largestPerPicture, grown.entries);
    // Once its size has held for a few frames, it is rasterised at that size, once, and drawn
    // 1:1 (160 pixels); turned round, once more for the mirror.
    for (int frame = 0; frame < 7; ++frame) backend->Render(engine.scenes());
    EXPECT_EQ(backend->pictureCacheStats().rasterised, grown.rasterised) << "still borrowing while it may animate on";
    testsupport::Picture p = Shoot();
    EXPECT_EQ(backend->pictureCacheStats().rasterised, grown.rasterised + 1);
    EXPECT_EQ(Drawn(p).w(), 160);
    EXPECT_EQ(Drawn(p).h(), 160);
    backend->Render(engine.scenes());
    unit->transform().SetLocalScale({-2, 2, 1});
    p = Shoot();
    backend->Render(engine.scenes());
    EXPECT_EQ(backend->pictureCacheStats().rasterised, grown.rasterised + 2);
    EXPECT_EQ(p.B(560 + 10, 360), 255) << "mirrored, blue on the left";

    // Beating like a propeller (its width swinging back and forth, a size now and then held
    // for a frame): drawn from the rasters it has, not a new one at every turn.
    const std::size_t before = backend->pictureCacheStats().rasterised;
    for (int frame = 0; frame < 240; ++frame) {
        const float swing = std::sin(static_cast<float>(frame) * 0.21f);
        unit->transform().SetLocalScale({1.2f + 0.6f * swing, 1.4f + 0.1f * std::round(swing), 1});
        backend->Render(engine.scenes());
    }
    EXPECT_LE(backend->pictureCacheStats().rasterised - before, 4u);
}

TEST_F(PictureCacheTest, TheCacheKeepsToItsBudgetOfBytesButKeepsWhatTheFrameDraws) {
    // 160 x 160 pixels is 100 KiB, and as much again for the copy of its pixels our own
    // blitter draws from; the budget holds two of them.
    Open(500 * 1024);
    std::vector<Sprite> pictures(6);
    std::vector<SpriteRenderer*> units;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string name = "p" + std::to_string(i) + ".svg";
        std::ofstream(dir / name) << kHalvesSvg;
        pictures[i].path = name;
        pictures[i].size = {2, 2};
        units.push_back(AddSprite(pictures[i], {-6.0f + 2.2f * static_cast<float>(i), 0, 0}));
        units.back()->gameObject().SetActive(false);
    }
    // One picture a frame: never more than the budget held.
    for (SpriteRenderer* u : units) {
        u->gameObject().SetActive(true);
        backend->Render(engine.scenes());
        u->gameObject().SetActive(false);
        EXPECT_LE(backend->pictureCacheStats().bytes, 500u * 1024u);
    }
    EXPECT_EQ(backend->pictureCacheStats().entries, 2u);
    // All six in one frame: all drawn, none made twice, and what the frame drew stays over
    // the budget, so that the next frame makes nothing new.
    for (SpriteRenderer* u : units) u->gameObject().SetActive(true);
    const std::size_t before = backend->pictureCacheStats().rasterised;
    const testsupport::Picture p = Shoot();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int centre = 640 + static_cast<int>(std::lround((-6.0f + 2.2f * static_cast<float>(i)) * 80));
        EXPECT_EQ(p.R(centre - 20, 360), 255) << "picture " << i;
    }
    const PictureCacheStats all = backend->pictureCacheStats();
    EXPECT_EQ(all.entries, 6u);
    EXPECT_LE(all.rasterised - before, 6u);
    backend->Render(engine.scenes());
    EXPECT_EQ(backend->pictureCacheStats().rasterised, all.rasterised);
}

}  // namespace

// The world's first sprites that stay as they were are composed once and copied whole: every
// frame shows exactly what drawing each sprite anew shows, as the sprites move, change colour
// and change order, and the picture is only made again when one of them changes.
TEST_F(PictureCacheTest, AKeptBackdropShowsExactlyWhatDrawingEverySpriteShows) {
    const Sprite seeThrough = Glass({4, 4});
    halves.size = {16, 9};
    struct Change {
        const char* what;
        std::function<void(SpriteRenderer& back, SpriteRenderer& glass, SpriteRenderer& unit)> apply;
    };
    const std::vector<Change> changes = {
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was again", [](auto&, auto&, auto&) {}},
        {"the unit moves", [](auto&, auto&, auto& u) { u.transform().SetPosition({1.5f, 0.25f, 0}); }},
        {"it moves again", [](auto&, auto&, auto& u) { u.transform().SetPosition({1.75f, 0.5f, 0}); }},
        {"the glass is tinted", [](auto&, auto& g, auto&) { g.color = {1, 0.5f, 0.5f, 0.8f}; }},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"the unit turns", [](auto&, auto&, auto& u) { u.transform().SetRotation(30); }},
        {"the backdrop shrinks", [](auto& b, auto&, auto&) { b.transform().SetLocalScale({0.75f, 0.75f, 1}); }},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"the glass goes under the backdrop", [](auto&, auto& g, auto&) { g.sortingOrder = -1; }},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"as it was", [](auto&, auto&, auto&) {}},
        {"the unit moves", [](auto&, auto&, auto& u) { u.transform().SetPosition({1, 0, 0}); }},
        {"the unit stands", [](auto&, auto&, auto&) {}},
        {"the unit stands", [](auto&, auto&, auto&) {}},
        {"the unit stands", [](auto&, auto&, auto&) {}},
    };
    auto play = [&](bool keep, std::vector<std::size_t>* fromBackdrop, bool compose = true) {
        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.assetsDir = dir.string();
        options.keepBackdrop = keep;
        options.composeWorld = compose;
        options.turnStepDegrees = 0;  // turned by SDL in every run: the frames must match exactly
        backend.reset();
        std::string error;
        backend = SdlBackend::Open(options, error);
        EXPECT_TRUE(backend) << error;
        std::vector<testsupport::Picture> shots;
        if (!backend) return shots;
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        SpriteRenderer* back = AddSprite(halves, {0, 0, 0});
        SpriteRenderer* glass = AddSprite(seeThrough, {-1, 0, 0});
        glass->sortingOrder = 1;
        SpriteRenderer* unit = AddSprite(seeThrough, {1, 0, 0}, {0.5f, 0.5f, 1});
        unit->sortingOrder = 2;
        for (const Change& c : changes) {
            c.apply(*back, *glass, *unit);
            shots.push_back(Shoot());
            if (fromBackdrop) fromBackdrop->push_back(backend->pictureCacheStats().backdropSprites);
        }
        return shots;
    };
    std::vector<std::size_t> fromBackdrop;
    const std::vector<testsupport::Picture> kept = play(true, &fromBackdrop);
    const std::size_t built = backend->pictureCacheStats().backdropBuilt;
    // Every frame is drawn by our own blitter; once the unit turns, SDL draws it among our
    // sprites (turns are SDL's in these runs).
    EXPECT_EQ(backend->pictureCacheStats().composed, changes.size());
    const std::vector<testsupport::Picture> drawn = play(false, nullptr);
    const std::vector<testsupport::Picture> bySdl = play(false, nullptr, false);
    EXPECT_EQ(backend->pictureCacheStats().composed, 0u);
    ASSERT_EQ(kept.size(), changes.size());
    ASSERT_EQ(drawn.size(), changes.size());
    ASSERT_EQ(bySdl.size(), changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        EXPECT_EQ(backend->pictureCacheStats().backdropSprites, 0u);
        ASSERT_EQ(kept[i].pixels.size(), bySdl[i].pixels.size());
        ASSERT_EQ(drawn[i].pixels.size(), bySdl[i].pixels.size());
        EXPECT_TRUE(kept[i].pixels == bySdl[i].pixels) << "frame " << i;
        EXPECT_TRUE(drawn[i].pixels == bySdl[i].pixels) << "frame " << i;
    }
    // Nothing to compare the first frame with; then all three stand still; the unit moves
    // and the two layers under it are kept; a change in the glass leaves only the backdrop.
    // The backdrop shrinks and changes again the next frame (it borrows a raster for one
    // frame before its own is made), and then the glass goes under it: two changes within a
    // few frames, so both wait until they have stood still for eight frames before they are
    // kept again. (The unit turned by SDL never joins the backdrop, which holds only what
    // our blitter draws.)
    EXPECT_EQ(fromBackdrop,
              (std::vector<std::size_t>{0, 3, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(built, 4u);
}

// The halves under a glass cloud that drifts to `at(frame)` for `frames` frames, with a glass
// over it out of its way (and with `middle`, a small one in the middle): each frame's shot,
// and how many sprites it drew from the kept backdrop.
std::vector<testsupport::Picture> PictureCacheTest::CloudFrames(bool keep, bool compose, int frames, const std::function<Vec3(int)>& at,
                                                                bool middle, std::vector<std::size_t>* fromBackdrop) {
    cloudGlass = Glass({2, 2});  // the scene's sprites point at it after this returns
    const Sprite& glass = cloudGlass;
    halves.size = {16, 9};
    SdlBackendOptions options;
    options.keepBackdrop = keep;
    options.composeWorld = compose;
    std::vector<testsupport::Picture> shots;
    if (!Reopen(options)) return shots;
    AddSprite(halves, {0, 0, 0});
    SpriteRenderer* cloud = AddSprite(glass, at(0));
    cloud->sortingOrder = 1;
    AddSprite(glass, {3, -2, 0})->sortingOrder = 2;
    if (middle) AddSprite(glass, {0, 0, 0}, {0.5f, 0.5f, 1})->sortingOrder = 3;
    for (int f = 0; f < frames; ++f) {
        cloud->transform().SetPosition(at(f));
        shots.push_back(Shoot());
        if (fromBackdrop) fromBackdrop->push_back(backend->pictureCacheStats().backdropSprites);
    }
    return shots;
}

// A sprite that drifts among those that stand (a cloud over the sky, under the hills) is
// drawn over the kept backdrop, which holds those above it too while the drifting one stays
// clear of them; once it reaches under one, the backdrop holds only what lies below it.
TEST_F(PictureCacheTest, ASpriteDriftingAmongStillOnesIsDrawnOverTheBackdropWhileItStaysClearOfThoseAbove) {
    // Ten frames the cloud drifts right and down: from the fourth it reaches under the small
    // one in the middle, from the seventh under the one at the right too.
    auto drift = [](int f) { return Vec3{-4.0f + 0.9f * static_cast<float>(f), 2.0f - 0.5f * static_cast<float>(f), 0}; };
    std::vector<std::size_t> fromBackdrop;
    const auto kept = CloudFrames(true, true, 10, drift, true, &fromBackdrop);
    EXPECT_EQ(backend->pictureCacheStats().composed, 10u);
    const auto bySdl = CloudFrames(false, false, 10, drift, true, nullptr);
    ASSERT_EQ(kept.size(), 10u);
    ASSERT_EQ(bySdl.size(), 10u);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i].pixels == bySdl[i].pixels) << "frame " << i;
    EXPECT_EQ(fromBackdrop, (std::vector<std::size_t>{0, 3, 3, 2, 2, 2, 1, 1, 1, 1}));
}

// A sprite that moves every few frames (a cloud drifting a pixel at a time) is not taken
// into the backdrop each time it stands, only to have the picture made again when it moves
// on: the backdrop keeps what stands under and over it, and it is drawn over that.
TEST_F(PictureCacheTest, ASpriteMovingEveryFewFramesIsNotTakenIntoTheBackdropEachTimeItStands) {
    auto step = [](int f) { return Vec3{-5.0f + 0.05f * static_cast<float>(f / 4), 3, 0}; };  // a step every fourth frame
    const auto kept = CloudFrames(true, true, 40, step, false, nullptr);
    EXPECT_LE(backend->pictureCacheStats().backdropBuilt, 4u);  // until it has moved twice
    EXPECT_EQ(backend->pictureCacheStats().backdropSprites, 2u) << "the layers under and over the cloud";
    const auto bySdl = CloudFrames(false, false, 40, step, false, nullptr);
    ASSERT_EQ(kept.size(), bySdl.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i].pixels == bySdl[i].pixels) << "frame " << i;
}

// Rows wholly see-through at a picture's top and bottom are left out of its copy: the first
// and the last row with anything on them still show, solid or faint, and a picture with
// nothing to see leaves the backdrop as it was.
TEST_F(PictureCacheTest, APictureWithSeeThroughEdgesKeepsItsFirstAndLastSeenRows) {
    // At 80 x 80 pixels: rows 0-15 empty, 16-23 red, 24-63 empty but for a faint green
    // column, 64-71 blue, 72-79 empty.
    std::ofstream(dir / "rows.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
        << R"(<rect x="0" y="2" width="10" height="1" fill="#ff0000"/><rect x="4" y="3" width="2" height="5" fill="#00ff00" fill-opacity="0.5"/>)"
        << R"(<rect x="0" y="8" width="10" height="1" fill="#0000ff"/></svg>)";
    std::ofstream(dir / "empty.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"/>)";
    Sprite rows, empty;
    rows.path = "rows.svg";
    empty.path = "empty.svg";
    AddSprite(rows, {0, 0, 0});                            // over black, centred on (640, 360)
    AddSprite(rows, {-4, 0, 0})->color = {1, 1, 1, 0.5f};  // at half, centred on (320, 360)
    AddSprite(empty, {4, 0, 0});                           // over black, centred on (960, 360)
    const testsupport::Picture p = Shoot();
    for (const int x : {620, 300}) {
        SCOPED_TRACE(x);
        const int full = x == 620 ? 255 : 128;
        EXPECT_EQ(p.At(x, 335), 0x000000ffu);
        EXPECT_NEAR(p.R(x, 336), full, 2);
        EXPECT_NEAR(p.R(x, 343), full, 2);
        EXPECT_EQ(p.At(x, 344), 0x000000ffu);
        EXPECT_NEAR(p.B(x, 384), full, 2);
        EXPECT_NEAR(p.B(x, 391), full, 2);
        EXPECT_EQ(p.At(x, 392), 0x000000ffu);
    }
    EXPECT_NEAR(p.G(640, 360), 128, 3);
    EXPECT_EQ(p.At(960, 360), 0x000000ffu);
}

// Our blitter gives SDL's own pixels for pictures with solid stretches, see-through gaps
// and soft edges in one row, tinted or faded, and where a solid picture above covers
// another: that is left out of what is drawn under it, but the kept backdrop still holds
// it for the frame after the cover moves away.
TEST_F(PictureCacheTest, PicturesWithGapsTintsAndCoversAreComposedWithSdlsPixels) {
    // 40 x 40 pixels at 4 pixels a unit: soft circles, thin and wide solid bars with gaps
    // between them, and a solid band in the lower half.
    WriteRows();
    Sprite rows, wide;
    rows.path = "rows.svg";
    rows.size = {0.5f, 0.5f};  // 40 x 40 pixels at 80 pixels a unit
    const Sprite small = Glass({0.25f, 0.25f});  // under the patterned one's soft rows
    wide.path = "halves.svg";
    wide.size = {0.75f, 0.25f};   // over the patterned one, wider than it
    halves.size = {16, 9};
    struct Frame {
        const char* what;
        Vec3 cover;   // where the wide solid picture over the patterned one stands
        Color tint;   // the patterned one's colour
        Color solidColour;
    };
    const Color white{1, 1, 1, 1};
    const std::vector<Frame> frames = {
        {"apart", {1, 1, 0}, white, white},
        {"apart", {1, 1, 0}, white, white},
        {"the cover over the band", {0, -0.1f, 0}, white, white},
        {"it stays", {0, -0.1f, 0}, white, white},
        {"it stays", {0, -0.1f, 0}, white, white},
        {"it stays", {0, -0.1f, 0}, white, white},
        {"it moves away", {1, 1, 0}, white, white},
        {"tinted", {0.05f, 0, 0}, {1, 0.5f, 0.25f, 1}, {0.5f, 1, 0.5f, 1}},
        {"faded", {0.05f, 0, 0}, {1, 1, 1, 0.5f}, white},
        {"tinted and faded", {0.1f, 0.05f, 0}, {0.3f, 0.6f, 1, 0.6f}, white},
        {"the solid one faded", {0.1f, 0.05f, 0}, white, {1, 1, 1, 0.5f}},
    };
    auto play = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        std::vector<testsupport::Picture> shots;
        if (!Reopen(options)) return shots;
        AddSprite(halves, {0, 0, 0});
        AddSprite(small, {0, 0.1f, 0})->sortingOrder = 1;
        SpriteRenderer* pattern = AddSprite(rows, {0, 0, 0});
        pattern->sortingOrder = 2;
        SpriteRenderer* cover = AddSprite(wide, {1, 1, 0});
        cover->sortingOrder = 3;
        for (const Frame& f : frames) {
            cover->transform().SetPosition(f.cover);
            pattern->color = f.tint;
            cover->color = f.solidColour;
            shots.push_back(Shoot());
        }
        return shots;
    };
    const auto ours = play(true);
    // (A faded picture without see-through pixels is drawn by SDL among ours.)
    EXPECT_EQ(backend->pictureCacheStats().composed, frames.size());
    const auto bySdl = play(false);
    ASSERT_EQ(ours.size(), frames.size());
    ASSERT_EQ(bySdl.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].what);
        EXPECT_TRUE(ours[i].pixels == bySdl[i].pixels) << "frame " << i;
    }
}

// Turned copies drawn by our blitter give exactly what SDL gives drawing the same copies:
// what each row of a copy holds (soft edges, gaps, solid stretches) is all found, at turns
// that put the picture's edges on pixel centres (quarter turns, half a turn, 45 degrees of a
// square) and between them, mirrored each way, tinted and faded.
TEST_F(PictureCacheTest, TurnedCopiesAreComposedWithSdlsPixels) {
    WriteRows();
    Sprite rows, tall;
    rows.path = "rows.svg";
    rows.size = {0.6f, 0.6f};  // 48 x 48 pixels
    tall.path = "rows.svg";
    tall.size = {0.3625f, 0.8f};  // 29 x 64: sides that differ by an odd number
    halves.size = {16, 9};
    struct Unit {
        const Sprite* sprite;
        Vec3 scale;
        float rotation;
        Color colour;
    };
    const Color white{1, 1, 1, 1};
    const std::vector<Unit> units = {
        {&rows, {1, 1, 1}, 90, white},          {&rows, {-1, 1, 1}, 45, white},
        {&rows, {1, -1, 1}, 180, white},        {&rows, {-1, -1, 1}, 12.5f, white},
        {&tall, {1, 1, 1}, 90, white},          {&tall, {-1, 1, 1}, 270, white},
        {&tall, {1, 1, 1}, -33.3f, {1, 0.5f, 0.25f, 1}}, {&tall, {1, -1, 1}, 141, {1, 1, 1, 0.5f}},
        {&rows, {1, 1, 1}, 300.5f, {0.3f, 0.6f, 1, 0.6f}}, {&tall, {-1, 1, 1}, 224.75f, white},
        {&rows, {-1, 1, 1}, 45, {1, 1, 1, 0.8f}},  // as the second stands: drawn from the same copy
    };
    const std::size_t copies = units.size() - 1;
    auto shoot = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        options.composeThreads = 3;  // the copies a frame wants are made on the band threads
        if (!Reopen(options)) return testsupport::Picture{};
        AddSprite(halves, {0, 0, 0});
        for (std::size_t i = 0; i < units.size(); ++i) {
            SpriteRenderer* r = AddSprite(*units[i].sprite, {-6.0f + 1.3f * static_cast<float>(i), 0.4f * static_cast<float>(i % 3), 0},
                                          units[i].scale, units[i].rotation);
            r->color = units[i].colour;
            r->sortingOrder = 1;
        }
        return Shoot();
    };
    const testsupport::Picture ours = shoot(true);
    EXPECT_EQ(backend->pictureCacheStats().composed, 1u);
    EXPECT_EQ(backend->pictureCacheStats().composeThreads, 3);
    EXPECT_EQ(backend->pictureCacheStats().turnedMade, copies);
    // The frame that made its copies shows what the next one shows from the cache.
    const testsupport::Picture again = Shoot();
    EXPECT_EQ(backend->pictureCacheStats().turnedMade, copies);
    EXPECT_TRUE(again.pixels == ours.pixels);
    const testsupport::Picture bySdl = shoot(false);
    EXPECT_EQ(backend->pictureCacheStats().turnedMade, copies);
    ASSERT_EQ(ours.w, bySdl.w);
    int differ = 0;
    for (int y = 0; y < ours.h; ++y)
        for (int x = 0; x < ours.w; ++x) differ += ours.At(x, y) != bySdl.At(x, y);
    EXPECT_EQ(differ, 0);
}

// Panels of plain colour (a dimming veil over the whole screen, bars at fractions of
// pixels, faint and solid ones, one reaching off the screen) are blended by our blitter
// exactly as SDL blends them, over the world and over each other.
TEST_F(PictureCacheTest, PlainColourPanelsBlendAsSdlBlendsThem) {
    const Sprite glass = Glass({3, 3});
    halves.size = {16, 9};
    struct Panel {
        Vec2 at, size;
        Color colour;
    };
    const std::vector<Panel> panels = {
        {{0, 0}, {1280, 720}, {0, 0, 0, 0.62f}},
        {{100.4f, 50.7f}, {300.6f, 11.2f}, {0.08f, 0.08f, 0.1f, 0.85f}},
        {{101.3f, 52.2f}, {78.6f, 8}, {0, 1, 0, 1}},
        {{600.5f, 400.5f}, {0.4f, 0.6f}, {1, 0.2f, 0.7f, 0.5f}},
        {{1200.2f, 650.9f}, {200, 200}, {0.9f, 0.9f, 0.2f, 0.3f}},
        {{-20.7f, -5.5f}, {60.3f, 40.1f}, {0.2f, 0.4f, 1, 0.01f}},
    };
    auto play = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        options.composeThreads = 3;  // the veil is blended in bands
        if (!Reopen(options)) return testsupport::Picture{};
        AddSprite(halves, {0, 0, 0});
        AddSprite(glass, {-1, 0.5f, 0})->sortingOrder = 1;
        for (const Panel& p : panels) {
            Image* image = AddImage(halves, p.at, p.size);
            image->sprite = nullptr;
            image->color = p.colour;
        }
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    EXPECT_EQ(backend->pictureCacheStats().composed, 1u);
    const testsupport::Picture bySdl = play(false);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_TRUE(ours.pixels == bySdl.pixels);
    // The veil darkens the world: the red half of the backdrop is no longer full red.
    EXPECT_LT(ours.R(200, 600), 120);
    EXPECT_GT(ours.R(200, 600), 60);
}

TEST_F(PictureCacheTest, StretchablePanelsAreDrawnWithSdlsPixels) {
    // A soft-edged panel with stripes in its middle, so that a stretch sampling the wrong
    // column or row shows.
    std::ofstream(dir / "panel.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                                        R"(<rect x="0.5" y="0.5" width="19" height="19" rx="5" fill="#2040a0" fill-opacity="0.8")"
                                        R"( stroke="#e0c040" stroke-width="1.5"/><rect x="6" y="7" width="2" height="5" fill="#ff0000"/>)"
                                        R"(<rect x="10" y="6" width="3" height="8" fill="#00ff00" fill-opacity="0.5"/></svg>)";
    const Sprite glass = Glass({5, 5});
    Sprite panel;
    panel.path = "panel.svg";
    panel.size = {20, 20};
    halves.size = {16, 9};
    struct Shown {
        Vec2 at, size;
        Color colour;
        bool ours;  // drawn by our blitter, else left to SDL
    };
    const std::vector<Shown> shown = {
        {{100, 100}, {137, 45}, {1, 1, 1, 1}, true},
        {{300, 300}, {20, 20}, {1, 1, 1, 1}, true},     // every piece at its own size
        {{500, 120}, {301, 203}, {1, 1, 1, 1}, true},
        {{505, 290}, {137, 45}, {1, 1, 1, 1}, true},    // over the one before: green and blue to blend with
        {{40, 500}, {13, 71}, {1, 1, 1, 1}, true},      // a middle one pixel wide
        {{900, 400}, {9, 9}, {1, 1, 1, 1}, true},       // borders shrunk onto half pixels
        {{1230, 680}, {100, 100}, {1, 1, 1, 1}, true},  // off the screen's edge
        {{-30, -20}, {90, 70}, {1, 0.6f, 0.6f, 0.8f}, true},  // off the other edges, tinted
        {{700, 500}, {88, 66}, {1, 0.5f, 0.5f, 0.7f}, true},  // tinted and faded
        {{505, 130}, {104, 104}, {0.96f, 0.96f, 0.96f, 1}, true},  // a button's shade
        {{820.5f, 300}, {50, 50}, {1, 1, 1, 1}, true},  // between pixels
        {{477.7f, 94.3f}, {424.4f, 122.6f}, {1, 1, 1, 1}, true},  // between pixels, a speech bubble
        {{-10.6f, 600.2f}, {60.7f, 50.5f}, {1, 1, 1, 0.9f}, true},  // between pixels over the edge
    };
    auto play = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        if (!Reopen(options)) return testsupport::Picture{};
        AddSprite(halves, {0, 0, 0});
        AddSprite(glass, {-1, 0.5f, 0})->sortingOrder = 1;
        for (const Shown& p : shown) {
            Image* image = AddImage(panel, p.at, p.size);
            image->sliced = true;
            image->border = {6, 6, 6, 6};
            image->color = p.colour;
        }
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    const std::size_t oursDrawn = static_cast<std::size_t>(std::count_if(shown.begin(), shown.end(), [](const Shown& p) { return p.ours; }));
    EXPECT_EQ(backend->pictureCacheStats().panelsComposed, oursDrawn);
    const testsupport::Picture bySdl = play(false);
    EXPECT_EQ(backend->pictureCacheStats().panelsComposed, 0u);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_EQ(DifferingPixels(ours, bySdl), 0);
}

TEST_F(PictureCacheTest, PicturesAtTheirOwnSizeInTheInterfaceAreDrawnWithSdlsPixels) {
    const Sprite glass = Glass({50, 50});
    halves.size = {16, 9};
    const std::vector<Shown> shown = {
        {{100, 100}, {50, 50}, {1, 1, 1, 1}, 1},
        {{130, 120}, {50, 50}, {1, 1, 1, 1}, 1},           // over the one before
        {{300, 300}, {64, 40}, {0.96f, 0.96f, 0.96f, 1}, 1},  // a button's shade
        {{400, 300}, {50, 50}, {1, 0.4f, 0.4f, 0.6f}, 1},   // tinted and faded
        {{500, 300}, {50, 50}, {1, 1, 1, 1}, 0.55f},        // a bar part filled
        {{1250, 690}, {50, 50}, {1, 1, 1, 1}, 1},           // over the screen's corner
        {{-20, -10}, {50, 50}, {0.5f, 1, 1, 1}, 1},
    };
    auto play = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        if (!Reopen(options)) return testsupport::Picture{};
        AddSprite(halves, {0, 0, 0});
        for (const Shown& p : shown) {
            Image* image = AddImage(glass, p.at, p.size);
            image->color = p.colour;
            image->fillAmount = p.fill;
        }
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    const testsupport::Picture bySdl = play(false);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_EQ(DifferingPixels(ours, bySdl), 0);
    // The discs were drawn: green over the red half.
    EXPECT_GT(ours.G(125, 720 - 125), 100);
}

// An interface picture drawn at another size than its raster's (one passing through sizes
// borrows a larger raster) is scaled with SDL's pixels: on whole pixels and between them, over
// the screen's edges (which SDL scales through a picture of its own), tinted, faded, part
// filled, and large enough to be drawn in bands.
TEST_F(PictureCacheTest, ScaledPicturesInTheInterfaceAreDrawnWithSdlsPixels) {
    // Stripes of soft and solid colours across and down, so that a wrong row or column shows.
    std::ofstream(dir / "stripes.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="16">)"
                                          R"(<rect x="0" y="0" width="20" height="16" fill="#204080" fill-opacity="0.7"/>)"
                                          R"(<rect x="3" y="0" width="1.3" height="16" fill="#ff2000"/><rect x="9" y="0" width="2.6" height="16" fill="#00ff40" fill-opacity="0.5"/>)"
                                          R"(<rect x="0" y="5" width="20" height="1.7" fill="#ffe000"/><circle cx="15" cy="11" r="3" fill="#ffffff" fill-opacity="0.8"/></svg>)";
    Sprite stripes;
    stripes.path = "stripes.svg";
    stripes.size = {20, 16};
    halves.size = {16, 9};
    const std::vector<Shown> shown = {
        {{100, 100}, {150, 120}, {1, 1, 1, 1}, 1},
        {{160, 130}, {110, 88}, {1, 1, 1, 1}, 1},                // over the one before
        {{300.4f, 200.7f}, {109.6f, 87.3f}, {1, 1, 1, 1}, 1},    // between pixels
        {{500, 300}, {120, 90}, {1, 0.5f, 0.5f, 0.7f}, 1},       // tinted and faded
        {{700, 100}, {180, 140}, {1, 1, 1, 1}, 0.55f},           // part filled
        {{-40, 50}, {150, 120}, {1, 1, 1, 1}, 1},                // over the left edge
        {{1200, 650}, {150, 120}, {0.5f, 1, 1, 0.8f}, 1},        // over the right and top, tinted
        {{-30.6f, -20.2f}, {130.5f, 100.5f}, {1, 1, 1, 1}, 1},   // over two edges, between pixels
        {{800, 300}, {390, 310}, {1, 1, 1, 0.62f}, 1},           // large: drawn in bands
    };
    auto play = [&](bool compose) {
        if (!ReopenOverHalves(compose, 3)) return testsupport::Picture{};
        std::vector<RectTransform*> boxes;
        for (const Shown& p : shown) {
            Image* image = AddImage(stripes, p.at, {400, 320});
            image->color = p.colour;
            image->fillAmount = p.fill;
            boxes.push_back(image->gameObject().GetComponent<RectTransform>());
        }
        // A scroll area's viewport with one picture inside it and one cut by it (which SDL
        // scales another way, and keeps).
        GameObject* area = AddViewport({450, 450}, {300, 200});
        for (const Vec2 at : {Vec2{20, 30}, Vec2{200, 120}}) {
            Image* image = AddImage(stripes, at, {400, 320});
            image->gameObject().transform().SetParent(&area->transform());
            boxes.push_back(image->gameObject().GetComponent<RectTransform>());
        }
        // Drawn large first: at their new sizes the next frame, they borrow that raster.
        backend->Render(engine.scenes());
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->sizeDelta = i < shown.size() ? shown[i].size : Vec2{150, 110};
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    EXPECT_EQ(backend->pictureCacheStats().rasterised, 2u) << "one raster of the stripes, borrowed by every size";
    EXPECT_EQ(backend->pictureCacheStats().scaledComposed, shown.size() + 1);
    const testsupport::Picture bySdl = play(false);
    EXPECT_EQ(backend->pictureCacheStats().scaledComposed, 0u);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_EQ(DifferingPixels(ours, bySdl), 0);
    // The stripes were drawn: the yellow band across the first one.
    EXPECT_GT(ours.G(120, 540), 150);
}

// World sprites scaled from a larger raster they borrow (their size animating) are drawn by
// our blitter among the others, in bands, with SDL's pixels: between pixels, over the screen's
// edges, tinted and faded, under and over plain ones.
TEST_F(PictureCacheTest, ScaledWorldSpritesAreComposedWithSdlsPixels) {
    const Sprite glass = Glass({3, 3});
    halves.size = {16, 9};
    struct Placed {
        Vec3 at;
        float scale;
        Color colour;
    };
    const std::vector<Placed> placed = {
        {{-3, 1, 0}, 0.71f, {1, 1, 1, 1}},
        {{-2.6f, 1.2f, 0}, 0.53f, {1, 0.5f, 0.5f, 0.8f}},  // over the one before, tinted and faded
        {{7.8f, 4.3f, 0}, 0.66f, {1, 1, 1, 1}},             // over the right and top edges
        {{-7.9f, -4.4f, 0}, 0.8f, {0.6f, 1, 1, 0.9f}},      // over the left and bottom, tinted
        {{1.13f, -0.37f, 0}, 0.44f, {1, 1, 1, 1}},
    };
    auto play = [&](bool compose) {
        if (!ReopenOverHalves(compose, 3)) return testsupport::Picture{};
        std::vector<SpriteRenderer*> sprites;
        for (const Placed& p : placed) {
            sprites.push_back(AddSprite(glass, p.at));
            sprites.back()->color = p.colour;
            sprites.back()->sortingOrder = static_cast<int>(sprites.size());
        }
        AddSprite(glass, {1.3f, -0.2f, 0}, {0.3f, 0.3f, 1})->sortingOrder = 10;  // a plain one over them
        backend->Render(engine.scenes());  // at their full size first: then they borrow those rasters
        for (std::size_t i = 0; i < placed.size(); ++i) sprites[i]->transform().SetLocalScale({placed[i].scale, placed[i].scale, 1});
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    EXPECT_EQ(backend->pictureCacheStats().composed, 2u);
    const testsupport::Picture bySdl = play(false);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_EQ(DifferingPixels(ours, bySdl), 0);
}

// Texts are drawn from their own pixels with SDL's pixels: over the world and over a panel,
// coloured, faded, between pixels, over the screen's edge and cut by a scroll area's viewport.
TEST_F(PictureCacheTest, TextsAreDrawnWithSdlsPixels) {
    const Sprite glass = Glass({50, 50});
    halves.size = {16, 9};
    struct Shown {
        Vec2 at, size;
        const char* text;
        Color colour;
        int size_;
    };
    const std::vector<Shown> shown = {
        {{100, 100}, {300, 60}, "Brindlemoor", {1, 1, 1, 1}, 40},
        {{120.4f, 300.7f}, {260, 40}, "Wave 3 of 5: the bog stirs", {1, 0.8f, 0.2f, 1}, 22},
        {{500, 300}, {200, 50}, "faded", {0.3f, 1, 0.5f, 0.45f}, 30},
        {{-60, 500}, {200, 50}, "over the edge", {1, 1, 1, 1}, 26},
        {{1180, 680}, {200, 60}, "corner", {0.9f, 0.9f, 1, 0.8f}, 34},
    };
    auto play = [&](bool compose) {
        SdlBackendOptions options;
        options.composeWorld = compose;
        if (!Reopen(options)) return testsupport::Picture{};
        AddSprite(halves, {0, 0, 0});
        AddImage(glass, {90, 90}, {200, 120});  // a panel under the first text
        auto addText = [&](const Shown& p, Transform* parent) {
            Image* box = AddImage(glass, p.at, p.size);
            box->SetEnabled(false);  // only its text shows
            if (parent) box->gameObject().transform().SetParent(parent);
            auto* text = box->gameObject().AddComponent<Text>();
            text->text = p.text;
            text->color = p.colour;
            text->fontSize = p.size_;
        };
        for (const Shown& p : shown) addText(p, nullptr);
        GameObject* area = AddViewport({700, 100}, {150, 40});
        addText({{-30, 0}, {260, 50}, "cut by its viewport", {1, 1, 1, 1}, 28}, &area->transform());
        return Shoot();
    };
    const testsupport::Picture ours = play(true);
    const testsupport::Picture bySdl = play(false);
    ASSERT_EQ(ours.pixels.size(), bySdl.pixels.size());
    EXPECT_EQ(DifferingPixels(ours, bySdl), 0);
    // The texts were drawn: light pixels in the first one's box, where the halves are red.
    int light = 0;
    for (int y = 720 - 160; y < 720 - 100; ++y)
        for (int x = 100; x < 400; ++x) light += ours.G(x, y) > 200;
    EXPECT_GT(light, 100);
}

// The world drawn in bands of rows on several threads has one thread's pixels (and SDL's):
// on a screen whose rows do not split evenly among the bands, with pictures across the
// bands' edges, a solid one moving over the others, turned ones that SDL draws between ours,
// and sprites that stand still long enough for the kept backdrop to hold them.
TEST_F(PictureCacheTest, TheWorldDrawnInBandsOnSeveralThreadsHasOneThreadsPixels) {
    const Sprite glass = Glass({3, 3});
    Sprite cover;
    cover.path = "halves.svg";
    cover.size = {5, 1.3f};
    halves.size = {12, 7};  // the clear colour shows round it
    struct Frame {
        Vec3 cover;     // the solid picture over the others
        Vec3 drifting;  // a soft disc under it, drawn by our blitter after SDL's turned one
        float turn;     // the turn of the disc SDL draws
    };
    const std::vector<Frame> frames = {
        {{-3, 2.5f, 0}, {0.5f, 0.3f, 0}, 25},  {{-2, 2, 0}, {0.7f, 0.1f, 0}, 25},
        {{-1, 1.2f, 0}, {0.9f, -0.1f, 0}, 40}, {{0, 0.4f, 0}, {1.1f, -0.3f, 0}, 40},
        {{0, 0.4f, 0}, {1.1f, -0.3f, 0}, 40},  {{0, 0.4f, 0}, {1.1f, -0.3f, 0}, 40},
        {{0, 0.4f, 0}, {1.1f, -0.3f, 0}, 40},  {{1, -0.6f, 0}, {1.3f, -0.5f, 0}, 55},
        {{2, -1.9f, 0}, {1.5f, -0.7f, 0}, 55}, {{3.3f, -3.1f, 0}, {1.7f, -0.9f, 0}, 70},
    };
    auto play = [&](int threads, bool compose) {
        SdlBackendOptions options;
        options.height = 717;
        options.composeThreads = threads;
        options.composeWorld = compose;
        options.turnStepDegrees = 0;  // turned by SDL, in its turn among our sprites
        std::vector<testsupport::Picture> shots;
        if (!Reopen(options)) return shots;
        AddSprite(halves, {0, 0, 0});
        AddSprite(glass, {-2, 1, 0})->sortingOrder = 1;
        SpriteRenderer* turned = AddSprite(glass, {0.4f, 0, 0});
        turned->sortingOrder = 2;
        SpriteRenderer* drifting = AddSprite(glass, {0.5f, 0.3f, 0});
        drifting->sortingOrder = 3;
        SpriteRenderer* solid = AddSprite(cover, {0, 0, 0});
        solid->sortingOrder = 4;
        for (const Frame& f : frames) {
            solid->transform().SetPosition(f.cover);
            drifting->transform().SetPosition(f.drifting);
            turned->transform().SetRotation(f.turn);
            shots.push_back(Shoot());
        }
        EXPECT_EQ(backend->pictureCacheStats().composed, compose ? frames.size() : 0u);
        EXPECT_EQ(backend->pictureCacheStats().composeThreads, compose ? threads : 1);
        return shots;
    };
    const auto bySdl = play(1, false);
    const auto one = play(1, true);
    ASSERT_EQ(bySdl.size(), frames.size());
    ASSERT_EQ(one.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(one[i].pixels == bySdl[i].pixels) << "frame " << i;
    for (const int threads : {3, 4, 7}) {
        SCOPED_TRACE(threads);
        const auto many = play(threads, true);
        ASSERT_EQ(many.size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(many[i].pixels == one[i].pixels) << "frame " << i;
    }
}
