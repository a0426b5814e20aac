/*
 * Forwards encounter requests to the real airships: the three changing calls run the base class's
 * version first, then act on the airship or its manager. A null airship still reaches the base,
 * and its level reads as 0.
 */
#include "Scripts_BM/Airship/EncounterAirships.h"

#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"

void EncounterAirships::UnlockNextLevel(Airship_BM* airship) {
    EncounterAirships_BM::UnlockNextLevel(airship);
    if (airship) airship->UnlockNextLevel();
}

int EncounterAirships::Level(Airship_BM* airship) { return airship ? airship->Level() : 0; }

void EncounterAirships::SelectLevel(Airship_BM* airship, int level) {
    EncounterAirships_BM::SelectLevel(airship, level);
    if (airship) airship->SelectLevel(level);
}

void EncounterAirships::UnlockAirship(int index) {
    EncounterAirships_BM::UnlockAirship(index);
    AirshipsManager_BM::UnlockAirship(index);
}
