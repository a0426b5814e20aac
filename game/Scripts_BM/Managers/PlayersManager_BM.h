#pragma once
// The game's players manager: the heroes of the party. For now it answers one question the
// texts ask, a hero's name; the party itself joins with the hero units.

#include <string>

#include "Scripts/Managers/PlayersManager.h"

class PlayersManager_BM : public PlayersManager {
public:
    // For a hero number from 1 to the number of saved names: the name the player gave that
    // hero, or, when there is none, the text of "HeroName_" and the number. Any other number
    // (0, beyond the saved names, or no progress record) gives the empty text.
    static std::string GetPlayerName(int heroIndex);
};
