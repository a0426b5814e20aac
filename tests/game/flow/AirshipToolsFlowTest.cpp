// The whole game, headless: the airship's bomb shows in the menu's airship slot and on the
// level's airship button, and the autopilot drops it by that button over the enemies (it
// loosens a bag of plastic for the collectors where it lands); the
// second level of the airship aims a net, whose frames open in flight and which catches.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/AirshipOperator.h"
#include "support/HeadlessGame.h"
#include "support/PilotRun.h"
#include "support/TestPictures.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

// These tests let the autopilot play and take the projectile pools as evidence: an entry that is
// not available is a bomb, net or arrow out in the level. One follows a bomb from the button to
// the bag credited for it; one compares the nets in the air from frame to frame with the bursts
// and glow shown on landing; one takes screenshots with a projectile shown and hidden and counts
// the pixels that differ. For the two net tests a short setup game must come first and end,
// because the chosen level reaches the next game through the store.
class AirshipToolsFlowTest : public testsupport::WholeGameTest {
protected:
    static bool RunUntil(HeadlessGame& game, Autopilot& pilot, const std::function<bool()>& done, int limit) {
        return testsupport::RunWithPilot(game, pilot, done, limit);
    }

    // The store's first airship flies its second level, chosen in the menu.
    void FlySecondLevel() {
        testsupport::PrepareAirshipOperator(store);
        if (HasFatalFailure()) return;
        // This game lives only until the method returns, so the caller can then open its own game
        // on the same store.
        HeadlessGame setup(store, 2);
        setup.Start();
        ASSERT_TRUE(setup.RunUntilState(GAME_STATE::MAIN_MENU, 900));
        Airship_BM* airship = Globals_BM::actualAirship;
        ASSERT_NE(airship, nullptr);
        airship->UnlockNextLevel();
        airship->SelectLevel(2);
    }

    // A null pool gives an empty list. Each pointer names a pooled copy, not one throw, and the
    // copy stays the pool's: with three entries of which the second is out, the list holds just
    // that one.
    static std::vector<ProjectileController*> HandedOut(const ProjectileControllersPool* pool) {
        std::vector<ProjectileController*> out;
        if (pool)
            for (const auto& entry : pool->Pool)
                if (!entry->Available) out.push_back(entry->ObjectInPool);
        return out;
    }
};

