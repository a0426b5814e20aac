/*
 * Tracks a recipe's status, held count and shop flag in the player's progress record and applies
 * its effects when it is decoded. Receive is the entry for gained recipes and leads to decoding at
 * once, to a larger held count or to an unlock. Decode saves the new status first and then passes
 * the effect on to each target that is set. The setters change only the record in memory, so each
 * change of status is followed by a save.
 */
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"

#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/PotionEvent.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"

int Blueprint::Holding() const {
    const int* held = ProgressEntry(&GameStats::BlueprintsQuantity);
    return held ? *held : 0;
}

// A recipe without a progress entry reads as locked.
int Blueprint::Status() const {
    const int* status = ProgressEntry(&GameStats::BlueprintsStatus);
    return status ? *status : StatusLocked;
}

void Blueprint::SetStatus(int status) {
    if (int* entry = ProgressEntryForWrite(&GameStats::BlueprintsStatus, "SetStatus")) *entry = status;
}

void Blueprint::SaveStatus() {
    if (ProgressEntry(&GameStats::BlueprintsStatus)) Globals::GameStats->SaveBlueprintsStatusEntry(Index, true);
}

bool Blueprint::UnlockedForShop() const {
    const int* flag = ProgressEntry(&GameStats::BlueprintsUnlockedForShop);
    return flag && *flag == 1;
}

// A reusable recipe that targets only an airship or an artefact's charges is added to the held
// count, not decoded. So is a quantity below 1: 0 changes nothing, and -2 on a held 5 leaves 3.
// For a single-use recipe the quantity is ignored, and one that is being decoded or already
// decoded goes back to unlocked.
void Blueprint::Receive(int quantity) {
    if (Reusable) {
        if (quantity >= 1 && (Ability || Potion)) {
            for (int i = 0; i < quantity; ++i) Decode();
        } else {
            Acquire(quantity);
        }
        return;
    }
    if (Status() != StatusUnlocked) Unlock(true);
}

void Blueprint::Acquire(int quantity) {
    if (quantity == 0) return;
    int* held = ProgressEntryForWrite(&GameStats::BlueprintsQuantity, "Acquire");
    if (!held) return;
    *held += quantity;
    Globals::GameStats->SaveBlueprintsQuantityEntry(Index, true);
}

void Blueprint::Decode() {
    // A reusable recipe returns to unlocked, from being decoded too, and so can be decoded again;
    // a single-use one ends here.
    SetStatus(Reusable ? StatusUnlocked : StatusDecoded);
    SaveStatus();
    // Airship: its next level is unlocked while it has level definitions left.
    if (Airship) Airship->UnlockNextLevel();
    // The targets are independent tests, not alternatives: a recipe with both a potion and an
    // ability raises both. The event goes out after the new potion level is saved, so its
    // listeners read the new level.
    if (Potion) {
        Potion->SetLevel(Potion->Level() + 1);
        Potion->SaveLevel();
        if (Globals::Config_events && Globals::Config_events->PotionUpgradedEvent)
            Globals::Config_events->PotionUpgradedEvent->Raise(Potion);
    }
    if (Ability) Ability->Upgrade();
    if (ArtefactToBeCharged && ArtefactToBeCharged->Ability) ArtefactToBeCharged->Ability->IncreaseCharges();
}

void Blueprint::StartDecoding() {
    SetStatus(StatusBeingDecoded);
    SaveStatus();
}

void Blueprint::Unlock(bool setNewFoundSign) {
    // Leaves before the newest-found mark is touched, so a recipe that has no writable entry is
    // never announced.
    if (!ProgressEntryForWrite(&GameStats::BlueprintsStatus, "Unlock")) return;
    SetStatus(StatusUnlocked);
    SaveStatus();
    if (setNewFoundSign) {
        Globals::GameStats->NewBlueprintFound = Index;
        Globals::GameStats->SaveNewBlueprintFound(true);
    }
}

void Blueprint::UnlockForShop() {
    int* flag = ProgressEntryForWrite(&GameStats::BlueprintsUnlockedForShop, "UnlockForShop");
    if (!flag) return;
    *flag = 1;
    Globals::GameStats->NewBlueprintUnlockedForShop = Index;
    Globals::GameStats->SaveBlueprintsUnlockedForShopEntry(Index, true);
    Globals::GameStats->SaveNewBlueprintUnlockedForShop(true);
}

// An ability target is asked first, so a recipe with an ability is priced at that ability's level
// even when it also has a potion.
int Blueprint::Level() const {
    if (Ability) return Ability->Level();
    if (Potion) return Potion->Level();
    return 1;
}

// Only one base time is added, however many targets are set. The potion comes before the ability
// here, the reverse of Level: a recipe with both takes the potion's base time but the ability's
// level.
int Blueprint::TotalDecodeTime() const {
    if (Airship) return DecodeTimeAddon + GlobalParameters::BlueprintAirshipBaseDecodeTime;
    if (Potion) return DecodeTimeAddon + GlobalParameters::BlueprintPotionBaseDecodeTime;
    if (Ability) return DecodeTimeAddon + GlobalParameters::BlueprintAbilityBaseDecodeTime;
    return DecodeTimeAddon;
}

// Airship, Ability, the decoding factory and the owning hero are not read here; they stay null
// until other code sets them.
void Blueprint::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    IndexedItem::LoadContent(entry, loader);
    Reusable = entry.Bool("Reusable", Reusable);
    DecodeTimeAddon = entry.Int("DecodeTimeAddon", DecodeTimeAddon, 0);
    ::ResourceRequirements::LoadList(entry, "ResourceRequirements", ResourceRequirements, loader);
    ::ResourceRequirements::LoadOptional(entry, "RequiredPlastics", RequiredPlastics, loader);
    loader.Refer(entry, "Potion", &Potion, "potion");
    loader.Refer(entry, "ArtefactToBeCharged", &ArtefactToBeCharged, "artefact");
}
