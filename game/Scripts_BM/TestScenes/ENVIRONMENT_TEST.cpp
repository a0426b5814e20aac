/*
 * Writes the shared encounter position before asking the scenery to build; without an encounter
 * configuration the height is 0 - 2.7 = -2.7.
 */
#include "Scripts_BM/TestScenes/ENVIRONMENT_TEST.h"

#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void ENVIRONMENT_TEST::ShowEndEncounter() {
    const float endY = Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->SpawnOffsetEND.y : 0.0f;
    Globals_BM::actualEncounterPos = {3.0f, endY - 2.7f, 0.0f};
    if (EncounterInScene) EncounterInScene->Build(Encounter);
}