TEST_F(AirshipToolsFlowTest, TheAirshipsBombShowsInItsSlotAndOnItsButtonAndTheAutopilotDropsIt) {
    testsupport::PrepareAirshipOperator(store);
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 4);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    ASSERT_NE(AbilitiesManager::instance, nullptr);
    const AbilityMenuSlot_BM* slot = AbilitiesManager::instance->AbilityAirship;
    ASSERT_NE(slot, nullptr);

    auto* bombs = engine::AssetRegistry::Instance().Find<ProjectileControllersPool>("AirshipBomb.AbilityPool");
    ASSERT_NE(bombs, nullptr) << "the airship's bombs have their pool";
    Autopilot pilot(game.runner(), 10);
    pilot.useAirship = false;  // the rope stays home: the bomb is what is watched
    AbilityButton_BM* button = nullptr;
    bool slotShown = false;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        // Remembered across checks, because the menu has been left by the time the bomb falls.
        slotShown = slotShown || (Globals::ActualGameState == GAME_STATE::MAIN_MENU && slot->IsShown());
        // Looked up again at each check, since the level's menu need not exist yet; the value kept
        // is from the check that saw the bomb.
        button = InGameMenu_BM::instance ? InGameMenu_BM::instance->AbilityButtonAirship : nullptr;
        return !HandedOut(bombs).empty();
    }, 40000)) << "the autopilot taps the airship's button and a bomb falls";
    EXPECT_TRUE(slotShown) << "the menu showed the airship's ability slot";
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShown()) << "the level shows the airship's button";
    EXPECT_FALSE(button->IsReady()) << "its countdown runs after the drop";
    const std::vector<ProjectileController*> falling = HandedOut(bombs);
    ASSERT_EQ(falling.size(), 1u) << "one tap, one bomb";
    EXPECT_EQ(falling[0]->FiredByCharacter, nullptr) << "dropped by the airship, not by a unit";
    const engine::Vec3 origin = Globals_BM::actualAirship->ActualInstance()->AbilityOrigin();
    // The bomb's target lies one unit further along x than its start: from x = 3 it heads for x =
    // 4.
    EXPECT_FLOAT_EQ(falling[0]->TargetPos().x, falling[0]->StartPos().x + 1.0f);
    EXPECT_NEAR(falling[0]->StartPos().x, origin.x, 0.5f) << "from under the airship";

    // Where it lands it loosens one crinkled bag, which the airship's collectors bring home.
    std::vector<ProcessedIndexedItem> credited;
    ProcessedIndexedItemResponseList listener;
    listener.AddListener([&](ProcessedIndexedItem* item, int, bool consumed) {
        if (!consumed && item->IndexedItem && item->IndexedItem->name() == "CrinkledBag") credited.push_back(*item);
    });
    // Registered only after the bomb is out, so bags credited earlier in the game do not count.
    GameAssets::Create().events->ItemRewardEvent->RegisterListener(&listener);
    const CaughtCharactersPool* carriers = engine::AssetRegistry::Instance().Find<CaughtCharactersPool>("CaughtCharactersPool");
    bool loosened = false;
    const bool carried = RunUntil(game, pilot, [&] {
        if (carriers)
            for (const auto& entry : carriers->Pool)
                loosened = loosened || (!entry->Available && entry->ObjectInPool->caughtItem.IndexedItem &&
                                        entry->ObjectInPool->caughtItem.IndexedItem->name() == "CrinkledBag");
        // Both are needed: a carrier seen with the bag, and the credit. The sighting is remembered
        // because the carrier may be back in the pool by the time the bag is credited.
        return loosened && !credited.empty();
    }, 900);
    // This comes before the fatal assertions, and the run's result is stored instead of asserted,
    // because the listener is a local: leaving the test with it registered would leave the event
    // pointing at a dead object.
    GameAssets::Create().events->ItemRewardEvent->UnregisterListener(&listener);
    ASSERT_NE(carriers, nullptr);
    EXPECT_TRUE(loosened) << "the bomb loosened a bag where it came down";
    ASSERT_TRUE(carried) << "and a collector brought it home";
    EXPECT_EQ(credited.front().Quantity, 1);
}

