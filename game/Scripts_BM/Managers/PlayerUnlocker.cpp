/*
 * Raises a hero's saved level from 0 to 1 and saves that entry, leaving a level already set as it
 * is.
 */
#include "Scripts_BM/Managers/PlayerUnlocker.h"

#include <cstddef>
#include <string>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"

void PlayerUnlocker::UnlockPlayer(int heroIndex, Character_BM* heroInstance) {
    (void)heroInstance;
    GameStats* stats = Globals::GameStats;
    // Hero numbers start at 1 and the array at 0, so hero 2 is element 1.
    if (!stats || heroIndex < 1 || static_cast<std::size_t>(heroIndex) > stats->PlayersLevels.size()) {
        engine::Log::Warning("No hero " + std::to_string(heroIndex) + " in the progress record to unlock");
        return;
    }
    int& level = stats->PlayersLevels[static_cast<std::size_t>(heroIndex - 1)];
    if (level != 0) return;
    level = 1;
    stats->SavePlayersLevelEntry(heroIndex, true);
}
