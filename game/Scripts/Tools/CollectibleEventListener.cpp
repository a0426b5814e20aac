/*
 * Gives each channel the address of its entry's Response and withdraws that same address later, so
 * an entry must not be removed while registered.
 */
#include "Scripts/Tools/CollectibleEventListener.h"

void CollectibleEventListener::OnEnable() {
    for (CollectibleEventListenerEntry& entry : Entries)
        if (entry.CollectibleEvent) entry.CollectibleEvent->RegisterListener(&entry.Response);
}

void CollectibleEventListener::OnDisable() {
    for (CollectibleEventListenerEntry& entry : Entries)
        if (entry.CollectibleEvent) entry.CollectibleEvent->UnregisterListener(&entry.Response);
}
