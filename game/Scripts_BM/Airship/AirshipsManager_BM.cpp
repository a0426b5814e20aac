/*
 * Decides which airship is in play and takes it through the menu, the level, encounters and its
 * destruction. Globals_BM::actualAirship is the shared state: ActivateAirshipByArea and
 * EncounterAirshipShow set it through GetAirshipInstance, and the other steps act on whatever it
 * holds. Who operates the airship is derived from it, so RefreshAirshipOperatorStatus has to run
 * after each change. The aiming button closes the loop for projectile levels, with its callback
 * firing a pooled shot from the airship.
 */
#include "Scripts_BM/Airship/AirshipsManager_BM.h"

#include <algorithm>

#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/AirshipsMenuSwaper.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Objects/Loot/CollectorsController_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

namespace {
const AirshipsCollection_BM* Collection() {
    const Config_basic* basic = Globals_BM::Config_basic ? Globals_BM::Config_basic : Globals::Config_basic;
    return basic ? basic->AirshipsCollection : nullptr;
}

// 0 stands for an area without an airship; ActivateAirshipByArea relies on types being numbered
// from 1.
int AreaAirshipIndex(const Area_BM* area) { return area && area->Airship ? area->Airship->Index : 0; }

bool HeroUnlocked(int heroIndex) {
    const GameStats* stats = Globals::GameStats;
    return stats && heroIndex >= 1 && heroIndex <= static_cast<int>(stats->PlayersLevels.size()) &&
           stats->PlayersLevels[static_cast<std::size_t>(heroIndex - 1)] > 0;
}

// A hero with a Target is judged by the target's health, and the hero's own IsAlive counts only
// without one.
bool HeroAlive(const Character_BM& hero) {
    return hero.Target ? hero.Target->ActualHealth() > 0.0f : hero.IsAlive();
}
}  // namespace

void AirshipsManager_BM::Initialize() {
    instance = this;
    // With the list empty, the next request for a type goes through its Initialize again, which
    // drops the level objects it remembered and makes a new one.
    AirshipInstances.clear();
    if (ProjectileAimButton) ProjectileAimButton->Initialize();
}

// Unlocks a type at level 1 and selects that level; a type that already has a level keeps both
// values. Airship 3 uses element 2, so shorter arrays grow to three elements first.
void AirshipsManager_BM::UnlockAirship(int airshipIndex) {
    GameStats* stats = Globals::GameStats;
    if (!stats || airshipIndex < 1) return;
    const auto element = static_cast<std::size_t>(airshipIndex - 1);
    if (stats->AirshipsLevels.size() <= element) stats->AirshipsLevels.resize(element + 1, 0);
    if (stats->AirshipsLevelSelected.size() <= element) stats->AirshipsLevelSelected.resize(element + 1, 0);
    if (stats->AirshipsLevels[element] != 0) return;
    stats->AirshipsLevels[element] = 1;
    // The first save passes false and the second true, so the two entries are written out together
    // once both are set.
    stats->SaveAirshipLevelsEntry(airshipIndex, false);
    stats->AirshipsLevelSelected[element] = 1;
    stats->SaveAirshipsLevelSelectedEntry(airshipIndex, true);
}

bool AirshipsManager_BM::AirshipsUnlocked() {
    const AirshipsCollection_BM* all = Collection();
    if (!all) return false;
    return std::any_of(all->Collection.begin(), all->Collection.end(),
                       [](const Airship_BM* a) { return a && a->Unlocked(); });
}

Airship_BM* AirshipsManager_BM::GetAirshipInstance(int index) {
    for (Airship_BM* made : AirshipInstances)
        if (made && made->Index == index) {
            // A known type is refreshed and not initialized again: Initialize would clear its list
            // of level objects, and a second copy of the same level would be created. The refresh
            // also picks up a level selected since the last request.
            made->RefreshInstance();
            JoinCollectors(made);
            return made;
        }
    const AirshipsCollection_BM* all = Collection();
    Airship_BM* type = all ? all->GetAirshipByIndex(index) : nullptr;
    if (!type) return nullptr;
    // Root has to be set before Initialize, which creates the level object under it right away. A
    // Root the type already has is kept.
    if (!type->Root) type->Root = Root;
    AirshipInstances.push_back(type);
    type->Initialize();
    JoinCollectors(type);
    return type;
}

void AirshipsManager_BM::JoinCollectors(const Airship_BM* airship) {
    const AirshipVessel* vessel = airship ? airship->ActualInstance() : nullptr;
    if (!Collectors || !vessel) return;
    // This runs on every request for an airship, so the search keeps a collector from being added
    // twice. Collectors of levels used earlier stay in the shared list.
    for (Collector* c : vessel->Collectors)
        if (c && std::find(Collectors->Collectors.begin(), Collectors->Collectors.end(), c) == Collectors->Collectors.end())
            Collectors->Collectors.push_back(c);
}

