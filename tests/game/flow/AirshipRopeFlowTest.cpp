// The whole game, headless, with the first airship and its operator: in a location the rope's
// aim button shows; an aim made through the pointer path throws the hook at a plastic monster,
// which is caught, wound back and paid for once; a boss under the hook is never caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "support/AirshipOperator.h"
#include "support/HeadlessGame.h"
#include "support/PilotRun.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"
#include "tools/Autopilot.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

// The payments through the item-reward channel of one record (the rope's or the net's), told
// from the loot the collectors pay at the same time.
class Payments {
public:
    explicit Payments(const ProcessedIndexedItem* record) : record_(record) {
        listener_.AddListener([this](ProcessedIndexedItem* item, int, bool consumed) {
            if (item == record_ && !consumed) paid.push_back(*item);
        });
        GameAssets::Create().events->ItemRewardEvent->RegisterListener(&listener_);
    }
    ~Payments() { GameAssets::Create().events->ItemRewardEvent->UnregisterListener(&listener_); }
    Payments(const Payments&) = delete;
    Payments& operator=(const Payments&) = delete;
    std::vector<ProcessedIndexedItem> paid;

private:
    const ProcessedIndexedItem* record_;
    ProcessedIndexedItemResponseList listener_;
};

class AirshipRopeFlowTest : public testsupport::WholeGameTest {
protected:
    // After PrepareOperator: the game in its main menu.
    static void StartInMenu(HeadlessGame& game) {
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    }

    void PrepareOperator() { testsupport::PrepareAirshipOperator(store); }

    // Frames with the autopilot playing (it taps the dialogs and the play button).
    static bool RunUntil(HeadlessGame& game, Autopilot& pilot, const std::function<bool()>& done, int limit) {
        return testsupport::RunWithPilot(game, pilot, done, limit);
    }

    // The button is out, lit and what a tap at its centre reaches (no fade over it).
    static bool Reachable(HeadlessGame& game, const TargetAimButton& button) {
        if (!button.Shown() || !button.Interactable()) return false;
        const auto layout = engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize());
        const engine::UiElement* e = engine::FindElement(layout, button.gameObject().name());
        return e && engine::HitTest(layout, {e->rect.x + e->rect.w / 2, e->rect.y + e->rect.h / 2}) == button.ButtonEventTrigger;
    }

    static std::vector<Character_BM*> Active() {
        const EnemyManager_BM* enemies = EnemyManager_BM::instance;
        return enemies && enemies->ActiveEnemies ? enemies->ActiveEnemies->Collection : std::vector<Character_BM*>{};
    }

    static bool IsActive(const Character_BM* unit) {
        const auto line = Active();
        return std::find(line.begin(), line.end(), unit) != line.end();
    }

    // A living unit of the wave within the rope's reach ahead of the airship, for which
    // `wanted` holds.
    template <class Pred> static Character_BM* WithinReach(Pred wanted) {
        const float origin = RopeManager::instance->RopeScript->transform().position().x;
        for (Character_BM* unit : Active()) {
            const float x = unit->transform().position().x;
            if (x > origin + 2.0f && x < origin + 6.5f && unit->IsAlive() && wanted(unit)) return unit;
        }
        return nullptr;
    }

    // Aims like a player: press the aim button, drag the finger until the pointer stands over
    // `x`, let go.
    static void AimAt(HeadlessGame& game, TargetAimButton& button, float x) {
        ASSERT_TRUE(game.runner().Press(*button.ButtonEventTrigger)) << "the aim button takes the press";
        game.RunFrames(1);
        const engine::Camera* camera = Globals::GameCamera;
        ASSERT_NE(camera, nullptr);
        const float ppu = camera->PixelsPerUnit(engine::Backend::Current().screenSize().y);
        const TargetAiming* pointer = AimingController::instance->AimingScript;
        EXPECT_TRUE(pointer->AimingControlled());
        game.runner().MoveHeldPointer({(x - pointer->PointerPosition().x) * ppu, 0.0f});
        game.RunFrames(1);
        EXPECT_NEAR(pointer->PointerPosition().x, x, 0.1f) << "the pointer followed the finger";
        game.runner().Release();
    }
};

