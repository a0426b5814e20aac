#pragma once
// Seam for the party's hero unlock (PlayersManager_BM::UnlockPlayer), which joins with the
// hero units. The level loop unlocks the second hero through it. Until the party lands it
// records the hero as unlocked (its PlayersLevels element becomes 1, saved with a flush) and
// leaves the hero's potion, first gear, artefact and the unlocked notice to the party.

class Character_BM;

class PlayerUnlocker {
public:
    virtual ~PlayerUnlocker() = default;
    // Nothing when the hero's level is already set.
    virtual void UnlockPlayer(int heroIndex, Character_BM* heroInstance);
};
