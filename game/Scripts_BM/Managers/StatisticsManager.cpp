/*
 * Gates the level statistics: the state listeners switch recording on or off, and the hit and
 * death handlers forward their events only while it is on. In this class only NewGameInit switches
 * it on. Without a statistics object the handlers do nothing; Initialize alone logs the lack.
 */
#include "Scripts_BM/Managers/StatisticsManager.h"

#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "engine/core/Log.h"

void StatisticsManager::Initialize() {
    if (!InGameStatistics) {
        engine::Log::Error("The statistics manager has no level statistics");
        return;
    }
    InGameStatistics->Initialize();
}

void StatisticsManager::NewGameInit(GAME_STATE) {
    if (!InGameStatistics) return;
    // Reset comes before activation, so the new level starts recording from a cleared tally.
    InGameStatistics->Reset();
    InGameStatistics->SetIsActive(true);
}

void StatisticsManager::LevelFinishedStart(GAME_STATE) {
    if (InGameStatistics) InGameStatistics->SetIsActive(false);
}

void StatisticsManager::MainMenuInit(GAME_STATE) {
    if (InGameStatistics) InGameStatistics->SetIsActive(false);
}

void StatisticsManager::ReturnToMenu() {
    if (!InGameStatistics) return;
    // Recording stops before the reset, and unlike MainMenuInit this also clears what was
    // gathered.
    InGameStatistics->SetIsActive(false);
    InGameStatistics->Reset();
}

void StatisticsManager::EnemyHit(Character_BM* whoWasHit, Character_BM* attacker, float damage) {
    if (InGameStatistics && InGameStatistics->IsActive()) InGameStatistics->EnemyHit(whoWasHit, attacker, damage);
}

void StatisticsManager::PlayerHit(Character_BM* whoWasHit, Character_BM* attacker, float damage) {
    if (InGameStatistics && InGameStatistics->IsActive()) InGameStatistics->PlayerHit(whoWasHit, attacker, damage);
}

void StatisticsManager::EnemyDeath(Character_BM* whoDied, Character_BM* attacker, float damage) {
    if (!InGameStatistics || !InGameStatistics->IsActive()) return;
    // A felling blow raises the death channel instead of the hit channel; it is a hit too.
    InGameStatistics->EnemyHit(whoDied, attacker, damage);
    // The hit above has already passed on the damage, so the death call carries only the two
    // characters.
    InGameStatistics->EnemyDeath(whoDied, attacker);
}
