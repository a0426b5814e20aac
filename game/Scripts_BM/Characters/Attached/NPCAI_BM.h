#pragma once
// The visiting character's decisions: none; the encounters move it themselves.

#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

class NPCAI_BM : public CharacterAI {
public:
    void WhatToDo() override;
};
