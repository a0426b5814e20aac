#pragma once
// A developer scene that builds the closing encounter's scenery where a level would stand it.

#include "engine/core/Component.h"

class BackgroundController_BM;
class EncounterInScene_BM;
class Encounter_BM;

class ENVIRONMENT_TEST : public engine::Component {
public:
    BackgroundController_BM* BackgroundController = nullptr;
    EncounterInScene_BM* EncounterInScene = nullptr;
    Encounter_BM* Encounter = nullptr;

    // The encounter's place is x 3, y the closing spawn offset's height less 2.7; then the
    // scenery is built there.
    void ShowEndEncounter();
};
