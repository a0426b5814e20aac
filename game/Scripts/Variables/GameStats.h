#pragma once
// The player's progress record: one instance, held in `Globals::GameStats`, loaded whole at
// start and saved key by key. Each Save method writes its key at once and flushes the store
// only when `withSave` is set.
//
// The start-up and the game-state flow need the fields below; the rest of the record joins
// with the catalogue and its field table.

#include <vector>

#include "Scripts/Tools/DateTime.h"

class GameStats {
public:
    DateTime DateOfFirstGameStart{};
    int MusicVolume = 0;
    int SoundsVolume = 0;
    bool IntroShown = false;
    bool FirstGameStart = true;
    // Per location chain: the Index of the last location finished for the first time, and
    // the sublocations finished of the chain's current location.
    std::vector<int> FinishedLocations;
    std::vector<int> FinishedSublocations1;

    // Reads "IntroShown" straight from the store (1 means shown); usable before LoadAll.
    static bool GetIntroShown();

    // Fills the record from the store; absent keys take their load defaults.
    void LoadAll();
    bool Loaded() const { return loaded_; }

    void SaveIntroShown(bool withSave);
    void SaveFirstGameStart(bool withSave);
    void SaveDateOfFirstGameStart(bool withSave);
    void SaveMusicVolume(bool withSave);
    void SaveSoundsVolume(bool withSave);

private:
    bool loaded_ = false;
};
