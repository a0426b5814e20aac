/*
 * Unlocks an item through the virtual level and shop methods, then announces it.
 */
#include "Scripts/SharedAssets/EquipmentDefinition.h"

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/Variables/Globals.h"

void EquipmentDefinition::Unlock() {
    if (Level() == 0) {
        SetLevel(1);
        SaveLevel();
        if (UnlockedForShop()) SetStatusForShop(false);
    }
    // Raised last, so listeners run after the level and shop changes.
    if (Globals::Config_events && Globals::Config_events->EquipmentFoundEvent)
        Globals::Config_events->EquipmentFoundEvent->Raise(this);
}
