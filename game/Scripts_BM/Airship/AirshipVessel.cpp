/*
 * Runs one level of the airship as a unit, passing calls on to its movement, parts, collectors,
 * target and menu canvas. Initialize comes first and links these to the owner. A game then goes
 * through NewGameInit, which starts the following, and NewGameStart, which sets collectors and
 * target to work, while MainMenuInit restores health and flies the vessel to its menu place. Two
 * components can write the position, AirshipSync and AirshipFly, so the methods here stop one
 * before the other takes over.
 */
#include "Scripts_BM/Airship/AirshipVessel.h"

#include "Scripts/Characters/TARGET_STATE.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/AirshipIntake.h"
#include "Scripts_BM/Airship/AirshipPartsEffects.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipFly_BM.h"
#include "Scripts_BM/Airship/AirshipSync_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The offset is added along the world axes; the vessel's rotation and scale do not affect it.
engine::Vec3 AirshipVessel::AbilityOrigin() const {
    const engine::Vec3 p = transform().position();
    return {p.x + AbilityOriginOffset.x, p.y + AbilityOriginOffset.y, p.z + AbilityOriginOffset.z};
}

// Health grows evenly with Index: with a base of 100 and a coefficient of 20, Index 3 has 160.
float AirshipVessel::TotalHealthPoints() const {
    return GlobalParameters::AirshipBasicHP + GlobalParameters::AirshipHPCoef * static_cast<float>(Index);
}

float AirshipVessel::ActualHealthPoints() const { return Target ? Target->ActualHealth() : 0.0f; }

float AirshipVessel::Elevation() const {
    const Config_airships_BM* c = Globals_BM::Config_airships_BM;
    if (Flying) return c ? c->ElevationAir : 4.4f;
    return c ? c->ElevationGround : 0.2f;
}

void AirshipVessel::Initialize(Airship_BM* owner) {
    airship = owner;
    if (AirshipSync) {
        // A clock that was set beforehand is kept; otherwise movement runs on in-game time.
        if (!AirshipSync->InGameTime) AirshipSync->InGameTime = Globals::InGameTime;
        AirshipSync->Initialize();
    }
    if (AirshipFly) {
        if (!AirshipFly->InGameTime) AirshipFly->InGameTime = Globals::InGameTime;
        // Both movers are off after Initialize, so the vessel stands still until StartSyncing or
        // MoveTo.
        AirshipFly->Stop();
    }
    if (AirshipTools) AirshipTools->Initialize();
    if (AirshipPartsEffects) AirshipPartsEffects->Initialize(this);
    StartPartsRotations();
    if (AirshipIntake) AirshipIntake->Initialize();
    if (Target) {
        Target->Initialize(nullptr, this);
        Target->RefreshBasicStats(TotalHealthPoints(), TotalHealthPoints());
    }
    for (Collector* c : Collectors)
        if (c) c->SetCoolDown(Cooldown);
    const float scale = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->AirshipsScaleCoef : 0.95f;
    engine::Transform& scaled = AirshipScaleTransform ? *AirshipScaleTransform : transform();
    const engine::Vec3 s = scaled.localScale();
    // This multiplies the present scale, so it should happen once per vessel: a scale of 1 becomes
    // 0.95 with the default, and a second pass would make it 0.9025.
    scaled.SetLocalScale({s.x * scale, s.y * scale, s.z * scale});
    if (Ability && Ability->Level() <= 0) Ability->Upgrade();
}

void AirshipVessel::Show() {
    // A vessel already on show is left alone, so its running part animations do not start over.
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    StartPartsRotations();
    StartIntakeEffects();
}

// Movers, effects and collectors are stopped before the object is switched off. Show restarts only
// the parts and the intake, so movement and collecting need their own calls afterwards.
void AirshipVessel::Hide() {
    StopSyncing();
    if (AirshipFly) AirshipFly->Stop();
    StopPartsRotations();
    StopIntakeEffects();
    for (Collector* c : Collectors)
        if (c) c->StopCollecting();
    gameObject().SetActive(false);
}

