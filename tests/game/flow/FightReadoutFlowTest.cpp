// The whole game, headless: in the first story location's wave, the hurt units show their
// health bars through the game camera and the hits rise as numbers from the one shared pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

class FightReadoutFlowTest : public testsupport::WholeGameTest {};

TEST_F(FightReadoutFlowTest, TheFirstWavesHurtUnitsShowTheirBarsAndTheirHitsRiseFromOneSharedPool) {
    {
        // The first run on the store goes straight into a fight; the second, opened on the same
        // store, stops at the main menu. The braces destroy the first game before the second is
        // built.
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    HeadlessGame game(store, 5);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    GameAssets& a = GameAssets::Create();
    const std::vector<HitInfoPool_BM*> pools = engine::AssetRegistry::Instance().All<HitInfoPool_BM>();
    ASSERT_FALSE(pools.empty());
    HitInfoPool_BM* numbers = pools.back();
    // Kept for the last check: a pool that had to grow for a hit would be larger than this by
    // then.
    const std::size_t poolSize = numbers->Pool.size();
    ASSERT_GT(poolSize, 0u) << "the pool is filled when the scene starts";
    for (const auto& entry : numbers->Pool)
        EXPECT_EQ(entry->ObjectInPool->HitInfoCanvas->worldCamera, Globals::GameCamera);

    Location_BM* location = Globals_BM::GetNextLocationMainStory();
    ASSERT_NE(location, nullptr);
    a.events->PlayLocationEvent->Raise(location);
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    if (location->EncounterStartGame) {
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 1200));
        int shown = 0;
        GameResponseList onShow;
        onShow.AddListener([&] { ++shown; });
        // The listener lives in this block, so it is taken off again before the block ends, and
        // before the assert that could return early and leave the event holding a dangling
        // pointer.
        a.showEncounter->RegisterListener(&onShow);
        for (int f = 0; f < 1200 && shown == 0; ++f) game.RunFrames(1);
        a.showEncounter->UnregisterListener(&onShow);
        ASSERT_EQ(shown, 1);
        // Raising this hands the game back from the encounter without tapping through its dialog.
        a.continueGameInit->Raise();
    }

    // Until a unit of either side is hurt but standing, watching the numbers shown.
    std::size_t mostShown = 0;
    Character_BM* hurt = nullptr;
    for (int f = 0; f < 60 * 60 && !hurt; ++f) {
        game.RunFrames(1);
        const auto shown = std::count_if(numbers->Pool.begin(), numbers->Pool.end(),
                                         [](const auto& entry) { return !entry->Available; });
        // Numbers go back to the pool after rising, so the peak over the frames is kept; a count
        // taken at the end could be 0 even after many hits.
        mostShown = std::max(mostShown, static_cast<std::size_t>(shown));
        for (CharactersRuntimeSet_BM* side : {a.activeEnemies, a.activePlayers})
            for (Character_BM* unit : side->Collection) {
                const Target_BM* t = unit->Target;
                // Alive and more than one point down: with 200 full, 198.5 counts and 199 does
                // not. A fallen unit would not do, since its bar is hidden.
                if (t->ActualHealth() > 0 && t->ActualHealth() < t->FullHealth() - 1.0f) hurt = unit;
            }
    }
    ASSERT_NE(hurt, nullptr) << "blows landed";
    EXPECT_GT(mostShown, 0u) << "and rose as numbers";
    const HealthBar* bar = hurt->Target->HealthBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->HealthBarCanvas->enabled());
    EXPECT_EQ(bar->HealthBarCanvas->worldCamera, Globals::GameCamera);
    // The target is compared rather than the drawn amount, which may still be moving towards it in
    // the frame the unit is found.
    EXPECT_NEAR(bar->fillTarget, hurt->Target->ActualHealth() / hurt->Target->FullHealth(), 1e-4f)
        << "the fill heads for the share left";
    // Another 1200 frames of fighting give the pool time to grow if numbers were not reused.
    game.RunFrames(60 * 20);
    EXPECT_EQ(numbers->Pool.size(), poolSize) << "no number was made for a hit";
}

}  // namespace
