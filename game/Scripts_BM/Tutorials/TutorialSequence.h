#pragma once
// One tutorial sequence. Its `Index` (1-based) picks its element of
// `TutorialSequencesFinished`. Its steps join with the tutorial.

#include "engine/core/Component.h"

class TutorialSequence : public engine::Component {
public:
    int Index = 1;
};
