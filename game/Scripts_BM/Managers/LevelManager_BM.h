#pragma once
// Runs one location: the opening encounter, each enemy wave, the middle encounter, and after
// the last wave the saved finish with its unlocks, the closing encounter with the chest and
// the loot window; a fallen party ends the level as a defeat. Each step schedules the next:
// in-game delays go through the game-delay channel (one pending step, held by a pause), the
// waits after a wave's end and before the loot window are real-time steps of its own.

#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"
#include "engine/core/Routine.h"

class LevelVictoryEffects;
class GameEvent;
class GameStateEvent;
class EncounterEvent_BM;
class FloatCallbackEvent;
class BoolEvent;
class Encounter_BM;
class InGameStatistics_BM;
class CharactersRuntimeSet_BM;

class LevelManager_BM : public LevelManager {
public:
    ::LevelVictoryEffects* LevelVictoryEffects = nullptr;
    // Its loot is kept in the store with the level's finish until the loot window credits it.
    InGameStatistics_BM* InGameStatistics = nullptr;
    // The party whose heroes earn the level's experience, credited with the finish.
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;

    GameEvent* ShowEncounterEvent = nullptr;
    EncounterEvent_BM* InitEncounterEvent = nullptr;
    EncounterEvent_BM* BuildEncounterEvent = nullptr;
    GameEvent* ContinueGameStart = nullptr;
    GameEvent* SpawnEnemiesStart = nullptr;
    GameEvent* ShowInGameMenu = nullptr;
    FloatCallbackEvent* GameDelayEvent = nullptr;  // bound in the scene to GameDelayer.Go
    GameStateEvent* LevelFinishedInit = nullptr;   // LEVEL_FINISHED
    GameStateEvent* LevelFinishedStart = nullptr;  // LEVEL_FINISHED
    BoolEvent* LevelFinishedShow = nullptr;        // the loot window, with the success flag

    // Which side has fallen in the current wave.
    bool allEnemiesDied = false;
    bool allPlayersDied = false;

    void Initialize() override;

    // Channel listeners.
    void NewGameStart(GAME_STATE state);
    void ContinueGameInit(GAME_STATE state);
    void AllPlayersFinishedMoving();
    void AllEnemiesFinishedMoving();
    void AllEnemiesDied();
    void AllPlayersDied();
    // The way back to the menu: whatever of the level is still pending is dropped.
    void ReturnToMenu();

    // The steps of a level.
    void NewGameStartContinue();
    bool EvaluateEncounter(Encounter_BM* encounter, ENCOUNTER_PHASE_BM phase);
    void StartSpawningEnemies();
    void InitEncounter();
    void FinishLevel(bool success);
    void AllEnemiesFinished();
    void SaveLocationFinishedInfo();

private:
    // Where the wave-end evaluation stands.
    enum class Evaluation { None, Checking, ClearedWave, Defeat };

    engine::Routine WaitAndEvaluate();
    engine::Routine ShowLootWindowAfterDelay(bool success);
    void StartEvaluation();
    // Runs `step` after `seconds` of in-game time, unless by then the level was left or lost.
    void Delay(float seconds, void (LevelManager_BM::*step)());
    bool IsLastWave() const;
    void SaveUnlocks();

    Evaluation evaluation_ = Evaluation::None;
    bool levelRunning_ = false;  // from the level's start until the return to the menu
    bool waveOver_ = true;       // the current wave's end has been taken (or no wave runs)
    bool resultSettled_ = false; // the last wave is won or the defeat has begun
    int run_ = 0;                // which level a delayed step belongs to
};
