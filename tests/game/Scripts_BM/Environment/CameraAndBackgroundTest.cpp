// The game camera's dead zone and easing, the background layers' parallax, wrapping and
// drift, and the followers.

#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/CharactersRuntimeSet.h"
#include "Scripts/Environment/SyncPositionWithCamera.h"
#include "Scripts/Environment/SyncPositionWithPlayer.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Environment/BackgroundController_BM.h"
#include "Scripts_BM/Environment/BackgroundLayerItem_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Environment/CameraController_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/SceneTest.h"
#include "support/StaticsReset.h"

namespace {

// Each read gives the same time step, whatever the engine's own frame time is, so expected moves
// can be worked out by hand. A test may change dt between calls.
struct StepClock final : engine::Clock {
    float dt = 0.1f;
    float DeltaTime() const override { return dt; }
};

// Wires a camera to a background and its layers: the camera tells the background of each step it
// takes, the background passes it on to its layers, and the layers carry the tiles made from one
// template. All of them read the same fixed clock. The layers are left to the tests, which add as
// many as they need.
class CameraAndBackgroundTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        basic.DefaultCamPosition = {0, 0, -10};
        auto* cameraObject = scene->CreateObject("GameCamera");
        Globals::GameCamera = cameraObject->AddComponent<engine::Camera>();
        camera = cameraObject->AddComponent<CameraController_BM>();
        camera->InGameTime = &clock;
        camera->Config_basic = &basic;

        tileTemplate = scene->CreateObject("tile");
        // The template is only copied from. Inactive and with its item disabled, it is neither
        // drawn nor updated itself.
        tileTemplate->SetActive(false);
        auto* item = tileTemplate->AddComponent<BackgroundLayerItem_BM>();
        item->SpriteRenderer = tileTemplate->AddComponent<engine::SpriteRenderer>();
        item->InGameTime = &clock;
        item->SetEnabled(false);

        // The width of 10 sets the numbers used below: five tiles make a layer 50 long, and half
        // of that, 25, is the distance at which a tile wraps.
        wide.size = {10, 5};
        // The entry's position picks the layer it dresses, and its number is the height of that
        // layer's tiles. The second area has no picture for its second layer.
        pictured.AreaLayers = {{&wide, 1.5f}, {&wide, -2.0f}};
        bare.AreaLayers = {{&wide, 1.5f}, {nullptr, 0.0f}};
        inPictured.Area = &pictured;
        inBare.Area = &bare;
        background = scene->CreateObject("Background")->AddComponent<BackgroundController_BM>();
        camera->BackgroundController = background;
    }

    // The layer is added to the background but not initialised; the test does that, directly or
    // through the background. The order of the calls matters, since it sets the layer's index and
    // so the area picture it gets.
    BackgroundLayer_BM* AddLayer(float coef, float drift = 0.0f) {
        auto* layer = scene->CreateObject("layer", &background->transform())->AddComponent<BackgroundLayer_BM>();
        layer->CameraController = camera;
        layer->LayerItemTemplate = tileTemplate;
        layer->ScrollSpeedCoef = coef;
        layer->AutomaticScrollSpeed = drift;
        layer->InGameTime = &clock;
        layer->SpriteSortingOrder = -90;
        background->BgrLayers.push_back(layer);
        return layer;
    }
    static float TileX(const BackgroundLayer_BM* layer, int i) {
        return layer->LayerItems()[static_cast<std::size_t>(i)]->transform().position().x;
    }
    // Keeps the depth at -10, the default camera position's z.
    void PutCamera(float x) { camera->transform().SetPosition({x, 0, -10}); }

    StepClock clock;
    Config_basic basic;
    CameraController_BM* camera = nullptr;
    BackgroundController_BM* background = nullptr;
    engine::GameObject* tileTemplate = nullptr;
    engine::Sprite wide;
    Area_BM pictured, bare;
    Location_BM inPictured, inBare;
};

