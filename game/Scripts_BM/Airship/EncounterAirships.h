#pragma once
// What the story encounters ask of the airships, done on the airships themselves: the
// second airship location upgrades the current airship and flies its new level, the first
// one unlocks the first airship.

#include "Scripts_BM/Managers/EncountersManager_BM.h"

class EncounterAirships : public EncounterAirships_BM {
public:
    void UnlockNextLevel(Airship_BM* airship) override;
    int Level(Airship_BM* airship) override;
    void SelectLevel(Airship_BM* airship, int level) override;
    void UnlockAirship(int index) override;
};