TEST_F(AirshipRopeFlowTest, AnAimedThrowCatchesAPlasticMonsterAndPaysOnceAndNeverCatchesABoss) {
    PrepareOperator();
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 4);
    StartInMenu(game);
    if (HasFatalFailure()) return;
    Payments ropePaid(&RopeManager::instance->RopeScript->caughtProcessedItem);
    std::vector<ProcessedIndexedItem>& credited = ropePaid.paid;

    // The autopilot plays the way in; the aiming below is the test's own.
    Autopilot pilot(game.runner(), 10);
    pilot.useAirship = false;
    pilot.trainParty = false;  // the party as the rope's seed found it: a plastic monster reaches the hook alive
    ASSERT_TRUE(RunUntil(game, pilot, [] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 1800));
    ASSERT_NE(Globals_BM::heroOperatingAirship, nullptr);
    RopeManager* ropes = RopeManager::instance;
    ASSERT_NE(ropes, nullptr);
    TargetAimButton* button = ropes->TargetAimButton;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return button->Shown() && button->Interactable(); }, 1800))
        << "the rope's aim button slides in with the level's buttons";
    EXPECT_TRUE(ropes->RopeAvailable());
    EXPECT_TRUE(button->ButtonImage->IsActiveAndEnabled());
    EXPECT_NE(engine::FindElement(engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize()),
                                  button->gameObject().name()),
              nullptr)
        << "it is laid out on the screen";
    const AirshipVessel* level = Globals_BM::actualAirship->ActualInstance();
    ASSERT_EQ(ropes->ActualRopeDefinition(), level->RopeDefinition);

    Character_BM* plastic = nullptr;
    // The first locations bring few monsters: play on until a plastic one stands within the
    // rope's reach while the rope is ready, in a wave before the last: the heroes, kept
    // beside the airship, clear a last wave within the wind-back, and the level's end takes
    // the rope away before it could offer aiming again.
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        if (!Reachable(game, *button) || !ropes->RopeScript->Ready() || Globals_BM::waveActual >= Globals_BM::wavesTotal)
            return false;
        plastic = WithinReach([](Character_BM* u) { return u->ActualDefinition()->IsPlastic(); });
        return plastic != nullptr;
    }, 40000)) << "a plastic monster walks into the view";
    const auto& drops = plastic->ActualDefinition()->DroppedObjects.DroppedItems;
    ASSERT_FALSE(drops.empty());
    credited.clear();
    RopeScript* rope = ropes->RopeScript;
    AimAt(game, *button, plastic->transform().position().x);
    if (HasFatalFailure()) return;
    game.RunFrames(1);
    EXPECT_FALSE(rope->Ready()) << "the release threw the hook";
    EXPECT_FALSE(button->Interactable()) << "the button stays greyed out while the rope is out";

    ASSERT_TRUE(RunUntil(game, pilot, [&] { return rope->Ready(); }, 900)) << "the rope winds back";
    EXPECT_FALSE(IsActive(plastic)) << "the plastic monster was caught and left the fight";
    ASSERT_EQ(credited.size(), 1u) << "its reward is credited once";
    EXPECT_EQ(credited[0].IndexedItem, drops.front().IndexedItem);
    EXPECT_EQ(credited[0].Quantity, 3 * static_cast<int>(drops.size()));
    EXPECT_EQ(rope->SegmentsOut(), 0) << "every segment is back";
    EXPECT_TRUE(button->Interactable()) << "aiming is offered again";
    game.RunFrames(120);
    EXPECT_EQ(credited.size(), 1u) << "nothing more is paid later";

    // A boss standing alone under the hook: the throw comes back empty.
    Character_BM* boss = nullptr;
    // A unit within reach, made too strong to fall to the heroes' blows.
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        return Reachable(game, *button) && (boss = WithinReach([](Character_BM*) { return true; })) != nullptr;
    }, 40000));
    CharacterDefinition_BM* bossDefinition = nullptr;
    for (CharacterDefinition_BM* d : engine::AssetRegistry::Instance().All<CharacterDefinition_BM>())
        if (d->Boss && !bossDefinition) bossDefinition = d;
    ASSERT_NE(bossDefinition, nullptr) << "the game has a boss to borrow";
    boss->RefreshDefinition(bossDefinition, nullptr, true, true);
    boss->Target->RefreshBasicStats(1e6f, 1e6f);
    // It waits at the far end of the rope's reach, ahead of the heroes beside the airship,
    // whose blows would knock it away from the hook's landing point.
    boss->MoveTo(RopeManager::instance->RopeScript->transform().position().x + 6.0f, -1000.0f, -1000.0f, true, true, false);
    boss->Wait();
    const float bossX = boss->transform().position().x;
    for (Character_BM* other : Active())
        if (other != boss && std::fabs(other->transform().position().x - bossX) < 2.0f)
            other->MoveTo(bossX + 30.0f, -1000.0f, -1000.0f, true, true, false);
    // Any unit may be caught now, so only its being a boss keeps it out of the hook.
    rope->catchplasticOnly = false;
    credited.clear();
    AimAt(game, *button, bossX);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return !rope->Ready(); }, 5));
    // Where the hook ended its flight (the first frame its throw is over).
    float endGap = 1e9f;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        if (rope->finishedState != 0 && endGap > 1e8f)
            endGap = std::fabs(rope->Hook->transform().position().x - boss->transform().position().x);
        return rope->Ready();
    }, 900));
    EXPECT_LT(endGap, 0.75f) << "the hook ended within catching reach of the boss";
    EXPECT_TRUE(IsActive(boss)) << "a boss is never caught";
    EXPECT_TRUE(boss->IsAlive());
    EXPECT_TRUE(credited.empty());
}


