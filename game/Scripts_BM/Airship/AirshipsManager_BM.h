#pragma once
// Decides which airship belongs to the current area, unlocks it, makes its scene objects on
// demand, places it in the main menu, in a level and at an encounter, fires its projectiles
// after aiming and plays its destruction.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Airship_BM;
class AirshipsMenuSwaper;
class Area_BM;
class CharactersRuntimeSet_BM;
class CollectorsController_BM;
class TargetAimButton;
namespace engine {
class AudioClip;
class ParticleEffect;
class Transform;
}  // namespace engine

class AirshipsManager_BM : public engine::Component {
public:
    static inline AirshipsManager_BM* instance = nullptr;

    engine::Transform* Root = nullptr;  // where the airships' level objects are made
    engine::ParticleEffect* AirshipDestroyedPS = nullptr;
    engine::AudioClip* DestroySound = nullptr;
    std::vector<Airship_BM*> AirshipInstances;  // at most one per Index
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;  // the party, for its operator
    CollectorsController_BM* Collectors = nullptr;     // the level objects' collectors join its list
    AirshipsMenuSwaper* MenuSwaper = nullptr;          // the menu's swap effect
    TargetAimButton* ProjectileAimButton = nullptr;   // aims the current level's projectiles

    void Initialize();
    // Unlocks a locked type at level 1 (levels without flush, the selected level flushed).
    static void UnlockAirship(int airshipIndex);
    static bool AirshipsUnlocked();
    // The type of this Index ready for use, its level object refreshed; none without one.
    Airship_BM* GetAirshipInstance(int index);
    void ActivateAirshipByArea(const Area_BM* area);

    // Channel listeners.
    void MainMenuInit(GAME_STATE state);
    void NewGameInit(GAME_STATE state);
    void NewGameStart(GAME_STATE state);
    void LevelFinishedInit(GAME_STATE state);
    void ShowingChest();
    void StopSync();
    void EncounterAirshipShow(int newActualAirship);
    void AirshipDestroyed();
    // The detail window closed on another level: the menu's airship is swapped for it.
    void SwapAirshipInMenu(int newActualAirship);

    // The projectile launcher's aiming: the button with the projectile's icon, one shot per
    // aimed release from the ability origin, fired by no unit; re-armed by whatever the shot
    // starts when it is over (the net).
    void ShowAimingButton();
    void HideAimingButton();
    void AimingFinished(engine::Vec3 targetPos);
    void ReactivateAimingButton();

    // Who operates the current airship, by the rule of the operator switch.
    static void RefreshAirshipOperatorStatus();

    // The manager goes with its scene: nobody may reach it afterwards.
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    static void ResetStatics() { instance = nullptr; }

private:
    void JoinCollectors(const Airship_BM* airship);
    engine::Routine HideAfterDestruction(Airship_BM* airship);
};