// Makes the area's airship the current one. An airship of another type is hidden at once and
// dropped, one of the wanted type is kept as it is, and an area without an airship ends with none.
void AirshipsManager_BM::ActivateAirshipByArea(const Area_BM* area) {
    const int wanted = AreaAirshipIndex(area);
    if (Airship_BM* current = Globals_BM::actualAirship; current && current->Index != wanted) {
        current->Hide(true);
        Globals_BM::actualAirship = nullptr;
        // Needed here because the returns below can leave the game without an airship, and the
        // operator must not outlast it.
        RefreshAirshipOperatorStatus();
    }
    if (Globals_BM::actualAirship) return;
    if (wanted <= 0) return;
    // Airship 1 is not given by its area: it appears only if it has been unlocked before. Any
    // other type is unlocked on arrival, so an area with airship 2 sets that type to level 1 if it
    // was still at 0.
    if (wanted == 1) {
        const AirshipsCollection_BM* all = Collection();
        const Airship_BM* first = all ? all->GetAirshipByIndex(1) : nullptr;
        if (!first || !first->Unlocked()) return;
    } else {
        UnlockAirship(wanted);
    }
    Globals_BM::actualAirship = GetAirshipInstance(wanted);
    RefreshAirshipOperatorStatus();
}

void AirshipsManager_BM::MainMenuInit(GAME_STATE) {
    ActivateAirshipByArea(Globals_BM::ActualArea);
    Globals_BM::SyncAirshipWithFrontCharacter = false;
    const Config_airships_BM* c = Globals_BM::Config_airships_BM;
    // Without a config the airship is placed at x -5 and flies in to x 1.
    if (Airship_BM* a = Globals_BM::actualAirship)
        a->MainMenuInit(c ? c->AirshipMainMenuXInit : -5.0f, c ? c->AirshipMainMenuX : 1.0f);
}

// The area's airship is chosen before its health is reset, so the reset reaches the airship that
// will take part in this level.
void AirshipsManager_BM::NewGameInit(GAME_STATE) {
    Globals_BM::SyncAirshipWithFrontCharacter = true;
    ActivateAirshipByArea(Globals_BM::ActualArea);
    if (Airship_BM* a = Globals_BM::actualAirship) a->NewGameInit();
    // The operator may have been switched in the menu: the level starts with today's choice.
    RefreshAirshipOperatorStatus();
}

void AirshipsManager_BM::NewGameStart(GAME_STATE) {
    if (Airship_BM* a = Globals_BM::actualAirship) a->NewGameStart();
}

void AirshipsManager_BM::LevelFinishedInit(GAME_STATE) { Globals_BM::SyncAirshipWithFrontCharacter = false; }

void AirshipsManager_BM::ShowingChest() {
    if (Airship_BM* a = Globals_BM::actualAirship)
        if (AirshipVessel* v = a->ActualInstance()) v->SetCollectorsCooldown(false);
}

void AirshipsManager_BM::StopSync() {
    if (Airship_BM* a = Globals_BM::actualAirship) a->StopSyncing();
}

void AirshipsManager_BM::EncounterAirshipShow(int newActualAirship) {
    // The old airship is hidden before the new one is fetched. If both are the same type, fetching
    // may switch its actual level object, and hiding afterwards would hit the new object and leave
    // the old one on screen.
    if (Airship_BM* a = Globals_BM::actualAirship) a->Hide(true);
    Globals_BM::actualAirship = GetAirshipInstance(newActualAirship);
    RefreshAirshipOperatorStatus();
    Airship_BM* a = Globals_BM::actualAirship;
    if (!a) return;
    a->Show(Globals_BM::ScreenEdgeLeftX() - 2.0f, 0.0f, false, nullptr);
    a->StartSyncing();
    // The vessel's own NewGameStart is called, not the type's, because the type's would move the
    // airship again to the configured start offset and undo the placement 2 units beyond the left
    // edge.
    if (AirshipVessel* v = a->ActualInstance()) v->NewGameStart();
}

void AirshipsManager_BM::AirshipDestroyed() {
    Airship_BM* a = Globals_BM::actualAirship;
    if (!a) return;
    Globals::PlaySound(DestroySound);
    // The delayed hide needs a component that can run a routine; when this one is inactive, the
    // airship is hidden at once without the effect.
    if (IsActiveAndEnabled())
        StartRoutine(HideAfterDestruction(a));
    else
        a->Hide(true);
}