TEST_F(AirshipToolsFlowTest, TheSecondLevelsNetOpensInFlightAndTheAutopilotCatchesWithIt) {
    FlySecondLevel();
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 3);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    auto* nets = engine::AssetRegistry::Instance().Find<ProjectileControllersPool>("AirshipNetAirshipPool");
    ASSERT_NE(nets, nullptr);
    Autopilot pilot(game.runner(), 10);
    pilot.useAbilities = false;
    TargetAimButton* aim = AirshipsManager_BM::instance ? AirshipsManager_BM::instance->ProjectileAimButton : nullptr;
    ASSERT_NE(aim, nullptr);

    // Every landing bursts once where it came down: green on a catch, which then glows until
    // the catch is carried up and the net is offered again, grey on a miss; nothing in flight.
    // Watched every frame from here on; true once a catch and a miss were both seen.
    const auto effect = [](const char* name) -> engine::ParticleEffect* {
        // An effect counts only while its whole chain of parents is active, so one of the same
        // name under a hidden object is passed over.
        for (engine::ParticleEffect* ps : engine::ParticleEffect::All())
            if (ps->HasObject() && ps->gameObject().name() == name && ps->gameObject().activeInHierarchy()) return ps;
        return nullptr;
    };
    engine::ParticleEffect* caughtPS = effect("NetCaughtEffect");
    engine::ParticleEffect* missedPS = effect("NetMissedEffect");
    engine::ParticleEffect* carryingPS = effect("NetTransportingEffect");
    ASSERT_TRUE(caughtPS && missedPS && carryingPS) << "the net's effects stand in the scene";
    int catches = 0, misses = 0, landings = 0;
    // An effect already playing at the start is not taken for a new burst.
    bool wasCaught = caughtPS->IsPlaying(), wasMissed = missedPS->IsPlaying(), carried = false;
    std::map<ProjectileController*, float> flying;  // the nets in the air, at their last x
    const auto inAir = [&] {
        std::map<ProjectileController*, float> now;
        for (ProjectileController* p : HandedOut(nets)) now[p] = p->transform().position().x;
        return now;
    };
    // A net in the last snapshot but not in this one has come down. With a net at 4.2 last time
    // and none now, downAt holds 4.2, the place one frame before the landing, hence the tolerance
    // of 1 below.
    const auto watch = [&] {
        const auto nowFlying = inAir();
        std::vector<float> downAt;  // where the nets that landed this frame were last seen
        for (const auto& [p, x] : flying)
            if (!nowFlying.count(p)) downAt.push_back(x);
        // Only the change from still to playing counts, so a burst that lasts many frames is one
        // catch or one miss.
        const bool caughtNow = caughtPS->IsPlaying() && !wasCaught, missedNow = missedPS->IsPlaying() && !wasMissed;
        // The inequality is true when exactly one burst starts. No landing with no burst passes,
        // and so does a landing with one; a landing with both or neither fails, as does a single
        // burst without a landing.
        EXPECT_EQ(!downAt.empty(), caughtNow != missedNow)
            << "landing " << landings << ": caught " << caughtNow << ", missed " << missedNow;
        engine::ParticleEffect* burst = caughtNow ? caughtPS : missedNow ? missedPS : nullptr;
        // With two nets down in one frame the burst could belong to either, so its place is
        // compared only for a single landing.
        if (burst && downAt.size() == 1) {
            EXPECT_NEAR(burst->transform().position().x, downAt.front(), 1.0f) << "where the net came down";
        }
        if (caughtNow) {
            EXPECT_TRUE(carryingPS->IsPlaying()) << "the catch is carried up";
            carried = true;
        }
        // This runs in the same call that notes a catch, so aiming must already be locked on that
        // very frame, or the glow check fails.
        if (carried && aim->Interactable()) {
            EXPECT_FALSE(carryingPS->IsPlaying()) << "the glow ends with the carrying";
            carried = false;
        }
        landings += downAt.empty() ? 0 : 1;
        catches += caughtNow ? 1 : 0;
        misses += missedNow ? 1 : 0;
        flying = nowFlying;
        wasCaught = caughtPS->IsPlaying();
        wasMissed = missedPS->IsPlaying();
        return catches > 0 && misses > 0;
    };
    // The result of watch is not used until the last run, but each run calls it: a frame left out
    // could separate a landing from its burst.
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        watch();
        return !HandedOut(nets).empty();
    }, 40000))
        << "the net's aim button shows and the autopilot aims it at a monster";
    EXPECT_EQ(Globals_BM::actualAirship->ActualInstance()->Index, 2);
    ProjectileController* net = HandedOut(nets).front();
    auto* frames = net->GetComponent<SpritesAnimator>();
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->AnimatedSprites.size(), 3u);
    // The animator has to drive the renderer of this copy; if it drove another's, the sprites
    // recorded below would not change.
    EXPECT_EQ(frames->SpriteRenderer, net->SpriteRenderer) << "the copy plays its own picture";
    std::vector<const engine::Sprite*> shown;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        watch();
        // Only changes are recorded: sprites A, A, B, B, C over five frames give A, B, C.
        if (shown.empty() || shown.back() != net->SpriteRenderer->sprite) shown.push_back(net->SpriteRenderer->sprite);
        return HandedOut(nets).empty();
    }, 600)) << "the net lands";
    ASSERT_GE(shown.size(), 2u) << "the frames change in flight";
    EXPECT_EQ(shown[0], frames->AnimatedSprites[0]);
    EXPECT_EQ(shown[1], frames->AnimatedSprites[1]);
    EXPECT_FALSE(net->SpriteRenderer->visible) << "hidden once it is down";

    // It casts the catching net where it lands, and aiming comes back afterwards.
    ASSERT_NE(net->SpellOnFinish, nullptr);
    EXPECT_NE(dynamic_cast<SpellController_CastNet*>(net->SpellOnFinish), nullptr);
    EXPECT_TRUE(RunUntil(game, pilot, [&] {
        watch();
        return aim->Interactable() || Globals::ActualGameState != GAME_STATE::GAME_ON;
    }, 600))
        << "after the catch or the miss the net is offered again";

    // The outcome is left unasserted, since the level's end may stop the run as well. The counts
    // below include what the earlier runs saw.
    RunUntil(game, pilot, [&] { return watch() || Globals::ActualGameState != GAME_STATE::GAME_ON; }, 20000);
    EXPECT_GT(catches, 0);
    EXPECT_GT(misses, 0);
}

