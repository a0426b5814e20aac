#include "Scripts_BM/Managers/LevelManager_BM.h"

#include <cstddef>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/FloatCallbackEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_enemies_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/LevelExperience.h"
#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"

namespace {

constexpr float NewGameStartDelay = 0.1f;  // in-game
constexpr float InitEncounterDelay = 1.0f;  // in-game
constexpr double FallenSideCheckWait = 0.15;  // real time, after the last enemy or hero falls
constexpr double ClearedWaveWait = 1.0;
constexpr double DefeatEffectsWait = 1.5;
constexpr double DefeatFinishWait = 2.5;
constexpr double LootWindowWait = 0.5;

float FirstSpawnEnemiesDelay() {
    return Globals_BM::Config_enemies_BM ? Globals_BM::Config_enemies_BM->FirstSpawnEnemiesDelay : 0.15f;
}

float SpawnEnemiesDelay() {
    return Globals_BM::Config_enemies_BM ? Globals_BM::Config_enemies_BM->SpawnEnemiesDelay : 1.9f;
}

void Raise(GameEvent* channel) {
    if (channel) channel->Raise();
}

void Raise(GameStateEvent* channel) {
    if (channel) channel->Raise();
}

// The record's feature levels that one finish may raise from 0 to 1.
void UnlockLevel(int& level, void (GameStats::*save)(bool), GameStats& stats) {
    if (level != 0) return;
    level = 1;
    (stats.*save)(true);
}

}  // namespace

void LevelManager_BM::Initialize() {
    if (LevelVictoryEffects) LevelVictoryEffects->Initialize();
}

void LevelManager_BM::NewGameStart(GAME_STATE) {
    // Whatever a previous level left pending belongs to that level.
    StopAllRoutines();
    ++run_;
    levelRunning_ = true;
    waveOver_ = true;
    resultSettled_ = false;
    evaluation_ = Evaluation::None;
    Globals_BM::waveActual = 0;
    allEnemiesDied = false;
    allPlayersDied = false;
    if (Globals_BM::wavesTotal < 1) {
        // With no wave to count up to, the last-wave test would never be met.
        engine::Log::Warning("A level of " + std::to_string(Globals_BM::wavesTotal) + " waves plays one wave");
        Globals_BM::wavesTotal = 1;
    }
    Delay(NewGameStartDelay, &LevelManager_BM::NewGameStartContinue);
}

void LevelManager_BM::NewGameStartContinue() {
    Location_BM* location = Globals_BM::ActualLocation();
    if (!EvaluateEncounter(location ? location->EncounterStartGame : nullptr, ENCOUNTER_PHASE_BM::START_GAME))
        Raise(ShowInGameMenu);
}

bool LevelManager_BM::EvaluateEncounter(Encounter_BM* encounter, ENCOUNTER_PHASE_BM phase) {
    Globals_BM::actualEncounter = nullptr;
    if (!encounter) {
        Delay(phase == ENCOUNTER_PHASE_BM::START_GAME ? FirstSpawnEnemiesDelay() : SpawnEnemiesDelay(),
              &LevelManager_BM::StartSpawningEnemies);
        return false;
    }
    // Outside replays an opening or middle encounter belongs to the first sublocation run only.
    const Location_BM* location = Globals_BM::ActualLocation();
    const bool applies = phase == ENCOUNTER_PHASE_BM::END_GAME || Globals_BM::ReplayingLocation ||
                         !location || location->FinishedSublocation() <= 0;
    if (!applies) {
        Delay(SpawnEnemiesDelay(), &LevelManager_BM::StartSpawningEnemies);
        return false;
    }
    Globals_BM::actualEncounter = encounter;
    Globals_BM::encounterPhaseToShow = phase;
    if (phase == ENCOUNTER_PHASE_BM::END_GAME || !Globals_BM::ReplayingLocation) {
        Delay(InitEncounterDelay, &LevelManager_BM::InitEncounter);
        return true;
    }
    // A replay passes its opening and middle encounters as scenery only: the party walks on.
    Globals_BM::RefreshEncounterPos(phase);
    if (BuildEncounterEvent) BuildEncounterEvent->Raise(encounter, phase, false);
    Delay(SpawnEnemiesDelay(), &LevelManager_BM::StartSpawningEnemies);
    return false;
}

