#pragma once
// An ordinary enemy's decisions: in play walk on (it strikes only when its seeker finds a target), else stand.

#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

class EnemyAI_BM : public CharacterAI {
public:
    void WhatToDo() override;
};