void AirshipVessel::StartSyncing() {
    // Stopping a flight this way does not run its callback.
    if (AirshipFly) AirshipFly->Stop();
    if (AirshipSync) AirshipSync->StartSyncing(Speed);
}

void AirshipVessel::StopSyncing() {
    if (AirshipSync) AirshipSync->StopSyncing();
}

void AirshipVessel::NewGameInit(float actualHP) {
    StartSyncing();
    if (AirshipTools) AirshipTools->DisableDetail();
    // Lets OnAirshipDestroyed report again in the new game.
    destroyedRaised_ = false;
    if (Target) Target->NewGameInit(TotalHealthPoints(), actualHP, false);
}

void AirshipVessel::NewGameStart() {
    for (Collector* c : Collectors) {
        if (!c) continue;
        c->StartCollecting();
        c->SetApplyCooldown(true);
    }
    // Update looks for the fall only while the target is active, so destruction can be reported
    // from here on.
    if (Target) Target->SetState(TARGET_STATE::ACTIVE);
}

void AirshipVessel::SetCollectorsCooldown(bool state) {
    for (Collector* c : Collectors)
        if (c) c->SetApplyCooldown(state);
}

void AirshipVessel::MainMenuInit(float destPosX) {
    Show();
    for (Collector* c : Collectors)
        if (c) c->StopCollecting();
    destroyedRaised_ = false;
    if (Target) {
        Target->SetState(TARGET_STATE::INACTIVE);
        // A destroyed airship stands at 0, which the heal refuses; a new level gives it its
        // full health again either way.
        if (Target->ActualHealth() <= 0.0f) Target->RefreshBasicStats(Target->FullHealth(), Target->FullHealth());
        else Target->Heal(Target->FullHealth(), false, false);
    }
    // The speed should be above 0: MoveTo then ends the following and disables the detail, and the
    // arrival callback can run.
    const float speed = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->MainMenuSpeed : 1.75f;
    MoveTo(destPosX, speed, true, [this] { MainMenuAirshipMoveFinished(); });
}

void AirshipVessel::MainMenuAirshipMoveFinished() {
    if (AirshipTools) AirshipTools->EnableDetail();
    // Needed after EnableDetail, because MoveTo hid the badge at the start of the flight and
    // enabling the detail does not bring it back.
    if (airship) airship->RefreshNotification();
    if (Globals_BM::Config_airships_BM && Globals_BM::Config_airships_BM->AirshipShownInMenu)
        Globals_BM::Config_airships_BM->AirshipShownInMenu->Raise(Globals_BM::actualAirship);
}

void AirshipVessel::AirshipButtonTapped() {
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    Globals::PlayTapSound();
    if (AirshipDetailEvent) AirshipDetailEvent->Raise(airship);
}

void AirshipVessel::FireAbility(AbilityButton_BM* button) {
    if (!Ability) return;
    // With a manager present, its instance of the ability is fired and its level is used; the
    // vessel's own Ability serves only when there is no manager.
    AbilityController_BM* ability = AbilitiesManager::instance ? AbilitiesManager::instance->GetAbilityInstance(Ability) : Ability;
    if (!ability) return;
    ability->FireAbility(nullptr, this, ability->Level());
    // The countdown starts only after firing, so an early return leaves the button as it was.
    if (button) button->StartCountDown();
}

