// The whole game, headless: the airship's bomb shows in the menu's airship slot and on the
// level's airship button, and the autopilot drops it by that button over the enemies; the
// second level of the airship aims a net, whose frames open in flight and which catches.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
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
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "support/AirshipOperator.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

class AirshipToolsFlowTest : public testsupport::WholeGameTest {
protected:
    static bool RunUntil(HeadlessGame& game, Autopilot& pilot, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            game.RunFrames(1);
            pilot.Tick();
        }
        return done();
    }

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
    HeadlessGame game(store, 3);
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
        slotShown = slotShown || (Globals::ActualGameState == GAME_STATE::MAIN_MENU && slot->IsShown());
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
    EXPECT_FLOAT_EQ(falling[0]->TargetPos().x, falling[0]->StartPos().x + 1.0f);
    EXPECT_NEAR(falling[0]->StartPos().x, origin.x, 0.5f) << "from under the airship";
}

TEST_F(AirshipToolsFlowTest, TheSecondLevelsNetOpensInFlightAndTheAutopilotCatchesWithIt) {
    testsupport::PrepareAirshipOperator(store);
    if (HasFatalFailure()) return;
    {
        // The first airship's second level, chosen in the menu.
        HeadlessGame setup(store, 2);
        setup.Start();
        ASSERT_TRUE(setup.RunUntilState(GAME_STATE::MAIN_MENU, 900));
        Airship_BM* airship = Globals_BM::actualAirship;
        ASSERT_NE(airship, nullptr);
        airship->UnlockNextLevel();
        airship->SelectLevel(2);
    }
    HeadlessGame game(store, 3);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    auto* nets = engine::AssetRegistry::Instance().Find<ProjectileControllersPool>("AirshipNetAirshipPool");
    ASSERT_NE(nets, nullptr);
    Autopilot pilot(game.runner(), 10);
    pilot.useAbilities = false;
    TargetAimButton* aim = AirshipsManager_BM::instance ? AirshipsManager_BM::instance->ProjectileAimButton : nullptr;
    ASSERT_NE(aim, nullptr);

    ASSERT_TRUE(RunUntil(game, pilot, [&] { return !HandedOut(nets).empty(); }, 40000))
        << "the net's aim button shows and the autopilot aims it at a monster";
    EXPECT_EQ(Globals_BM::actualAirship->ActualInstance()->Index, 2);
    ProjectileController* net = HandedOut(nets).front();
    auto* frames = net->GetComponent<SpritesAnimator>();
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->AnimatedSprites.size(), 3u);
    EXPECT_EQ(frames->SpriteRenderer, net->SpriteRenderer) << "the copy plays its own picture";
    std::vector<const engine::Sprite*> shown;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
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
    EXPECT_TRUE(RunUntil(game, pilot, [&] { return aim->Interactable() || Globals::ActualGameState != GAME_STATE::GAME_ON; },
                         600))
        << "after the catch or the miss the net is offered again";
}

}  // namespace
