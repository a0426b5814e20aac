/*
 * Fills a wave with units for the current location. Each draw takes a unit from the pool, enters
 * it in ActiveEnemies and gives it a definition, stat group and possibly equipment from the
 * location's roster; a unit that gets no definition is taken out again and returned. Activating
 * and placing the units is left to the caller, which finds them in ActiveEnemies.
 */
#include "Scripts_BM/Managers/EnemySpawner.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void EnemySpawner::SpawnEnemies() {
    const Location_BM* location = Globals_BM::ActualLocation();
    // This counts draws, not units, as each draw may bring companions. Test mode makes one draw,
    // and without a location there is none.
    const int counted = Globals::TestMode ? 1 : location ? location->GetEnemiesCount(Globals_BM::waveActual) : 0;
    for (int i = 0; i < counted; ++i) {
        Character_BM* unit = SpawnOne();
        if (!unit) continue;
        // The group size comes from the stats of the unit just drawn, so SpawnOne has to run
        // first. Limits of 2 and 4 give a size of 2 to 4, which is one to three companions. Each
        // companion is drawn independently and may be of another kind.
        const CharactersStatsGroups* group = unit->CharacterStats ? unit->CharacterStats->ActualStatGroup() : nullptr;
        const int min = group ? group->NumberOfGeneratedMin : 1;
        const int max = group ? group->NumberOfGeneratedMax : 1;
        const int size = engine::Random::Global().Range(min, max + 1);
        for (int k = 1; k < size; ++k) SpawnOne();
    }
}

Character_BM* EnemySpawner::GetInstance() {
    if (!EnemiesPool) return nullptr;
    bool created = false;
    PooledObject<Character_BM>* entry = EnemiesPool->GetInstance(created);
    Character_BM* unit = entry ? entry->ObjectInPool : nullptr;
    // The unit joins the set before it has a definition, so a caller that cannot give it one must
    // remove it again, as SpawnOne does.
    if (unit && ActiveEnemies) ActiveEnemies->Add(unit);
    return unit;
}

Character_BM* EnemySpawner::SpawnOne() {
    Character_BM* unit = GetInstance();
    if (!unit) return nullptr;
    if (AssignDefinition(unit)) return unit;
    // A unit of no kind would walk in with whatever it was last time.
    engine::Log::Warning("The location's enemy roster has nothing to draw; a unit goes back to its pool");
    if (ActiveEnemies) ActiveEnemies->Remove(unit);
    EnemiesPool->ReturnToPool(unit);
    return nullptr;
}

// Returns null when there is no roster or the draw yields nothing, and the unit then keeps its
// previous definition. SpawnOne takes that null as failure.
CharacterDefinition_BM* EnemySpawner::AssignDefinition(Character_BM* character) {
    const Location_BM* location = Globals_BM::ActualLocation();
    const EnemiesForLocation* roster =
        location && location->EnemyWavesDefinition ? location->EnemyWavesDefinition->EnemiesDefinition : nullptr;
    if (!character || !roster) return nullptr;
    CharactersStatsGroups* group = roster->GetStatGroupByWeight();
    ATTACK_TYPE attackType = ATTACK_TYPE::NONE;
    // A PlasticProbability of 0.25 makes about one unit in four plastic, and 0 makes none. This
    // branch returns early, so plastic units get no weapon or helmet here.
    if (engine::Random::Global().Range(0.0f, 1.0f) < roster->PlasticProbability) {
        CharacterDefinition_BM* plastic = roster->GetEnemyByWeight(2, attackType);
        if (!plastic) return nullptr;
        character->RefreshDefinition(plastic, group, true, true);
        return plastic;
    }
    CharacterDefinition_BM* enemy = roster->GetEnemyByWeight(1, attackType);
    if (!enemy) return nullptr;
    character->RefreshDefinition(enemy, group, true, true);
    if (EnemyEquipmentGroups) {
        const float difficulty = location->EnemyStatsValue();
        const Location_BM* last = Globals_BM::lastLocationMainStory;
        // Without a last story location, the current difficulty also serves as the maximum.
        const float maxDifficulty = last ? last->EnemyStatsValue() : difficulty;
        character->Equip(EnemyEquipmentGroups->GetWeapon(character, attackType, difficulty, maxDifficulty), false);
        character->Equip(EnemyEquipmentGroups->GetHelmet(character, attackType, difficulty, maxDifficulty), false);
    }
    return enemy;
}
