/*
 * Keeps an artefact's level in the player's progress record and ties finding it to its ability.
 * Unlock is the central path: it raises the level from 0 to 1, saves it, upgrades an ability still
 * at level 0 and can mark the artefact as the newest found. That mark is read back by the
 * notification grade.
 */
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"

int Artefact::Level() const {
    if (Index == 0) return 1;
    const int* level = ProgressEntry(&GameStats::ArtefactLevels);
    return level ? *level : 0;
}

void Artefact::SetLevel(int level) {
    if (Index < 1) return;
    if (int* entry = ProgressEntryForWrite(&GameStats::ArtefactLevels, "SetLevel")) *entry = level;
}

void Artefact::SaveLevel() {
    if (ProgressEntryForWrite(&GameStats::ArtefactLevels, "SaveLevel"))
        Globals::GameStats->SaveArtefactLevelEntry(Index, true);
}

void Artefact::Unlock(bool setNewArtefactSign) {
    // An Index of 0 reports level 1, so it also stops here and never reaches the record.
    if (Level() != 0) return;
    // Checked up front so that the ability is not upgraded when the level itself cannot be
    // recorded.
    if (!ProgressEntryForWrite(&GameStats::ArtefactLevels, "Unlock")) return;
    SetLevel(1);
    SaveLevel();
    // Finding the artefact unlocks its ability.
    if (Ability && Ability->Level() == 0) Ability->Upgrade();
    if (setNewArtefactSign) {
        Globals::GameStats->NewArtefactFound = Index;
        Globals::GameStats->SaveNewArtefactFound(true);
    }
}

int Artefact::GetNotificationGrade() const {
    const GameStats* stats = Globals::GameStats;
    // The test above 0 keeps an artefact with Index 0 from matching an unset mark.
    if (stats && stats->NewArtefactFound > 0 && stats->NewArtefactFound == Index) return 2;
    bool hideButton = false;
    // Grade 1 means a found artefact whose ability can be upgraded at once; the hideButton result
    // is needed only for the call and is dropped.
    if (Unlocked() && Ability && Ability->CanBeInstantlyUpgraded(hideButton)) return 1;
    return 0;
}

void Artefact::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable::LoadContent(entry, loader);
    loader.Refer(entry, "ChargeBlueprint", &ChargeBlueprint, "blueprint");
}

// Compares by Index, not by pointer, so two objects with the same Index count as the same
// artefact.
bool Artefact::IsEquipped(const Character_BM* character) const {
    const Artefact* worn = character ? character->EquippedArtefact() : nullptr;
    return worn && worn->Index == Index;
}