TEST_F(CameraAndBackgroundTest, TheCameraRestsInItsDeadZoneAndOtherwiseStepsByTheExcess) {
    // The expected step is the distance by which the aim point lies beyond the zone's edge, 1 from
    // the camera, times the 0.1 s of the clock, times 2. With the centre at 13 and the camera at
    // 10 that is 3 - 1 = 2, so a step of 0.4. The ratio offset adds to the aim: 1.5 + 0.25 - 1 =
    // 0.75. In an encounter the aim is 2 ahead: -0.5 + 2 - 1 = 0.5.
    const struct {
        GAME_STATE state;
        float centre, cameraX, ratioOffset, step;
    } cases[] = {
        {GAME_STATE::GAME_ON, 0.9f, 0, 0, 0},
        {GAME_STATE::GAME_ON, 1.0f, 0, 0, 0},  // the zone's edge is inside it
        {GAME_STATE::GAME_ON, 1.5f, 0, 0, 0.5f * 0.1f * 2},
        {GAME_STATE::GAME_ON, -1.5f, 0, 0, -0.5f * 0.1f * 2},
        {GAME_STATE::GAME_ON, 13.0f, 10, 0, 2.0f * 0.1f * 2},
        {GAME_STATE::GAME_ON, 1.5f, 0, 0.25f, 0.75f * 0.1f * 2},
        {GAME_STATE::ENCOUNTER, -0.5f, 0, 0, 0.5f * 0.1f * 2},   // aims 2 ahead of the party
        {GAME_STATE::LEVEL_FINISHED, 0.0f, 0, 0, 1.0f * 0.1f * 2},
        {GAME_STATE::GAME_PAUSED, 1.5f, 0, 0.25f, 0.5f * 0.1f * 2},  // no ratio offset outside play
        {GAME_STATE::MAIN_MENU, -0.5f, 0, 0, 0},
    };
    AddLayer(0.5f)->Initialize(&inPictured);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " centre " << c.centre);
        Globals::ActualGameState = c.state;
        Globals_BM::PlayersCenter = c.centre;
        PutCamera(c.cameraX);
        camera->StartSync();
        // Written after StartSync, so nothing done there can replace the case's value.
        camera->ScreenRatioOffsetX = c.ratioOffset;
        BackgroundLayer_BM* layer = background->BgrLayers[0];
        // The layer keeps what it has moved in earlier cases, so it goes back to 0 and the check
        // below sees this one step alone.
        layer->transform().SetLocalPosition({0, 0, 0});
        // Called by hand for exactly one step; an engine frame is not needed.
        camera->LateUpdate();
        EXPECT_NEAR(camera->transform().position().x, c.cameraX + c.step, 1e-5f);
        EXPECT_NEAR(layer->transform().position().x, 0.5f * c.step, 1e-5f) << "the layer takes half of each step";
    }
}

TEST_F(CameraAndBackgroundTest, InAnEncounterTheCameraSettlesAheadOfThePartyAndAResetStopsIt) {
    Globals::ActualGameState = GAME_STATE::ENCOUNTER;
    Globals_BM::PlayersCenter = 6.0f;
    // Puts the camera at its default place and leaves it switched off: following begins only with
    // StartSync.
    camera->Initialize();
    EXPECT_EQ(camera->transform().position().x, 0.0f);
    EXPECT_EQ(camera->transform().position().z, -10.0f);
    EXPECT_FALSE(camera->enabled());
    camera->StartSync();
    // Each step closes a fifth of the remaining excess (0.1 * 2). It starts at 6 + 2 - 1 = 7 and
    // is below 0.01 after about 30 steps, so 400 leave plenty of room.
    for (int i = 0; i < 400; ++i) engine.Step();
    const float x = camera->transform().position().x;
    // It eases until the aim point (centre + 2) is back at the zone's edge.
    EXPECT_NEAR(x, 6.0f + 2.0f - 1.0f, 0.01f);
    EXPECT_LT(Globals_BM::PlayersCenter, x) << "the party stands left of the screen's middle";
    // The screen's left edge is worked out from the camera's present place, so it must have moved
    // along with it.
    EXPECT_NEAR(Globals_BM::ScreenEdgeLeftX(), x - Globals_BM::ScreenWorldHalfWidth, 1e-5f);

    camera->ResetCamera();
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->transform().position().x, 0.0f);
    // Far outside the dead zone, so a camera that still followed would show it at once.
    Globals_BM::PlayersCenter = 30.0f;
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(camera->transform().position().x, 0.0f) << "a reset camera does not follow";
}