// The battle with the net in flight and an archer's arrow on its way to the airship, each
// drawn (the picture changes when it is hidden). With BM_SCREENSHOT_DIR set, the pictures are
// kept there as airship_net.png and airship_shot_at.png.
TEST_F(AirshipToolsFlowTest, TheBattlePicturesShowTheNetFlyingAndAnArrowOnItsWayToTheAirship) {
    FlySecondLevel();
    if (HasFatalFailure()) return;
    const auto dir = testsupport::UniqueTempDir("AirshipToolsPictures");
    std::string error;
    // The backend is opened outside the block that holds the game, so the game is gone before the
    // backend is closed.
    std::unique_ptr<engine::SdlBackend> backend = testsupport::OpenOffscreenBackend(error);
    ASSERT_TRUE(backend) << error;
    {
        HeadlessGame game(store, 3);
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
        Autopilot pilot(game.runner(), 10);
        auto* nets = engine::AssetRegistry::Instance().Find<ProjectileControllersPool>("AirshipNetAirshipPool");
        ASSERT_NE(nets, nullptr);
        // Drawn, when hiding it changes the picture.
        auto drawn = [&](engine::SpriteRenderer* piece, const char* name) {
            const auto file = dir / name;
            // The game does not advance between the two pictures, so the piece's visibility is the
            // only thing changed here. It must be visible on entry, as it is left visible.
            EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
            const testsupport::Picture with = testsupport::LoadPng(file);
            piece->visible = false;
            EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), (dir / "without.png").string()));
            piece->visible = true;
            const testsupport::Picture without = testsupport::LoadPng(dir / "without.png");
            int changed = 0;
            for (int y = 0; y < with.h && y < without.h; ++y)
                for (int x = 0; x < with.w && x < without.w; ++x) changed += with.At(x, y) != without.At(x, y);
            // Without the variable nothing is kept. The folder must exist already, for copy_file
            // throws instead of creating it.
            if (const char* keep = std::getenv("BM_SCREENSHOT_DIR"))
                std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                           std::filesystem::copy_options::overwrite_existing);
            return changed;
        };

        ProjectileController* net = nullptr;
        ASSERT_TRUE(RunUntil(game, pilot, [&] {
            // Picked anew at each check, so the net pictured is one still in the air. It must be
            // more than one unit from its start: from x = 2, beyond 3 or below 1.
            const auto flying = HandedOut(nets);
            net = flying.empty() ? nullptr : flying.front();
            return net && net->SpriteRenderer->visible && net->SpriteRenderer->enabled() &&
                   std::fabs(net->transform().position().x - net->StartPos().x) > 1.0f;
        }, 40000)) << "the net flies";
        EXPECT_GT(drawn(net->SpriteRenderer, "airship_net.png"), 100) << "the net is drawn in flight";

        // An enemy's arrow aimed at the hull, on its way.
        ProjectileController* arrow = nullptr;
        ASSERT_TRUE(RunUntil(game, pilot, [&] {
            if (!Globals_BM::IsAirshipAvailableAndAlive()) return false;
            const engine::Vec3 hull = Globals_BM::actualAirship->ActualInstance()->Target->transform().position();
            arrow = nullptr;
            // All pools are searched, and a shooter must be set, which leaves out the bombs the
            // airship drops itself. With the hull at (10, 4), a target of (11, 4.3) passes, while
            // (12, 4) is 2 units off in x, over the limit of 1.5.
            for (ProjectileControllersPool* pool : engine::AssetRegistry::Instance().All<ProjectileControllersPool>())
                for (ProjectileController* p : HandedOut(pool))
                    if (p->FiredByCharacter && p->SpriteRenderer && p->SpriteRenderer->visible &&
                        std::fabs(p->TargetPos().x - hull.x) < 1.5f && std::fabs(p->TargetPos().y - hull.y) < 0.5f &&
                        std::fabs(p->transform().position().x - p->StartPos().x) > 1.0f)
                        arrow = p;
            return arrow != nullptr;
        }, 60000)) << "an archer shoots at the airship";
        EXPECT_GT(drawn(arrow->SpriteRenderer, "airship_shot_at.png"), 20) << "the arrow is drawn";
    }
    backend.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
