#pragma once
// A boss's decisions: knocked back in play, it may answer with an automatic ability; else it walks on in play and stands before and after.

#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

class BossAI_BM : public CharacterAI {
public:
    void WhatToDo() override;
};