TEST_F(CameraAndBackgroundTest, ALayerLaysFiveTilesRoundTheCameraAndSwitchesOffWithoutAPicture) {
    PutCamera(3.0f);
    BackgroundLayer_BM* first = AddLayer(1.0f);
    BackgroundLayer_BM* second = AddLayer(1.0f);
    background->RefreshArea(&inPictured);  // before the tiles exist it only dresses nothing
    // Initialize takes no location, so the one whose area is to be shown has to be set in the
    // globals before it.
    Globals_BM::SetActualLocation(&inPictured);
    background->Initialize();
    EXPECT_EQ(first->LayerIndex(), 0);
    EXPECT_EQ(second->LayerIndex(), 1);
    // Tile i stands at the camera's x - 25 + 10 * i: with the camera at 3 the row runs from -22 to
    // 18.
    const float expected[] = {3 - 25, 3 - 15, 3 - 5, 3 + 5, 3 + 15};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(first->LayerItems()[static_cast<std::size_t>(i)], nullptr);
        EXPECT_FLOAT_EQ(TileX(first, i), expected[i]);
        EXPECT_FLOAT_EQ(first->LayerItems()[static_cast<std::size_t>(i)]->transform().position().y, 1.5f);
        EXPECT_FLOAT_EQ(second->LayerItems()[static_cast<std::size_t>(i)]->transform().position().y, -2.0f);
        EXPECT_EQ(first->LayerItems()[static_cast<std::size_t>(i)]->SpriteRenderer->sortingOrder, -90);
        EXPECT_EQ(first->LayerItems()[static_cast<std::size_t>(i)]->SpriteRenderer->sprite, &wide);
        EXPECT_FLOAT_EQ(first->LayerItems()[static_cast<std::size_t>(i)]->ItemWidth(), 10.0f);
    }
    // Five tiles of 10 make 50, and a tile may be half of that from the camera before it wraps.
    EXPECT_FLOAT_EQ(first->TotalItemsLength(), 50.0f);
    EXPECT_FLOAT_EQ(first->CameraDistCheck(), 25.0f);
    EXPECT_EQ(first->transform().childCount(), 5);

    // The second layer's picture is null here, so the whole layer is switched off and its length
    // falls to 0. Going back to the first area must switch it on again.
    background->RefreshArea(&inBare);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf()) << "the bare area has no picture for layer 2";
    EXPECT_EQ(second->TotalItemsLength(), 0.0f);
    background->RefreshArea(&inPictured);
    EXPECT_TRUE(second->gameObject().activeSelf());
    // Still five after three areas: new pictures go onto the old tiles, and a second set would
    // make it ten.
    EXPECT_EQ(first->transform().childCount(), 5) << "a layer reuses its tiles";
}