// Builds two texts whose lines stand side by side, seven in each. A new entry has to go into the
// keys and the values at the same position, or the rows below it no longer match.
void AirshipVessel::GetStatsDescription(int level, std::string& labels, std::string& values) const {
    labels.clear();
    const char* keys[] = {"Level_capital", "Motion_speed", "Number_of_collectors", "Collectors_cooldown",
                          "Airship_total_HP", "Catching", "Plastics_only"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        labels += LocalizationManager::Localize(keys[i]) + (i + 1 < std::size(keys) ? ":\n" : ":");
    const bool catches = HasCatchingTool();
    const std::string yes = LocalizationManager::Localize("Yes"), no = LocalizationManager::Localize("No");
    // The speed is shown on a display scale, cut to a whole number: 0.5 gives 20 and 0.75 gives
    // 45. A level without a catching tool shows a dash for plastics only, since the question does
    // not arise.
    values = Helpers::NumberToString(level) + "\n" + Helpers::NumberToString(static_cast<int>(Speed * 100.0f - 30.0f)) +
             "\n" + Helpers::NumberToString(static_cast<int>(Collectors.size())) + "\n" +
             Helpers::NumberToString(Cooldown, 2) + "\n" + Helpers::NumberToString(TotalHealthPoints(), 0) + "\n" +
             (catches ? yes : no) + "\n" + (catches ? (CatchedPlasticsOnly ? yes : no) : std::string("-"));
}

void AirshipVessel::StartPartsRotations() {
    if (AirshipPartsEffects) AirshipPartsEffects->StartRotation();
}
void AirshipVessel::StopPartsRotations() {
    if (AirshipPartsEffects) AirshipPartsEffects->StopRotation();
}
void AirshipVessel::StartIntakeEffects() {
    if (AirshipIntake) AirshipIntake->StartIntakeEffects();
}
void AirshipVessel::StopIntakeEffects() {
    if (AirshipIntake) AirshipIntake->StopIntakeEffects();
}

// Flies to posX at the height given by Elevation. The new callback replaces the one of a flight
// still under way, which is then never called. With speed 0 the vessel is placed at once, a
// running sync goes on, the detail keeps its state and the callback does not run.
void AirshipVessel::MoveTo(float posX, float speed, bool slowNearFinish, GeneralCallback cb) {
    callback = std::move(cb);
    if (speed > 0) {
        StopSyncing();
        if (AirshipTools) AirshipTools->DisableDetail();
    }
    const engine::Vec3 dest{posX, Elevation(), 0.0f};
    // Without a flight component the vessel is placed directly, whatever the speed, and the
    // callback is not run.
    if (!AirshipFly) {
        transform().SetPosition(dest);
        return;
    }
    AirshipFly->Go(dest, speed, slowNearFinish, [this] {
        if (callback) {
            // The copy keeps the function alive if it calls MoveTo, which assigns a new callback.
            GeneralCallback cb2 = callback;
            cb2();
        }
    });
}

void AirshipVessel::OnAirshipDestroyed() {
    // Update gets here every frame while the target is active at zero health; the flag turns that
    // into one event until NewGameInit or MainMenuInit clears it.
    if (destroyedRaised_) return;
    destroyedRaised_ = true;
    if (Globals_BM::Config_airships_BM && Globals_BM::Config_airships_BM->ActualAirshipDestroyed)
        Globals_BM::Config_airships_BM->ActualAirshipDestroyed->Raise();
}

void AirshipVessel::Update() {
    // The target raises no channel of its own here: the vessel notices its fall.
    if (Target && Target->Active() && Target->ActualHealth() <= 0.0f) OnAirshipDestroyed();
}

// Points a clone at its own parts instead of those it was copied from. A new pointer to a part of
// the vessel needs a line here too; airship is not remapped, as Initialize sets it.
void AirshipVessel::OnCloned(const engine::CloneMap& map) {
    AirshipSync = map.Remap(AirshipSync);
    AirshipFly = map.Remap(AirshipFly);
    Target = map.Remap(Target);
    for (Collector*& c : Collectors) c = map.Remap(c);
    Ability = map.Remap(Ability);
    AirshipPartsEffects = map.Remap(AirshipPartsEffects);
    AirshipScaleTransform = map.Remap(AirshipScaleTransform);
    AirshipIntake = map.Remap(AirshipIntake);
    for (engine::Transform*& p : PropellerTransforms) p = map.Remap(p);
    for (engine::Transform*& w : WheelTransforms) w = map.Remap(w);
    AirshipTools = map.Remap(AirshipTools);
}
