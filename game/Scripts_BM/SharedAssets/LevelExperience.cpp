/*
 * Works out the experience a finished level is worth and adds it to the progress record, once per
 * award. Credit lets the balance formulas fill a collective share and one own share per hero slot,
 * lists the heroes of the party, and sums what EarnedBy gives each. The award lives in the
 * statistics, whose Reset makes a new credit possible.
 */
#include "Scripts_BM/SharedAssets/LevelExperience.h"

#include <algorithm>
#include <cstdint>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"

int LevelExperience::EarnedBy(int heroNumber) const {
    if (std::find(party.begin(), party.end(), heroNumber) == party.end()) return 0;
    // A party hero without an own share still gets the collective one. With collective 100 and own
    // shares 20 and 5, hero 2 earns 105.
    const int mine = heroNumber >= 1 && static_cast<std::size_t>(heroNumber) <= own.size()
                         ? own[static_cast<std::size_t>(heroNumber) - 1]
                         : 0;
    return Helpers::SaturateToInt(std::int64_t{collective} + mine);
}

bool LevelExperience::Credit(InGameStatistics_BM& statistics, const CharactersRuntimeSet_BM* partySet) {
    LevelExperience& award = statistics.Experience;
    if (award.credited) return false;
    const Config_basic* basic = Globals_BM::Config_basic ? Globals_BM::Config_basic : Globals::Config_basic;
    const Calculations* balance = basic ? basic->Calculations : nullptr;
    if (!balance) {
        engine::Log::Error("No balance formulas: the level's experience is not credited");
        return false;
    }
    award = LevelExperience{};
    // One share per hero slot of the tallies.
    award.own.assign(statistics.TotalHitEnemies.size(), 0);
    balance->GetExperience(statistics, partySet, award.collective, award.own);
    std::int64_t total = 0;
    if (partySet)
        for (const Character_BM* hero : partySet->Collection) {
            if (!hero || hero->index < 1) continue;
            // A hero who appears twice in the set is paid once.
            if (std::find(award.party.begin(), award.party.end(), hero->index) != award.party.end()) continue;
            // Must precede EarnedBy, which returns 0 for a hero not yet listed in the party.
            award.party.push_back(hero->index);
            total += award.EarnedBy(hero->index);
        }
    award.total = Helpers::SaturateToInt(total);
    award.credited = true;
    if (GameStats* stats = Globals::GameStats) {
        stats->ExperiencePoints = Helpers::SaturateToInt(std::int64_t{stats->ExperiencePoints} + award.total);
        stats->SaveExperiencePoints(true);
    } else {
        engine::Log::Error("No progress record: the level's experience is not kept");
    }
    return true;
}
