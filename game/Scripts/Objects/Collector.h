#pragma once
// Picks up the collectibles that ask for it, one at a time: each pickup starts the object's
// flight here, and the next waits for the cooldown (in-game seconds) when it applies, else
// for the next frame but one. Enabled means collecting. It follows the party or the camera
// while syncing.

#include "engine/core/Component.h"

namespace engine { class GameObject; }
class Collectible;
class CollectiblesRuntimeSet;
class SyncPositionWithCamera;
class SyncPositionWithPlayer;

class Collector : public engine::Component {
public:
    ::CollectiblesRuntimeSet* CollectiblesRuntimeSet = nullptr;  // the queue this collector takes from
    ::SyncPositionWithPlayer* SyncPositionWithPlayer = nullptr;  // optional
    ::SyncPositionWithCamera* SyncPositionWithCamera = nullptr;  // optional
    bool Permanent = false;  // collects from start to end; the controller never switches it
    float coolDown = 3.0f;
    bool applyCooldown = false;
    float t = 0;
    bool busy = false;

    float CoolDown() const { return coolDown; }
    void SetCoolDown(float value) { coolDown = value; }
    bool ApplyCooldown() const { return applyCooldown; }
    void SetApplyCooldown(bool value) { applyCooldown = value; }

    // Enabled exactly when permanent, not busy, not syncing.
    void Initialize();
    void StartCollecting();
    // Flights under way towards it cancel themselves on their next frame.
    void StopCollecting();
    // The party's follower when there is one, else the camera's.
    void StartSyncing();
    void StopSyncing();
    void SetPosition(const engine::GameObject* object);

    // The collect-me and cancel-collect channels' listeners.
    void CollectValuable(Collectible* collectible);
    void CancelCollectValuable(Collectible* collectible);

    void Update() override;
};
