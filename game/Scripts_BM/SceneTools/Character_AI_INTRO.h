#pragma once
// The intro's units never act on their own: the story moves them.

#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

class Character_AI_INTRO : public CharacterAI {
public:
    void Initialize(CharacterControl* character) override { CharacterAI::Initialize(character); }
    void WhatToDo() override {}
};