TEST_F(AirshipRopeFlowTest, TheAutopilotAimsAndThrowsTheRopeAtPlasticMonstersAndGetsPaid) {
    PrepareOperator();
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 4);
    StartInMenu(game);
    if (HasFatalFailure()) return;
    Payments rope(&RopeManager::instance->RopeScript->caughtProcessedItem);
    Autopilot pilot(game.runner(), 15);
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return rope.paid.size() >= 2 || pilot.Finished(); }, 60000));
    EXPECT_GE(pilot.ropeThrows(), 2);
    EXPECT_GE(rope.paid.size(), 2u) << "its throws catch plastic monsters";
    EXPECT_LE(static_cast<int>(rope.paid.size()), pilot.ropeThrows()) << "at most one payment a throw";
}


TEST_F(AirshipRopeFlowTest, TheAimButtonFiresAtThePointerIgnoresPressesWhileGreyAndTheDragMovesThePointer) {
    PrepareOperator();
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 3);
    StartInMenu(game);
    if (HasFatalFailure()) return;
    Autopilot pilot(game.runner(), 4);
    pilot.useAirship = false;
    RopeManager* ropes = RopeManager::instance;
    TargetAimButton* button = ropes->TargetAimButton;
    RopeScript* rope = ropes->RopeScript;
    const TargetAiming* pointer = AimingController::instance->AimingScript;
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return Reachable(game, *button) && rope->Ready(); }, 3000));
    EXPECT_TRUE(pointer->AimingSpriteRenderer->visible) << "the idle pointer waits on the aiming line";
    EXPECT_EQ(pointer->AimingSpriteRenderer->sprite, pointer->IdleSprite);
    EXPECT_NEAR(pointer->PointerPosition().x, Globals_BM::ScreenEdgeRightX() - 2.5f, 1e-4f);

    // Pressed and let go at once: the throw goes to the idle place on the aiming line.
    ASSERT_TRUE(game.runner().Press(*button->ButtonEventTrigger));
    game.runner().Release();
    const float idleX = Globals_BM::ScreenEdgeRightX() - 2.5f;
    game.RunFrames(1);
    EXPECT_FALSE(rope->Ready()) << "the hook is thrown";
    EXPECT_NEAR(pointer->PointerPosition().x, idleX, 0.1f);
    EXPECT_FLOAT_EQ(pointer->PointerPosition().y, 0.5f);
    EXPECT_FALSE(pointer->AimingSpriteRenderer->visible) << "the pointer hides while the tool works";

    // Greyed out, the button takes no press.
    EXPECT_FALSE(game.runner().Press(*button->ButtonEventTrigger));
    EXPECT_FALSE(pointer->AimingControlled());

    // (The first location may end meanwhile; the button comes back with the next one.)
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return Reachable(game, *button) && rope->Ready(); }, 20000));
    EXPECT_TRUE(pointer->AimingSpriteRenderer->visible) << "aiming is offered again";
    // A drag three units to the left moves the pointer three units left of its idle place.
    ASSERT_TRUE(game.runner().Press(*button->ButtonEventTrigger));
    game.RunFrames(1);
    EXPECT_EQ(pointer->AimingSpriteRenderer->sprite, pointer->AimingSprite);
    const float pressedAt = pointer->PointerPosition().x;
    const float ppu = Globals::GameCamera->PixelsPerUnit(engine::Backend::Current().screenSize().y);
    const float cameraBefore = Globals::GameCamera->transform().position().x;
    game.runner().MoveHeldPointer({-3.0f * ppu, 0.0f});
    game.RunFrames(1);
    const float cameraMoved = Globals::GameCamera->transform().position().x - cameraBefore;
    EXPECT_NEAR(pointer->PointerPosition().x, pressedAt - 3.0f + cameraMoved, 0.02f);
    EXPECT_TRUE(rope->Ready()) << "nothing is thrown while the finger is down";
    game.runner().Release();
    game.RunFrames(1);
    EXPECT_FALSE(rope->Ready());

    // The projectiles' button was never shown: hiding it changes nothing.
    TargetAimButton* projectileButton = AirshipsManager_BM::instance->ProjectileAimButton;
    ASSERT_NE(projectileButton, nullptr);
    const bool pointerOn = pointer->IsActiveAndEnabled();
    projectileButton->Hide();
    EXPECT_FALSE(projectileButton->Shown());
    EXPECT_EQ(pointer->IsActiveAndEnabled(), pointerOn);
}


