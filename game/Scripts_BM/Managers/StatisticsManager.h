#pragma once
// Drives the level statistics from the game's channels: recording from a level's start to
// its finish, discarded when the player leaves the level for the menu, and the hits and
// kills of the level tallied while it records.

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"

class Character_BM;
class InGameStatistics_BM;

class StatisticsManager : public engine::Component {
public:
    InGameStatistics_BM* InGameStatistics = nullptr;

    // The managers' initialisation: one tally slot per hero.
    void Initialize();

    // Game-state listeners. A new level resets and starts recording; its finish stops
    // recording and keeps the loot for the loot window; the main menu stops recording.
    void NewGameInit(GAME_STATE state);
    void LevelFinishedStart(GAME_STATE state);
    void MainMenuInit(GAME_STATE state);
    // The return to the menu from the pause dialog: stops recording and discards the loot.
    void ReturnToMenu();
    // A listener of the plastics' recycling; the level's statistics do not count it.
    void RecyclePlastics() {}

    // The enemies' hit, the heroes' hit and the enemies' death channels; counted only
    // while recording.
    void EnemyHit(Character_BM* whoWasHit, Character_BM* attacker, float damage);
    void PlayerHit(Character_BM* whoWasHit, Character_BM* attacker, float damage);
    void EnemyDeath(Character_BM* whoDied, Character_BM* attacker, float damage);
};
