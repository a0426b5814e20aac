#include "Scripts/Characters/CharacterScripts/CharacterAI.h"

#include "Scripts_BM/Characters/Definition/Character_BM.h"

void CharacterAI::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
}

namespace {
bool Fallen(CHARACTER_STATE_BM state) { return state == CHARACTER_STATE_BM::Inactive || state == CHARACTER_STATE_BM::Die; }
}  // namespace

void CharacterAI::WhatToDo() {
    // A fallen or parked unit keeps its state: written to AI it would count as alive again.
    if (!Character_BM || Fallen(Character_BM->ActualState())) return;
    Character_BM->WriteStateDirectly(CHARACTER_STATE_BM::AI);
}

bool CharacterAI::CameFromInactiveOrDeath() const {
    return !Character_BM || Fallen(Character_BM->ActualState()) || Fallen(Character_BM->PreviousState());
}