void LevelManager_BM::InitEncounter() {
    Encounter_BM* encounter = Globals_BM::actualEncounter;
    const ENCOUNTER_PHASE_BM phase = Globals_BM::encounterPhaseToShow;
    Globals_BM::RefreshEncounterPos(phase);
    if (BuildEncounterEvent) BuildEncounterEvent->Raise(encounter, phase, false);
    // Puts the game into ENCOUNTER before its listeners send the heroes to it.
    if (InitEncounterEvent) InitEncounterEvent->Raise(encounter, phase, true);
}

void LevelManager_BM::AllPlayersFinishedMoving() {
    if (!levelRunning_) return;
    if (Globals::ActualGameState == GAME_STATE::ENCOUNTER) Raise(ShowEncounterEvent);
}

void LevelManager_BM::StartSpawningEnemies() {
    if (!levelRunning_ || allPlayersDied) return;
    ++Globals_BM::waveActual;
    allEnemiesDied = false;
    waveOver_ = false;
    Raise(SpawnEnemiesStart);
}

void LevelManager_BM::AllEnemiesDied() {
    // A wave ends once: a catch, a late death or a walk-out after its end changes nothing.
    if (!levelRunning_ || waveOver_) return;
    waveOver_ = true;
    allEnemiesDied = true;
    if (!allPlayersDied) StartEvaluation();
}

void LevelManager_BM::AllEnemiesFinishedMoving() {
    if (!levelRunning_ || waveOver_ || allPlayersDied) return;
    waveOver_ = true;
    AllEnemiesFinished();
}

void LevelManager_BM::AllPlayersDied() {
    // Once the last wave is won or the defeat has begun, a fall changes nothing.
    if (!levelRunning_ || resultSettled_ || allPlayersDied) return;
    allPlayersDied = true;
    // An evaluation still before its check finds the fall there; any other moment (between
    // waves, on the way to an encounter, during a cleared wave's wait) starts the defeat now.
    if (evaluation_ != Evaluation::Checking) StartEvaluation();
}

void LevelManager_BM::StartEvaluation() {
    StopAllRoutines();
    StartRoutine(WaitAndEvaluate());
}

engine::Routine LevelManager_BM::WaitAndEvaluate() {
    evaluation_ = Evaluation::Checking;
    co_await engine::WaitRealSeconds(FallenSideCheckWait);
    if (allPlayersDied) {
        evaluation_ = Evaluation::Defeat;
        resultSettled_ = true;
        Raise(LevelFinishedInit);
        co_await engine::WaitRealSeconds(DefeatEffectsWait);
        if (LevelVictoryEffects) LevelVictoryEffects->Show(false);
        co_await engine::WaitRealSeconds(DefeatFinishWait);
        FinishLevel(false);
        co_return;
    }
    evaluation_ = Evaluation::ClearedWave;
    if (IsLastWave()) {
        resultSettled_ = true;
        Raise(LevelFinishedInit);
    }
    co_await engine::WaitRealSeconds(ClearedWaveWait);
    evaluation_ = Evaluation::None;
    AllEnemiesFinished();
}

bool LevelManager_BM::IsLastWave() const { return Globals_BM::waveActual >= Globals_BM::wavesTotal; }

