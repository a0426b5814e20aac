#pragma once
// The enemies of a level: starts each wave when the level asks for it (the boss joins the
// last wave of a first play), lines the units up beyond the right screen edge in groups,
// keeps the set of units still in play and reports when it has emptied (all walked past,
// or all fallen or caught), stops, pauses and resumes them, spreads spirit-link damage,
// finds the unit a rope or a net catches, and parks every unit that leaves the set off
// screen before it goes back to its pool a moment later (real time, so also in a pause).
// Published as `instance`.

#include "Scripts/Managers/EnemyManager.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class EnemySpawner;
class CharactersPool_BM;
class CharactersRuntimeSet_BM;
class Character_BM;
class GameEvent;
class FloatCallbackEvent;
class ProcessedIndexedItem;
namespace engine { class Transform; }

class EnemyManager_BM : public EnemyManager {
public:
    static inline EnemyManager_BM* instance = nullptr;

    ::EnemySpawner* EnemySpawner = nullptr;
    CharactersPool_BM* EnemiesPool = nullptr;
    CharactersPool_BM* BossesPool = nullptr;
    engine::Transform* Root = nullptr;  // parent of both pools' units
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    GameEvent* AllEnemiesFinishedMoving = nullptr;
    GameEvent* AllEnemiesDied = nullptr;
    FloatCallbackEvent* GameDelayEvent = nullptr;  // held; not raised here

    // How long a unit stays parked before it goes back to its pool, in real seconds.
    static constexpr double ReturnDelay = 0.1;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize() override;

    // Channel listeners.
    void MainMenuInit(GAME_STATE gameState);
    void SpawnEnemiesStart();
    void EnemyFinishedMoving(Character_BM* enemy);
    void EnemyDeath(Character_BM* whoDied, Character_BM* attacker, float damage);
    void EnemyDeathFinished(Character_BM* whoDied, Character_BM* attacker, float damage);
    void PauseGame(GAME_STATE gameState);
    void UnpauseGame(GAME_STATE gameState);
    void LevelFinishedInit(GAME_STATE state);
    void LevelFinishedStart(GAME_STATE state);
    void AllPlayersDied();
    void StopAll();
    void SpiritLink(Character_BM* character, float damage);

    // The unit a rope or net at `catcherPosition` catches: the unit hit when it qualifies,
    // else the first plastic monster within 0.75 along x (with `catchedPlasticsOnly` false,
    // else the first unit within reach); never a boss. Fills `rewardeditem` for a plastic
    // monster (its first drop's item, the reward multiplier times its drop entries). The
    // caught unit dies, leaves the set (the wave may end) and goes back to its pool.
    Character_BM* FindCatchableEnemy(Character_BM* hitEnemy, engine::Vec3 catcherPosition, bool catchedPlasticsOnly,
                                     ProcessedIndexedItem& rewardeditem);

    // Parks `enemy` (and, with `allActiveEnemies`, every active unit) off screen at once and
    // gives it back to its pool after ReturnDelay.
    void ReturnToPoolWithDelay(Character_BM* enemy, bool allActiveEnemies);

private:
    engine::Routine ReturnToPoolAfterDelay(Character_BM* enemy, bool allActiveEnemies);
    void ReturnToItsPool(Character_BM* unit);
    static void Park(Character_BM* unit);
};
