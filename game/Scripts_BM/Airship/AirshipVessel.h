#pragma once
// One level of one airship type in the scene: its health (a target the enemies shoot at),
// its loot collectors, its flight and its following of the party, and its tool (a rope, a
// projectile launcher, an ability or none). Its type creates it and only shows and hides it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Airship_BM;
class AirshipFly_BM;
class AirshipSync_BM;
class AbilityButton_BM;
class AbilityController_BM;
class AirshipEvent_BM;
class AirshipIntake;
class AirshipPartsEffects;
class AirshipTools_BM;
class Collector;
class ProjectileControllersPool;
class RopeDefinition;
class Target_BM;
namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class AirshipVessel : public engine::Component {
public:
    using GeneralCallback = std::function<void()>;

    int Index = 1;  // this level object among its type's; scales its health
    AirshipSync_BM* AirshipSync = nullptr;
    AirshipFly_BM* AirshipFly = nullptr;
    ::AirshipPartsEffects* AirshipPartsEffects = nullptr;
    engine::Transform* AirshipScaleTransform = nullptr;  // none: the vessel's own transform
    ::AirshipIntake* AirshipIntake = nullptr;
    Target_BM* Target = nullptr;  // may be absent
    std::vector<Collector*> Collectors;
    std::vector<engine::Transform*> PropellerTransforms;
    std::vector<engine::Transform*> WheelTransforms;
    AirshipEvent_BM* AirshipDetailEvent = nullptr;  // raised with the type when tapped in the menu
    AirshipTools_BM* AirshipTools = nullptr;
    const engine::Sprite* Icon = nullptr;  // this level's picture in the menus
    bool Flying = true;    // flies at the air elevation, else rolls on the ground one
    float Cooldown = 1.0f;  // given to every collector
    float Speed = 0.5f;     // follow rate
    float RecyclingEfficiency = 0.0f;
    AbilityController_BM* Ability = nullptr;
    engine::Vec3 AbilityOriginOffset{0.0f, -0.5f, 0.0f};  // below the hull
    bool CatchedPlasticsOnly = false;
    const ::RopeDefinition* RopeDefinition = nullptr;  // the rope this level throws, or none
    ProjectileControllersPool* ProjectilePool = nullptr;
    GeneralCallback callback;
    Airship_BM* airship = nullptr;

    // Where projectiles, nets and drops leave the airship.
    engine::Vec3 AbilityOrigin() const;
    float TotalHealthPoints() const;
    float ActualHealthPoints() const;
    bool IsAlive() const { return ActualHealthPoints() > 0.0f; }
    bool HasAbility() const { return RopeDefinition || ProjectilePool || Ability; }
    // A rope or a projectile launcher: the tools that catch.
    bool HasCatchingTool() const { return RopeDefinition || ProjectilePool; }

    void Initialize(Airship_BM* owner);
    // Only when inactive: activates it.
    void Show();
    // Stops following, flying and collecting, and deactivates it.
    void Hide();
    void StartSyncing();
    void StopSyncing();
    void NewGameInit(float actualHP);
    // Collectors on with their cooldown, the target active.
    void NewGameStart();
    void SetCollectorsCooldown(bool state);
    // Shown, not collecting, target inactive and healed to full, then flying to destPosX.
    void MainMenuInit(float destPosX);
    // Flies to (posX, the elevation); speed 0 places it at once and calls nothing.
    void MoveTo(float posX, float speed, bool slowNearFinish, GeneralCallback callback);
    // The target fell to 0: raises the airship-destroyed channel once.
    void OnAirshipDestroyed();
    // The end of the flight into the menu: the detail button on, the badge refreshed and
    // the shown-in-menu channel raised.
    void MainMenuAirshipMoveFinished();
    // The detail button: only in the main menu, raises AirshipDetailEvent with the type.
    void AirshipButtonTapped();
    // Fires the level's ability (none: nothing) and starts the button's countdown.
    void FireAbility(AbilityButton_BM* button);
    // The two stats columns of the detail and list windows for this level.
    void GetStatsDescription(int level, std::string& labels, std::string& values) const;
    void StartPartsRotations();
    void StopPartsRotations();
    void StartIntakeEffects();
    void StopIntakeEffects();

    void Update() override;
    // A level object made from its template keeps its own parts.
    void OnCloned(const engine::CloneMap& map) override;

private:
    float Elevation() const;
    bool destroyedRaised_ = false;
};