void LevelManager_BM::AllEnemiesFinished() {
    Location_BM* location = Globals_BM::ActualLocation();
    if (IsLastWave()) {
        resultSettled_ = true;
        if (LevelVictoryEffects) LevelVictoryEffects->Show(true);
        SaveLocationFinishedInfo();
        // In the same commit as the finish: what the level gathered, until it is credited. A
        // quest is finished later, in FinishLevel, and holds its loot there.
        if (InGameStatistics && Globals_BM::actualGameMode != GAME_MODE::QUEST) {
            PendingLoot::Hold(*InGameStatistics);
            LevelExperience::Credit(*InGameStatistics, ActivePlayers);
        }
        const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
        Encounter_BM* closing = nullptr;
        if (location && !Globals_BM::PlayingSublocation) closing = location->EncounterEndGame;
        if (!closing && Globals_BM::PlayingSublocation && config)
            closing = dynamic_cast<Encounter_BM*>(config->SublocationEncounterEndGame);
        if (!closing && config) closing = dynamic_cast<Encounter_BM*>(config->DefaultEncounterEndGame);
        if (!closing) {
            // The closing encounter hands back to the finish; without one, finish here rather
            // than count on into waves that never end.
            engine::Log::Warning("No closing encounter is set; the level finishes without one");
            FinishLevel(true);
            return;
        }
        EvaluateEncounter(closing, ENCOUNTER_PHASE_BM::END_GAME);
        return;
    }
    if (Globals_BM::waveActual == (Globals_BM::wavesTotal + 1) / 2) {
        EvaluateEncounter(location ? location->EncounterMidGame : nullptr, ENCOUNTER_PHASE_BM::MID_GAME);
        return;
    }
    Delay(SpawnEnemiesDelay(), &LevelManager_BM::StartSpawningEnemies);
}

void LevelManager_BM::ContinueGameInit(GAME_STATE) {
    if (!levelRunning_ || allPlayersDied) return;
    if (IsLastWave()) {
        FinishLevel(true);
        return;
    }
    Raise(ContinueGameStart);
    Delay(FirstSpawnEnemiesDelay(), &LevelManager_BM::StartSpawningEnemies);
}

void LevelManager_BM::FinishLevel(bool success) {
    Raise(LevelFinishedStart);
    if (success && Globals_BM::actualGameMode == GAME_MODE::QUEST && Globals_BM::actualQuest)
        SideQuestsManager::FinishQuest(*Globals_BM::actualQuest);
    // A finished quest's or a lost level's loot is owed as well, from this frame's commit on,
    // until the loot window credits it.
    if (InGameStatistics && !InGameStatistics->heldInStore) PendingLoot::Hold(*InGameStatistics);
    // The level's experience likewise, unless the won finish above has credited it already.
    if (InGameStatistics) LevelExperience::Credit(*InGameStatistics, ActivePlayers);
    StartRoutine(ShowLootWindowAfterDelay(success));
}

engine::Routine LevelManager_BM::ShowLootWindowAfterDelay(bool success) {
    co_await engine::WaitRealSeconds(LootWindowWait);
    if (LevelFinishedShow) LevelFinishedShow->Raise(success);
}

void LevelManager_BM::ReturnToMenu() {
    levelRunning_ = false;
    ++run_;
    evaluation_ = Evaluation::None;
    StopAllRoutines();
}

void LevelManager_BM::Delay(float seconds, void (LevelManager_BM::*step)()) {
    if (!GameDelayEvent) {
        engine::Log::Error("The level manager has no game-delay channel; the level stops here");
        return;
    }
    const int run = run_;
    GameDelayEvent->Raise(seconds, [this, run, step] {
        if (run != run_ || !levelRunning_ || allPlayersDied) return;
        (this->*step)();
    });
}

