/*
 * Works off a shared queue of collectibles: the two channel listeners add and remove entries, and
 * Update takes the front one and starts its flight. The busy flag and the timer t space the
 * pickups out. Requests are queued whether or not the collector is enabled.
 */
#include "Scripts/Objects/Collector.h"

#include "Scripts/Environment/SyncPositionWithCamera.h"
#include "Scripts/Environment/SyncPositionWithPlayer.h"
#include "Scripts/Objects/Collectible.h"
#include "Scripts/SharedAssets/CollectiblesRuntimeSet.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/core/GameObject.h"

void Collector::Initialize() {
    SetEnabled(Permanent);
    busy = false;
    StopSyncing();
}

// Clearing busy drops what is left of an earlier cooldown, so the next Update may pick up at once.
void Collector::StartCollecting() {
    SetEnabled(true);
    busy = false;
}

void Collector::StopCollecting() {
    SetEnabled(false);
    busy = false;
}

void Collector::StartSyncing() {
    if (SyncPositionWithPlayer)
        SyncPositionWithPlayer->StartSync();
    else if (SyncPositionWithCamera)
        SyncPositionWithCamera->StartSync();
}

void Collector::StopSyncing() {
    if (SyncPositionWithPlayer)
        SyncPositionWithPlayer->StopSync();
    else if (SyncPositionWithCamera)
        SyncPositionWithCamera->StopSync();
}

void Collector::SetPosition(const engine::GameObject* object) {
    if (object) transform().SetPosition(object->transform().position());
}

void Collector::CollectValuable(Collectible* collectible) {
    if (CollectiblesRuntimeSet && collectible) CollectiblesRuntimeSet->Add(collectible);
}

void Collector::CancelCollectValuable(Collectible* collectible) {
    if (CollectiblesRuntimeSet && collectible) CollectiblesRuntimeSet->Remove(collectible);
}

// With a cooldown of 3 and steps of 0.5 seconds, the sixth busy update reaches 3.0 and only clears
// the flag; the seventh picks up.
void Collector::Update() {
    if (busy) {
        if (applyCooldown) {
            t += InGameDeltaTime();
            if (t < coolDown) return;
        }
        busy = false;
        return;
    }
    if (!CollectiblesRuntimeSet || CollectiblesRuntimeSet->Collection.empty()) return;
    Collectible* next = CollectiblesRuntimeSet->Collection.front();
    // Taken out before Collect runs, so the same request is not served again.
    CollectiblesRuntimeSet->Remove(next);
    busy = true;
    t = 0;
    // A null entry still uses up a turn, since busy is already set.
    if (next) next->Collect(this);
}
