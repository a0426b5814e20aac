#pragma once
// The experience a level earned and its credit to the party's unspent experience
// (`GameStats::ExperiencePoints`, spent on hero stats). The balance's formula gives a share
// for the whole party (by the enemies defeated) and a share of each hero's own (by the blows he
// dealt and took). Every hero of the party earns the party's share plus his own, and the
// unspent experience grows by what the heroes of the party earned together. The level credits
// it once, when it finishes, in the same commit as the finish; the loot window's hero rows
// show the numbers credited here.

#include <vector>

class CharactersRuntimeSet_BM;
class InGameStatistics_BM;

class LevelExperience {
public:
    bool credited = false;
    int collective = 0;      // the party's share, earned by every hero of the party
    std::vector<int> own;    // each hero's own share, element hero number - 1
    std::vector<int> party;  // the hero numbers of the party that earned it
    int total = 0;           // what the unspent experience gained

    // What the hero of that number earned: the party's share plus his own; 0 for a hero who
    // was not in the party.
    int EarnedBy(int heroNumber) const;

    // Once per level (until the statistics are reset): works the award out from the level's
    // tallies with the balance's formula (replay coefficients while a location is replayed),
    // adds its total to the unspent experience and saves it with a flush (inside a frame the
    // flush joins that frame's one commit). Returns whether this call credited it; without
    // balance formulas nothing is credited and the refusal is logged.
    static bool Credit(InGameStatistics_BM& statistics, const CharactersRuntimeSet_BM* party);
};