void LevelManager_BM::SaveLocationFinishedInfo() {
    GameStats* stats = Globals::GameStats;
    Location_BM* location = Globals_BM::ActualLocation();
    if (!stats || !location) {
        engine::Log::Warning("A finished level without a location or a progress record saves nothing");
        return;
    }
    const IndexedItemCollection* chain = location->Collection();
    // Quest locations (Index 0) and replays leave the story's progress as it is.
    if (!Globals_BM::ReplayingLocation && location->Index > 0 && chain) {
        const int chainNumber = chain->Index;
        const auto slot = static_cast<std::size_t>(chainNumber - 1);
        if (chainNumber < 1 || slot >= stats->FinishedLocations.size() || slot >= stats->FinishedSublocations1.size()) {
            engine::Log::Warning("Location chain " + std::to_string(chainNumber) + " has no progress entry");
        } else {
            if (Globals_BM::PlayingSublocation) {
                stats->FinishedSublocations1[slot] += 1;
            } else {
                Globals_BM::actualLocationFirstFinish = true;
                stats->FinishedLocations[slot] = location->Index;
                stats->SaveFinishedLocationEntry(chainNumber, true);
                stats->FinishedSublocations1[slot] = 0;
            }
            stats->SaveFinishedSublocationEntry1(chainNumber, true);
        }
    }
    // Unlocks come with the whole location only.
    if (Globals_BM::PlayingSublocation) return;
    SaveUnlocks();
}

void LevelManager_BM::SaveUnlocks() {
    GameStats& stats = *Globals::GameStats;
    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    Location_BM* location = Globals_BM::ActualLocation();
    if (!config) {
        engine::Log::Warning("No encounter configuration: a finished location unlocks nothing");
        return;
    }
    // Each gate changes only what is still locked, so a replay finds nothing left to do.
    const int index = location->Index;

    if (index == config->Player_index_2) {
        const PlayersManager_BM* party = PlayersManager_BM::instance;
        Character_BM* second = party && party->HeroInstances.size() > 1 ? party->HeroInstances[1] : nullptr;
        PlayersManager_BM::UnlockPlayer(2, second);
    }

    const int factoryGates[] = {config->Factory_1, config->Factory_2, config->Factory_3};
    for (std::size_t number = 0; number < 3; ++number) {
        if (index != factoryGates[number]) continue;
        const Factory_BM* factory = number < Globals_BM::Factories.size() ? Globals_BM::Factories[number] : nullptr;
        const auto slot = factory ? static_cast<std::size_t>(factory->Index - 1) : stats.FactoriesLevels.size();
        if (!factory || factory->Index < 1 || slot >= stats.FactoriesLevels.size()) {
            engine::Log::Warning("Factory " + std::to_string(number + 1) + " is not in the scene; it stays locked");
            continue;
        }
        if (stats.FactoriesLevels[slot] > 0) continue;
        stats.FactoriesLevels[slot] = 1;
        stats.SaveFactoryLevelEntry(factory->Index, true);
    }

    if (index == config->Inventory) UnlockLevel(stats.InventoryLevel, &GameStats::SaveInventoryLevel, stats);

    if (index == config->BoostCards && stats.BoostCardsSummoningLevel == 0) {
        stats.BoostCardsSummoningLevel = 1;
        stats.SaveBoostCardsSummoningLevel(true);
        // The gems of a first ten-card summon come with the boost cards.
        Currency* gems = Globals::Config_basic ? Globals::Config_basic->BoostGemsCurrency : nullptr;
        ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
        if (gems && reward) {
            ProcessedIndexedItem item(gems, GlobalParameters::BoostCardSummonRequired10x);
            reward->Raise(&item, 1, false);
        } else {
            engine::Log::Warning("No boost gems or reward channel: the boost cards' gems are not credited");
        }
    }

    if (location->UnlockArtefact) location->UnlockArtefact->Unlock(true);

    if (index == config->Map) UnlockLevel(stats.MapLevel, &GameStats::SaveMapLevel, stats);
    if (index == config->Replenish) UnlockLevel(stats.ReplenishLevel, &GameStats::SaveReplenishLevel, stats);
    if (index == config->Shop) UnlockLevel(stats.ShopLevel, &GameStats::SaveShopLevel, stats);
    if (index == config->Side_quests && stats.SideQuestsLevel == 0) {
        stats.SideQuestsLevel = 1;
        stats.SaveSideQuestsLevel(true);
        if (SideQuestsManager::instance) SideQuestsManager::instance->ReviewQuests();
    }
}
