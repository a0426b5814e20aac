/*
 * Takes enemy units through a wave: they come out of a pool, stand in ActiveEnemies while in play,
 * and return to a pool through a delayed routine. ActiveEnemies is the shared state: spawning
 * fills it, while walking off, dying or being caught takes units out, and the end-of-wave events
 * are raised when it is found empty. Death therefore takes two calls in order, EnemyDeath for the
 * removal and EnemyDeathFinished for the check and the return. Pools, set and events may be null;
 * the steps that need them are then skipped.
 */
#include "Scripts_BM/Managers/EnemyManager_BM.h"

#include <vector>

#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_enemies_BM.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Managers/EnemySpawner.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

// Null units and units without a definition count as neither boss nor plastic, so callers need no
// check of their own.
bool IsBoss(const Character_BM* unit) { return unit && unit->ActualDefinition() && unit->ActualDefinition()->Boss; }
bool IsPlastic(const Character_BM* unit) {
    return unit && unit->ActualDefinition() && unit->ActualDefinition()->IsPlastic();
}

// A copy of the set's members: the steps below change the set while they walk it.
std::vector<Character_BM*> Members(const CharactersRuntimeSet_BM* set) {
    // Only the pointers are copied, and a missing set reads as an empty one.
    return set ? set->Collection : std::vector<Character_BM*>{};
}

// Looks the config up on each call. Without one it returns a default-built object that lives until
// the program ends, so the reference does not dangle.
const Config_enemies_BM& Settings() {
    static const Config_enemies_BM defaults;
    return Globals_BM::Config_enemies_BM ? *Globals_BM::Config_enemies_BM : defaults;
}

}  // namespace

// The set is emptied without returning its units to a pool; giving units back is the work of
// ReturnToPoolAfterDelay.
void EnemyManager_BM::Initialize() {
    if (EnemiesPool) EnemiesPool->Initialize(Root);
    if (BossesPool) BossesPool->Initialize(Root);
    if (ActiveEnemies) ActiveEnemies->Clear();
}

void EnemyManager_BM::MainMenuInit(GAME_STATE) { ReturnToPoolWithDelay(nullptr, true); }

void EnemyManager_BM::SpawnEnemiesStart() {
    if (EnemySpawner) EnemySpawner->SpawnEnemies();
    if (!ActiveEnemies) return;
    for (Character_BM* unit : Members(ActiveEnemies)) unit->Activate();

    Location_BM* location = Globals_BM::ActualLocation();
    // With three waves the boss can only come at waveActual 3. It is added after the loop above
    // has activated the spawned units, so it needs its own Activate call, and before the layout
    // below, so it gets a place in the line.
    if (!Globals_BM::ReplayingLocation && !Globals_BM::PlayingSublocation && location && location->Boss &&
        Globals_BM::waveActual == Globals_BM::wavesTotal && BossesPool) {
        bool created = false;
        PooledObject<Character_BM>* entry = BossesPool->GetInstance(created);
        if (Character_BM* boss = entry ? entry->ObjectInPool : nullptr) {
            ActiveEnemies->Add(boss);
            boss->RefreshDefinition(location->Boss, nullptr, true, true);
            boss->Activate();
        }
    }

    const Config_enemies_BM& settings = Settings();
    // Passes the middle of the small gap range as spacing: limits of 1 and 2 would give 1.5.
    ActiveEnemies->RefreshPositionOffsetsX((settings.GapBetweenEnemiesMin + settings.GapBetweenEnemiesMax) * 0.5f, 1,
                                           false);
    ActiveEnemies->ReorganizeSpritesOrder();
    ActiveEnemies->RefreshPositionOffsetsY();

    // The line: small gaps inside a placement group, a large one between groups; the first
    // group has 2 to 4 units, every later one 3 to 6.
    engine::Random& random = engine::Random::Global();
    float x = settings.SpawnPositionOffsetX;
    // g counts the small gaps still to come in the group. Drawing 2 puts a small gap after the
    // first and second unit and a group gap after the third, which makes a group of three.
    int g = random.Range(1, 4);
    // The members are copied afresh here, so a boss added above is placed too. x is measured from
    // the right screen edge and moves on after each unit.
    for (Character_BM* unit : Members(ActiveEnemies)) {
        unit->NewGameInit(unit->CharacterStats ? unit->CharacterStats->TotalHealthPoints() : 0.0f);
        unit->MoveTo(x + Globals_BM::ScreenEdgeRightX(), -1000.0f, -1000.0f, true, true, false);
        unit->WhatToDo();
        if (g > 0) {
            x += random.Range(settings.GapBetweenEnemiesMin, settings.GapBetweenEnemiesMax);
            --g;
        } else {
            x += random.Range(settings.GroupGapMin, settings.GroupGapMax);
            g = random.Range(2, 6);
        }
    }
}

void EnemyManager_BM::EnemyFinishedMoving(Character_BM* enemy) {
    if (ActiveEnemies) {
        ActiveEnemies->Remove(enemy);
        // Checked only after the removal, so the last unit to walk off raises the event itself.
        if (ActiveEnemies->Collection.empty() && AllEnemiesFinishedMoving) AllEnemiesFinishedMoving->Raise();
    }
    ReturnToPoolWithDelay(enemy, false);
}

void EnemyManager_BM::EnemyDeath(Character_BM* whoDied, Character_BM*, float) {
    if (ActiveEnemies) ActiveEnemies->Remove(whoDied);
}