TEST_F(CameraAndBackgroundTest, TilesWrapOnlyBeyondHalfTheLayerAndOnlyOnceASecondOfMoving) {
    BackgroundLayer_BM* still = AddLayer(1.0f);
    BackgroundLayer_BM* half = AddLayer(0.5f);
    still->Initialize(&inPictured);
    half->Initialize(&inPictured);
    BackgroundLayerItem_BM* tile = still->LayerItems()[0];
    // A tile wraps by the whole layer length of 50 towards the camera's other side: from -25.1 it
    // goes to 24.9. At exactly 25 it stays, on either side.
    const struct {
        float d;      // the tile's place relative to the camera
        float moved;  // how far the check moves it
    } cases[] = {{-25.1f, 50}, {-25.0f, 0}, {25.0f, 0}, {25.1f, -50}, {-3.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        PutCamera(7.0f);
        tile->transform().SetPosition({7.0f + c.d, 0, 0});
        tile->CheckPositionToCamera();
        EXPECT_NEAR(tile->transform().position().x, 7.0f + c.d + c.moved, 1e-4f);
    }

    // A still layer never moves with the camera; the half layer takes half of each step. The
    // tiles test their places only once more than a second of moving has passed.
    PutCamera(0.0f);
    // A quarter has no rounding error in a float, so four calls add up to exactly 1 second. That
    // is not yet more than a second; the fifth call is, and the tile at -30 wraps to 20.
    clock.dt = 0.25f;
    tile->transform().SetPosition({-30.0f, 0, 0});
    // The camera itself stays at 0; the layers are only told of a step of 2. With a coefficient of
    // 1 a layer does not move, and with 0.5 it moves 1 for each call.
    for (int i = 0; i < 4; ++i) background->CameraMoved(2.0f);
    EXPECT_FLOAT_EQ(still->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(half->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(tile->transform().position().x, -30.0f) << "one second exactly: not yet";
    background->CameraMoved(2.0f);
    EXPECT_FLOAT_EQ(tile->transform().position().x, 20.0f);
    EXPECT_FLOAT_EQ(half->transform().position().x, 5.0f);

    // A reset puts the layers under the camera and checks their tiles at once.
    PutCamera(100.0f);
    // The reset does not wait for the second of moving: straight after it each tile must be within
    // 25 of the camera's new place.
    background->ResetPosition();
    EXPECT_FLOAT_EQ(half->transform().position().x, 100.0f);
    for (int i = 0; i < 5; ++i) EXPECT_LE(std::abs(TileX(still, i) - 100.0f), 25.0f) << i;
}

TEST_F(CameraAndBackgroundTest, DriftingTilesMoveByThemselvesAndCheckOnTheirFirstFrame) {
    // At -0.5 a second and 0.1 s a frame, the tiles drift 0.05 to the left on each Update. The
    // other layer has no drift, so its tiles stay disabled and cost no updates.
    BackgroundLayer_BM* clouds = AddLayer(0.9f, -0.5f);
    BackgroundLayer_BM* hills = AddLayer(0.6f);
    clouds->Initialize(&inPictured);
    hills->Initialize(&inPictured);
    for (BackgroundLayerItem_BM* tile : hills->LayerItems()) EXPECT_FALSE(tile->enabled());
    BackgroundLayerItem_BM* tile = clouds->LayerItems()[4];
    ASSERT_TRUE(tile->enabled());
    EXPECT_FLOAT_EQ(tile->transform().position().x, 15.0f);
    tile->transform().SetLocalPosition({40.0f, 1.5f, 0});
    // The tile keeps its own copy of its place, so whoever moves its transform has to write the
    // copy as well.
    tile->pos = tile->transform().localPosition();
    tile->Update();  // its first frame: 40 - 0.05 is beyond 25, so it wraps at once
    EXPECT_NEAR(tile->transform().position().x, 40.0f - 0.05f - 50.0f, 1e-4f);
    // Five more frames of 0.05 take it from -10.05 to -10.3, well inside the limit, so it does not
    // wrap again.
    for (int i = 0; i < 5; ++i) tile->Update();
    EXPECT_NEAR(tile->transform().position().x, -10.05f - 0.25f, 1e-4f);
    // A camera step moves the drifting layer but never makes its layer check the tiles.
    const float before = tile->transform().position().x;
    for (int i = 0; i < 20; ++i) background->CameraMoved(0.0f);
    EXPECT_FLOAT_EQ(tile->transform().position().x, before);
}

TEST_F(CameraAndBackgroundTest, FollowersKeepTheirOffsetFromTheFirstHeroOrTheCamera) {
    struct Hero : CharacterControl {};
    auto* set = engine::AssetRegistry::Instance().Create<CharactersRuntimeSet>("Heroes");
    auto* withPlayer = scene->CreateObject("collector")->AddComponent<SyncPositionWithPlayer>();
    withPlayer->ActivePlayers = set;
    withPlayer->transform().SetPosition({-4, -4, 0});
    withPlayer->Initialize();
    EXPECT_EQ(withPlayer->transform().position().x, -4.0f) << "an empty party moves nothing";
    auto* hero = scene->CreateObject("hero")->AddComponent<Hero>();
    hero->transform().SetPosition({5, 2, 0});
    set->Add(hero);
    withPlayer->Initialize();
    // The follower's own starting place plays no part in the offset: with the hero at (5, 2) it
    // stands at (5, 3), not 4 to the left.
    EXPECT_EQ(withPlayer->transform().position().x, 5.0f);
    EXPECT_EQ(withPlayer->transform().position().y, 3.0f);

    auto* withCamera = scene->CreateObject("collector2")->AddComponent<SyncPositionWithCamera>();
    withCamera->PositionOffset = {2, 0, 0};
    withCamera->StopSync();
    PutCamera(8.0f);
    // Initialize places the follower once even though its syncing is stopped: 8 + 2 = 10.
    withCamera->Initialize();
    EXPECT_EQ(withCamera->transform().position().x, 10.0f);
    withCamera->StartSync();
    PutCamera(9.0f);
    hero->transform().SetPosition({6, 2, 0});
    // One frame moves both followers: the camera's 9 plus the offset of 2 gives 11, and the other
    // goes along with the hero to 6 without a StartSync of its own.
    engine.Step();
    EXPECT_EQ(withCamera->transform().position().x, 11.0f);
    EXPECT_EQ(withPlayer->transform().position().x, 6.0f);
}

}  // namespace