TEST_F(AirshipRopeFlowTest, TheNetCarriesAPlasticMonsterUpToTheAirshipAndPaysOnceAndAMissHurtsByDistance) {
    PrepareOperator();
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 3);
    StartInMenu(game);
    if (HasFatalFailure()) return;
    GameAssets& a = GameAssets::Create();
    Autopilot pilot(game.runner(), 10);
    pilot.useAirship = false;

    // The net and its carrier in the main scene, as an airship projectile would start it.
    engine::Scene& scene = *game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* carrier = scene.CreateObject("NetCarrier");
    auto* transporter = carrier->AddComponent<CaughtUnitTransporter>();
    transporter->NetImage = carrier->AddComponent<engine::SpriteRenderer>();
    auto* net = scene.CreateObject("Net")->AddComponent<SpellController_CastNet>();
    net->CaughtUnitTransporter = transporter;
    static const engine::Sprite netPicture;
    net->NetSprite = &netPicture;
    net->HitOnMiss = true;
    net->HitCharacters = a.activeEnemies;
    Payments netPaid(&net->caughtProcessedItem);
    auto paid = [&netPaid] { return netPaid.paid.size(); };

    Character_BM* plastic = nullptr;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        if (Globals::ActualGameState != GAME_STATE::GAME_ON || !Globals_BM::IsAirshipAvailableAndAlive()) return false;
        plastic = WithinReach([](Character_BM* u) { return u->ActualDefinition()->IsPlastic(); });
        return plastic != nullptr;
    }, 40000));
    const AirshipVessel* level = Globals_BM::actualAirship->ActualInstance();
    const float landing = plastic->transform().position().x + 0.3f;
    net->StartSpell(1, nullptr, {landing, 0.5f, 0.0f}, {landing, 0.5f, 0.0f});
    EXPECT_FALSE(IsActive(plastic)) << "caught where the net landed";
    EXPECT_TRUE(transporter->Carrying());
    EXPECT_TRUE(transporter->NetImage->visible);
    EXPECT_EQ(paid(), 0u) << "paid only once the catch is up at the airship";
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return !transporter->Carrying(); }, 300));
    EXPECT_EQ(paid(), 1u);
    EXPECT_LT(std::fabs(transporter->transform().position().x - level->AbilityOrigin().x), 0.05f)
        << "the catch ended up at the airship";
    EXPECT_FALSE(transporter->NetImage->visible);
    game.RunFrames(60);
    EXPECT_EQ(paid(), 1u);

    // A miss 1.5 from a unit with nobody within catching reach hurts it by half the value.
    Character_BM* hurt = nullptr;
    float point = 0.0f;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        if (Globals::ActualGameState != GAME_STATE::GAME_ON || !Globals_BM::IsAirshipAvailableAndAlive()) return false;
        hurt = nullptr;
        for (Character_BM* u : Active()) {
            if (!u->IsAlive() || !u->Target || u->Target->ActualHealth() < u->Target->FullHealth() * 0.5f) continue;
            point = u->transform().position().x - 1.5f;
            bool alone = true;
            for (Character_BM* other : Active())
                alone = alone && std::fabs(other->transform().position().x - point) >= 0.8f &&
                        (other == u || std::fabs(other->transform().position().x - point) >= 3.0f);
            if (alone) {
                hurt = u;
                break;
            }
        }
        return hurt != nullptr;
    }, 40000)) << "a unit standing clear of the others";
    const float before = hurt->Target->ActualHealth();
    net->StartSpell(1, nullptr, {point, 0.5f, 0.0f}, {point, 0.5f, 0.0f});
    EXPECT_TRUE(IsActive(hurt)) << "nothing caught";
    EXPECT_FALSE(transporter->Carrying());
    EXPECT_NEAR(before - hurt->Target->ActualHealth(), 0.15f * hurt->Target->FullHealth(), 0.5f)
        << "30 at level 1, halved at half the reach";
}


