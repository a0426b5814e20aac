/*
 * Follows whichever unit is first at that moment, so a new first unit takes over at the next
 * placing.
 */
#include "Scripts/Environment/SyncPositionWithPlayer.h"

#include "Scripts/Characters/SharedAssets/CharactersRuntimeSet.h"
#include "engine/core/Transform.h"

void SyncPositionWithPlayer::Place() {
    if (!ActivePlayers || ActivePlayers->Collection.empty() || !ActivePlayers->Collection.front()) return;
    transform().SetPosition(ActivePlayers->Collection.front()->transform().position() + PositionOffset);
}
