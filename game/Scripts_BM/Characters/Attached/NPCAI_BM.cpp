/*
 * Passes the decision to the base class and adds nothing.
 */
#include "Scripts_BM/Characters/Attached/NPCAI_BM.h"

void NPCAI_BM::WhatToDo() { CharacterAI::WhatToDo(); }
