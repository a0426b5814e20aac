#pragma once
// When in a level an encounter takes place.

enum class ENCOUNTER_PHASE_BM {
    START_GAME = 0,
    MID_GAME = 1,
    END_GAME = 2,
};