// The airship comes in as a parameter, so the one that was destroyed is hidden even if another
// becomes current during the wait. The effect takes the vessel's position while it is still in
// place, and the short wait lets the effect begin before the airship vanishes.
engine::Routine AirshipsManager_BM::HideAfterDestruction(Airship_BM* airship) {
    if (AirshipDestroyedPS) {
        if (AirshipVessel* v = airship->ActualInstance())
            AirshipDestroyedPS->transform().SetPosition(v->transform().position());
        AirshipDestroyedPS->Play();
    }
    co_await engine::WaitRealSeconds(0.2);
    airship->Hide(true);
}

void AirshipsManager_BM::SwapAirshipInMenu(int newActualAirship) {
    if (MenuSwaper) MenuSwaper->SwapAirships(newActualAirship);
}

// Works out the operator from scratch and stores null unless every condition holds: the hero
// chosen in the record is the configured operator and is unlocked, the airship is alive with a
// rope or projectile launcher, and that hero is among the active players and alive. A level with
// just an ability therefore has no operator.
void AirshipsManager_BM::RefreshAirshipOperatorStatus() {
    Character_BM* chosen = nullptr;
    const Config_players_BM* players = Globals_BM::Config_players_BM;
    const CharacterDefinition_BM* def = players ? players->HeroOperatingAirshipDef : nullptr;
    const GameStats* stats = Globals::GameStats;
    const Airship_BM* airship = Globals_BM::actualAirship;
    const AirshipVessel* vessel = airship ? airship->ActualInstance() : nullptr;
    const bool tool = vessel && (vessel->RopeDefinition || vessel->ProjectilePool);
    // The order matters: tool is true only with a vessel, so the vessel can be used after it.
    if (def && stats && stats->AirshipOperatedByHero == def->Index && HeroUnlocked(def->Index) && tool &&
        vessel->HasAbility() && Globals_BM::IsAirshipAvailableAndAlive() && instance && instance->ActivePlayers) {
        for (Character_BM* hero : instance->ActivePlayers->Collection)
            if (hero && hero->ActualDefinition() == def && HeroAlive(*hero)) chosen = hero;
    }
    Globals_BM::heroOperatingAirship = chosen;
}

void AirshipsManager_BM::ShowAimingButton() {
    Airship_BM* airship = Globals_BM::actualAirship;
    AirshipVessel* level = airship ? airship->ActualInstance() : nullptr;
    if (!ProjectileAimButton || !level || !level->ProjectilePool) return;
    engine::GameObject* shape = level->ProjectilePool->Template;
    // The icon is read from the pool's template, so no shot has to be taken from the pool just to
    // show the button.
    const ProjectileController* shot = shape ? shape->GetComponent<ProjectileController>() : nullptr;
    ProjectileAimButton->Show(shot ? shot->Icon : nullptr, level->CatchedPlasticsOnly,
                              [this](engine::Vec3 p) { AimingFinished(p); });
}

void AirshipsManager_BM::HideAimingButton() {
    if (ProjectileAimButton) ProjectileAimButton->Hide();
}

void AirshipsManager_BM::AimingFinished(engine::Vec3 targetPos) {
    // Checked again because the airship may have been lost between the start of aiming and its
    // end. The next line uses actualAirship without a null check and depends on this one.
    if (!Globals_BM::IsAirshipAvailableAndAlive()) return;
    AirshipVessel* level = Globals_BM::actualAirship->ActualInstance();
    if (!level || !level->ProjectilePool) return;
    bool made = false;
    PooledObject<ProjectileController>* entry = level->ProjectilePool->GetInstance(made);
    ProjectileController* shot = entry ? entry->ObjectInPool : nullptr;
    // The shot leaves from the airship's AbilityOrigin towards the aimed point, and it is handed
    // the pool it came from.
    if (shot) shot->Fire(nullptr, level->AbilityOrigin(), targetPos, 0.0f, 0.0f, 1, level->ProjectilePool, nullptr);
}

// Enables the button again and restarts aiming with the same callback as ShowAimingButton, so a
// shot aimed this way also ends in AimingFinished. Nothing happens once the airship is lost or its
// level has no projectile pool.
void AirshipsManager_BM::ReactivateAimingButton() {
    if (!Globals_BM::IsAirshipAvailableAndAlive()) return;
    AirshipVessel* level = Globals_BM::actualAirship->ActualInstance();
    if (!level || !level->ProjectilePool || !ProjectileAimButton) return;
    ProjectileAimButton->SetButtonState(true, true);
    if (AimingController::instance)
        AimingController::instance->ActivateAiming(false, [this](engine::Vec3 p) { AimingFinished(p); });
}
