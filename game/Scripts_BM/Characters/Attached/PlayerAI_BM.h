#pragma once
// A hero's decisions: in play, fire the ability the player asked for, else strike a target in reach, else walk on; at the level's end walk on; in an encounter walk up to it.

#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

class PlayerAI_BM : public CharacterAI {
public:
    void WhatToDo() override;
};
