/*
 * Refills the target in ticks. Go fixes the step per tick, stamps the current time and enables the
 * component; Update then counts in-game time and, on each tick, heals by the wall-clock time since
 * the stamp. SaveActualHP writes that stamp and EvaluateReplenish reads it, so every heal is
 * followed by a save that starts a new measuring period. Because Go itself moves the stamp, a
 * caller that wants the health regained before it must call EvaluateReplenish first.
 */
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"

#include <algorithm>
#include <cstddef>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/core/Clock.h"

namespace {

// The hero's 0-based slot in an array of `size` entries, or -1 when it has none there.
int Slot(int playerIndex, std::size_t size) {
    if (playerIndex <= 0 || static_cast<std::size_t>(playerIndex) > size) return -1;
    return playerIndex - 1;
}

}  // namespace

void ReplenishTargetHP_BM::Go(int _playerIndex) {
    playerIndex = _playerIndex;
    const Config_basic* basic = Globals::Config_basic;
    // The step is worked out once per Go and reused by each tick; without a target or calculations
    // it is 0 and the ticks add nothing.
    replenishStep = Target && basic && basic->Calculations ? basic->Calculations->GetReplenishStep(*Target, -1.0f) : 0.0f;
    SaveActualHP(true);
    if (Target && Target->actualHealth < Target->fullHealth) {
        updateT = 0.0f;
        if (Target->HealthBar) Target->HealthBar->Refresh(Target->actualHealth, true);
        SetEnabled(true);
    }
}

void ReplenishTargetHP_BM::SaveActualHP(bool setLastReplenishTime) {
    if (playerIndex <= 0 || !Target) return;
    Target->actualHealth = std::min(Target->actualHealth, Target->fullHealth);
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    // Each array gets its own slot check, because their lengths may differ. The stored health is
    // rounded, while the target keeps its fraction.
    const int hpSlot = Slot(playerIndex, stats->PlayersActualHP.size());
    if (hpSlot >= 0) stats->PlayersActualHP[static_cast<std::size_t>(hpSlot)] = Helpers::RoundToInt(Target->actualHealth);
    if (setLastReplenishTime) {
        const int timeSlot = Slot(playerIndex, stats->PlayersLastReplenishTime.size());
        if (timeSlot >= 0) stats->PlayersLastReplenishTime[static_cast<std::size_t>(timeSlot)] = DateTime::Now();
    }
    // The entry savers refuse an index outside their array with a log line.
    stats->SavePlayersActualHPEntry(playerIndex, false);
    stats->SavePlayersLastReplenishTimeEntry(playerIndex, true);
}

float ReplenishTargetHP_BM::EvaluateReplenish(int _playerIndex, float _replenishStep) const {
    const GameStats* stats = Globals::GameStats;
    if (!stats || updateInterval <= 0.0f) return 0.0f;
    const int slot = Slot(_playerIndex, stats->PlayersLastReplenishTime.size());
    if (slot < 0) return 0.0f;
    const double seconds = DateTime::Now().SecondsSince(stats->PlayersLastReplenishTime[static_cast<std::size_t>(slot)]);
    // A clock set back regains nothing rather than draining health.
    if (!(seconds > 0.0)) return 0.0f;
    // With updateInterval 2, a step of 3 and 5 seconds since the stamp, this gives 5 / 2 * 3 =
    // 7.5.
    return static_cast<float>(seconds) / updateInterval * _replenishStep;
}

void ReplenishTargetHP_BM::Update() {
    if (!Target) return;
    // In-game time only decides when a tick comes. If it runs slower than the wall clock, ticks
    // are rarer but each heals more.
    if (updateT > updateInterval) {
        if (Target->actualHealth < Target->fullHealth) {
            Target->Heal(EvaluateReplenish(playerIndex, replenishStep), false, false);
            if (Target->HealthBar) Target->HealthBar->Refresh(Target->actualHealth, false);
            SaveActualHP(true);
        } else {
            // Full health ends the ticking, and only another Go or SetEnabled(true) resumes it.
            SetEnabled(false);
            Target->actualHealth = Target->fullHealth;
            SaveActualHP(true);
            if (Target->HealthBar) Target->HealthBar->Refresh(Target->actualHealth, false);
        }
        updateT = 0.0f;
    }
    updateT += Globals::InGameTime ? Globals::InGameTime->DeltaTime() : engine::FrameClock::Instance().DeltaTime();
}