// With BM_SCREENSHOT_DIR set, the picture is kept there as rope_battle.png.
TEST_F(AirshipRopeFlowTest, TheBattlePictureShowsTheRopeRunningOutFromTheAirship) {
    PrepareOperator();
    if (HasFatalFailure()) return;
    const auto dir = testsupport::UniqueTempDir("RopeBattlePicture");
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = testsupport::OpenOffscreenBackend(error);
    ASSERT_TRUE(backend) << error;
    {
        HeadlessGame game(store, 3);
        StartInMenu(game);
        if (HasFatalFailure()) return;
        Autopilot pilot(game.runner(), 10);
        pilot.useAirship = false;
        RopeManager* ropes = RopeManager::instance;
        TargetAimButton* button = ropes->TargetAimButton;
        RopeScript* rope = ropes->RopeScript;
        Character_BM* target = nullptr;
        ASSERT_TRUE(RunUntil(game, pilot, [&] {
            return Reachable(game, *button) && rope->Ready() && (target = WithinReach([](Character_BM*) { return true; }));
        }, 40000));
        AimAt(game, *button, target->transform().position().x);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(game, pilot, [&] { return rope->SegmentsOut() >= 4; }, 60)) << "the rope runs out";

        auto shoot = [&](const char* name) {
            const auto file = dir / name;
            EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
            return testsupport::LoadPng(file);
        };
        const testsupport::Picture with = shoot("rope_battle.png");
        ASSERT_GT(with.w, 0);
        std::vector<engine::SpriteRenderer*> pieces{rope->Hook->SpriteRenderer};
        for (RopeSegment* s : rope->segmentsPool)
            if (!s->Available()) pieces.push_back(s->SpriteRenderer);
        for (engine::SpriteRenderer* p : pieces) p->visible = false;
        const testsupport::Picture without = shoot("without.png");
        for (engine::SpriteRenderer* p : pieces) p->visible = true;
        int changed = 0;
        for (int y = 0; y < with.h; ++y)
            for (int x = 0; x < with.w; ++x) changed += with.At(x, y) != without.At(x, y);
        EXPECT_GT(changed, 400) << "the hook and its segments are drawn";
        if (const char* keep = std::getenv("BM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(dir / "rope_battle.png", std::filesystem::path(keep) / "rope_battle.png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    backend.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
