#include "Scripts_BM/Airship/AirshipVessel.h"

#include "Scripts/Characters/TARGET_STATE.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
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

engine::Vec3 AirshipVessel::AbilityOrigin() const {
    const engine::Vec3 p = transform().position();
    return {p.x + AbilityOriginOffset.x, p.y + AbilityOriginOffset.y, p.z + AbilityOriginOffset.z};
}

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
        if (!AirshipSync->InGameTime) AirshipSync->InGameTime = Globals::InGameTime;
        AirshipSync->Initialize();
    }
    if (AirshipFly) {
        if (!AirshipFly->InGameTime) AirshipFly->InGameTime = Globals::InGameTime;
        AirshipFly->Stop();
    }
    if (Target) {
        Target->Initialize(nullptr, this);
        Target->RefreshBasicStats(TotalHealthPoints(), TotalHealthPoints());
    }
    for (Collector* c : Collectors)
        if (c) c->SetCoolDown(Cooldown);
    const float scale = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->AirshipsScaleCoef : 0.95f;
    const engine::Vec3 s = transform().localScale();
    transform().SetLocalScale({s.x * scale, s.y * scale, s.z * scale});
}

void AirshipVessel::Show() {
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
}

void AirshipVessel::Hide() {
    StopSyncing();
    if (AirshipFly) AirshipFly->Stop();
    for (Collector* c : Collectors)
        if (c) c->StopCollecting();
    gameObject().SetActive(false);
}

void AirshipVessel::StartSyncing() {
    if (AirshipFly) AirshipFly->Stop();
    if (AirshipSync) AirshipSync->StartSyncing(Speed);
}

void AirshipVessel::StopSyncing() {
    if (AirshipSync) AirshipSync->StopSyncing();
}

void AirshipVessel::NewGameInit(float actualHP) {
    StartSyncing();
    destroyedRaised_ = false;
    if (Target) Target->NewGameInit(TotalHealthPoints(), actualHP, false);
}

void AirshipVessel::NewGameStart() {
    for (Collector* c : Collectors) {
        if (!c) continue;
        c->StartCollecting();
        c->SetApplyCooldown(true);
    }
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
    const float speed = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->MainMenuSpeed : 1.75f;
    MoveTo(destPosX, speed, true, [this] {
        if (Globals_BM::Config_airships_BM && Globals_BM::Config_airships_BM->AirshipShownInMenu)
            Globals_BM::Config_airships_BM->AirshipShownInMenu->Raise(Globals_BM::actualAirship);
    });
}

void AirshipVessel::MoveTo(float posX, float speed, bool slowNearFinish, GeneralCallback cb) {
    callback = std::move(cb);
    if (speed > 0) StopSyncing();
    const engine::Vec3 dest{posX, Elevation(), 0.0f};
    if (!AirshipFly) {
        transform().SetPosition(dest);
        return;
    }
    AirshipFly->Go(dest, speed, slowNearFinish, [this] {
        if (callback) {
            GeneralCallback cb2 = callback;
            cb2();
        }
    });
}

void AirshipVessel::OnAirshipDestroyed() {
    if (destroyedRaised_) return;
    destroyedRaised_ = true;
    if (Globals_BM::Config_airships_BM && Globals_BM::Config_airships_BM->ActualAirshipDestroyed)
        Globals_BM::Config_airships_BM->ActualAirshipDestroyed->Raise();
}

void AirshipVessel::Update() {
    // The target raises no channel of its own here: the vessel notices its fall.
    if (Target && Target->Active() && Target->ActualHealth() <= 0.0f) OnAirshipDestroyed();
}

void AirshipVessel::OnCloned(const engine::CloneMap& map) {
    AirshipSync = map.Remap(AirshipSync);
    AirshipFly = map.Remap(AirshipFly);
    Target = map.Remap(Target);
    for (Collector*& c : Collectors) c = map.Remap(c);
    Ability = map.Remap(Ability);
}