void EnemyManager_BM::EnemyDeathFinished(Character_BM* whoDied, Character_BM*, float) {
    // Relies on the unit having left the set already, through EnemyDeath or FindCatchableEnemy; a
    // unit still in it would keep the event from being raised.
    if (ActiveEnemies && ActiveEnemies->Collection.empty() && AllEnemiesDied) AllEnemiesDied->Raise();
    ReturnToPoolWithDelay(whoDied, false);
}

void EnemyManager_BM::PauseGame(GAME_STATE) {
    for (Character_BM* unit : Members(ActiveEnemies)) unit->PauseGame();
}

void EnemyManager_BM::UnpauseGame(GAME_STATE) {
    for (Character_BM* unit : Members(ActiveEnemies)) unit->UnpauseGame();
}

void EnemyManager_BM::LevelFinishedInit(GAME_STATE) { StopAll(); }
void EnemyManager_BM::LevelFinishedStart(GAME_STATE) { StopAll(); }
void EnemyManager_BM::AllPlayersDied() { StopAll(); }

// Stopped units stay in the set and out of the pool; only their own activity ends.
void EnemyManager_BM::StopAll() {
    for (Character_BM* unit : Members(ActiveEnemies)) unit->Stop();
}

// The source of the damage is skipped, since it would otherwise be hit by its own share. The
// linked hits carry no attacker.
void EnemyManager_BM::SpiritLink(Character_BM* character, float damage) {
    for (Character_BM* unit : Members(ActiveEnemies))
        if (unit != character && unit->Target) unit->Target->HitTarget(damage, nullptr);
}

Character_BM* EnemyManager_BM::FindCatchableEnemy(Character_BM* hitEnemy, engine::Vec3 catcherPosition,
                                                  bool catchedPlasticsOnly, ProcessedIndexedItem& rewardeditem) {
    rewardeditem = ProcessedIndexedItem(nullptr, 0);
    Character_BM* candidate =
        hitEnemy && !IsBoss(hitEnemy) && (!catchedPlasticsOnly || IsPlastic(hitEnemy)) ? hitEnemy : nullptr;
    Character_BM* plastic = nullptr;
    if (!candidate) {
        // Reached only when the hit unit does not qualify. A plastic unit ends the search at once,
        // while another unit is merely remembered, so a plastic one later in the set still wins.
        // The reach is strict: a distance of 0.74 counts, 0.75 does not.
        for (Character_BM* unit : Members(ActiveEnemies)) {
            const float dx = unit->transform().position().x - catcherPosition.x;
            if ((dx < 0 ? -dx : dx) >= 0.75f || IsBoss(unit)) continue;
            if (IsPlastic(unit)) {
                plastic = unit;
                break;
            }
            if (!catchedPlasticsOnly && !candidate) candidate = unit;
        }
    }
    Character_BM* caught = plastic ? plastic : candidate;
    if (!caught) return nullptr;
    if (IsPlastic(caught)) {
        // Only the first entry decides the item; the others just raise the amount. Three entries
        // give three times the multiplier, and an empty list leaves the reward at null and 0.
        const auto& drops = caught->ActualDefinition()->DroppedObjects.DroppedItems;
        if (!drops.empty())
            rewardeditem = ProcessedIndexedItem(drops.front().IndexedItem,
                                                GlobalParameters::CaughtPlasticRewardMultiplier *
                                                    static_cast<int>(drops.size()));
    }
    caught->SetState(CHARACTER_STATE_BM::Die);
    // Must come before EnemyDeathFinished, whose empty check would otherwise still count the
    // caught unit.
    if (ActiveEnemies) ActiveEnemies->Remove(caught);
    EnemyDeathFinished(caught, nullptr, 0.0f);
    return caught;
}

void EnemyManager_BM::Park(Character_BM* unit) {
    if (!unit) return;
    unit->MoveTo(-1000.0f, -1000.0f, -1000.0f, true, false, false);
    if (unit->CharacterAnimation) unit->CharacterAnimation->ResetAnimations();
}

void EnemyManager_BM::ReturnToItsPool(Character_BM* unit) {
    if (!unit) return;
    // The pool is chosen by the definition the unit carries now, so it must keep that definition
    // until it has been returned.
    CharactersPool_BM* pool = IsBoss(unit) ? BossesPool : EnemiesPool;
    if (pool) pool->ReturnToPool(unit);
}

void EnemyManager_BM::ReturnToPoolWithDelay(Character_BM* enemy, bool allActiveEnemies) {
    StartRoutine(ReturnToPoolAfterDelay(enemy, allActiveEnemies));
}

// `enemy` may be null when the whole set is to go, as on the way to the main menu; both helpers
// ignore null.
engine::Routine EnemyManager_BM::ReturnToPoolAfterDelay(Character_BM* enemy, bool allActiveEnemies) {
    Park(enemy);
    if (allActiveEnemies)
        for (Character_BM* unit : Members(ActiveEnemies)) Park(unit);
    co_await engine::WaitRealSeconds(ReturnDelay);
    ReturnToItsPool(enemy);
    if (allActiveEnemies && ActiveEnemies) {
        // Units are returned from a copy first and then taken out of the set one by one, until
        // none is left.
        for (Character_BM* unit : Members(ActiveEnemies)) ReturnToItsPool(unit);
        while (!ActiveEnemies->Collection.empty()) ActiveEnemies->Remove(ActiveEnemies->Collection.front());
    }
}
