#pragma once
// Decides what a wave is made of: how many units it has (each counted unit brings the rest
// of its stats group along) and what each unit is: a stats group, an enemy or a plastic
// monster, an attack kind, a definition and, for an enemy, a weapon and a helmet. The units
// come from the enemies' pool and join the active enemies.

#include "engine/core/Component.h"

class CharactersPool_BM;
class CharactersRuntimeSet_BM;
class EnemyEquipmentGroups;
class Character_BM;
class CharacterDefinition_BM;

class EnemySpawner : public engine::Component {
public:
    CharactersPool_BM* EnemiesPool = nullptr;
    CharactersPool_BM* BossesPool = nullptr;  // held; the boss is taken by the manager
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    ::EnemyEquipmentGroups* EnemyEquipmentGroups = nullptr;

    // Fills the active set with the units of the current wave: one in test mode, else the
    // location's count for the wave; each with its group.
    void SpawnEnemies();
    // One unit from the enemies' pool, added to the active set.
    Character_BM* GetInstance();
    // Draws and applies what the unit is; the definition applied, or none when the
    // location's roster has nothing to draw.
    CharacterDefinition_BM* AssignDefinition(Character_BM* character);

private:
    // Takes a unit and gives it a definition; a unit left without one goes back at once.
    Character_BM* SpawnOne();
};
