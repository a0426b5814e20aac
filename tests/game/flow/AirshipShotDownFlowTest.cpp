// The whole game, headless, with the first airship and its operator: the enemies' archers
// shoot at the airship until it falls, and its operator walks back into the fight; and a
// second game in one run keeps the airship's projectile pools in its own pool manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Scripts/Characters/Target.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scenes/GameAssets.h"
#include "support/AirshipOperator.h"
#include "support/HeadlessGame.h"
#include "support/PilotRun.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

// Both tests play real games from the fixture's store and then inspect the objects those games
// built. The first hands the play to the autopilot while small checks given to RunUntil sample the
// airship, so the vessel and its operator are remembered from the flight and can still be examined
// after the fall. The store has to be prepared before the game is opened on it. The second opens
// two games in turn and compares scene addresses, since the pools are found through a registry
// that both games share.
class AirshipShotDownFlowTest : public testsupport::WholeGameTest {
protected:
    static bool RunUntil(HeadlessGame& game, Autopilot& pilot, const std::function<bool()>& done, int limit) {
        return testsupport::RunWithPilot(game, pilot, done, limit);
    }

    // Heroes are compared by address. With no party or no list of active players the answer is
    // false, the same as for a hero who has stepped out.
    static bool InLine(const Character_BM* hero) {
        const PlayersManager_BM* party = PlayersManager_BM::instance;
        if (!party || !party->ActivePlayers) return false;
        const auto& line = party->ActivePlayers->Collection;
        return std::find(line.begin(), line.end(), hero) != line.end();
    }
};

TEST_F(AirshipShotDownFlowTest, ArchersShootTheAirshipDownAndItsOperatorWalksBackIntoTheFight) {
    testsupport::PrepareAirshipOperator(store);
    // A fatal assertion inside a helper leaves only the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    HeadlessGame game(store, 5);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    Autopilot pilot(game.runner(), 20);
    pilot.useAirship = false;  // the rope's throws are not what this is about

    // Play on until an enemy's shot, not anything else, takes health off the airship.
    AirshipVessel* vessel = nullptr;
    Character_BM* operatorHero = nullptr;
    // Once set it is not cleared again: a shot may land after its archer has turned to another
    // target.
    const Character_BM* aimedBy = nullptr;
    float healthBefore = 0.0f;
    bool hitByAShot = false;
    ASSERT_TRUE(RunUntil(game, pilot, [&] {
        if (Globals::ActualGameState != GAME_STATE::GAME_ON || !Globals_BM::IsAirshipAvailableAndAlive()) return false;
        vessel = Globals_BM::actualAirship->ActualInstance();
        operatorHero = Globals_BM::heroOperatingAirship;
        const float health = vessel->Target->ActualHealth();
        // Health is compared before this check looks for aiming enemies, so the aim must have been
        // seen at an earlier check than the loss. With an aim known, 80 after 100 counts as a hit;
        // 100 after 100 does not.
        if (aimedBy && health < healthBefore) hitByAShot = true;
        healthBefore = health;
        if (EnemyManager_BM::instance && EnemyManager_BM::instance->ActiveEnemies)
            for (Character_BM* enemy : EnemyManager_BM::instance->ActiveEnemies->Collection)
                if (enemy->CharacterAttack && enemy->CharacterAttack->Target_enemy == vessel->Target) aimedBy = enemy;
        return hitByAShot;
    }, 60000)) << "an archer aims at the airship and its shot hits the hull";
    ASSERT_NE(operatorHero, nullptr) << "a hero operates the airship";
    EXPECT_FALSE(InLine(operatorHero)) << "the operator is out of the line while the airship flies";
    EXPECT_LT(vessel->Target->ActualHealth(), vessel->TotalHealthPoints());

    // A few more shots of that kind: the hull is nearly spent, as after a long fight.
    vessel->Target->RefreshBasicStats(vessel->TotalHealthPoints(), 0.5f);
    // The run also ends when the level does, so success here does not yet mean a fall; the
    // assertion after it tells the two apart.
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return !vessel->IsAlive() || Globals::ActualGameState != GAME_STATE::GAME_ON; },
                         20000));
    ASSERT_FALSE(vessel->IsAlive()) << "the enemies' shots bring the airship down within its level";
    EXPECT_FALSE(Globals_BM::IsAirshipAvailableAndAlive());
    // The pointer kept from the flight is still read here: the fallen vessel is switched off, not
    // destroyed.
    ASSERT_TRUE(RunUntil(game, pilot, [&] { return !vessel->gameObject().activeSelf(); }, 60))
        << "the fallen airship is hidden soon after";
    EXPECT_EQ(Globals_BM::heroOperatingAirship, nullptr) << "nobody operates a fallen airship";
    // The operator is known only from the pointer saved in flight, as the global one has been
    // cleared by now.
    EXPECT_TRUE(InLine(operatorHero)) << "its operator is back in the party's line";
    EXPECT_TRUE(operatorHero->IsAlive());
    ASSERT_NE(RopeManager::instance, nullptr);
    EXPECT_FALSE(RopeManager::instance->RopeAvailable()) << "no rope without the airship";
}

TEST_F(AirshipShotDownFlowTest, EachGameOfTheRunKeepsTheAirshipsProjectilePoolsInItsOwnPoolManager) {
    for (int run = 0; run < 2; ++run) {
        HeadlessGame game(store, 1 + run);
        game.Start();
        // A fresh store starts in the first location, the next game in the menu.
        ASSERT_TRUE(game.RunUntilState(run == 0 ? GAME_STATE::GAME_ON : GAME_STATE::MAIN_MENU, 900)) << "game " << run;
        engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(scene, nullptr);
        // Taken from this game's scene, not from a static instance, so the manager examined is the
        // one of the current pass.
        engine::GameObject* controller = scene->Find("GameController");
        ASSERT_NE(controller, nullptr);
        auto* pools = controller->GetComponent<PoolManager_BM>();
        ASSERT_NE(pools, nullptr);
        auto* nets = engine::AssetRegistry::Instance().Find<ProjectileControllersPool>("AirshipNetAirshipPool");
        ASSERT_NE(nets, nullptr) << "an airship level casts nets";
        // Exactly one: 0 would mean the manager does not list the pool, 2 that it was added twice.
        EXPECT_EQ(std::count(pools->ProjectilePools.begin(), pools->ProjectilePools.end(), nets), 1) << "game " << run;
        ASSERT_NE(nets->Template, nullptr);
        EXPECT_EQ(&nets->Template->scene(), scene) << "the template belongs to this game's scene, game " << run;
        // An empty pool would let the loop below pass without comparing anything.
        ASSERT_FALSE(nets->Pool.empty()) << "the pool manager made its first copies";
        for (const auto& entry : nets->Pool) EXPECT_EQ(&entry->SceneObject->scene(), scene) << "game " << run;
    }
}

}  // namespace
