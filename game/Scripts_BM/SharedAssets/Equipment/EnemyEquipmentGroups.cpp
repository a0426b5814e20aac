/*
 * Picks weapons and helmets for enemies from lists kept per attack kind. GetWeapon and GetHelmet
 * choose the list and the bonus that matters, damage or health, and GetEquipment turns the
 * difficulty into a position, shifts it by chance and by the bonus, and clamps it to the list. The
 * order of a list matters, since later entries go to higher difficulties and stronger groups.
 */
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"

#include <algorithm>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "engine/core/Random.h"

namespace {
// Gives null for a missing character, stats or group; callers then use a bonus of 0, which shifts
// nothing.
const CharactersStatsGroups* GroupOf(const Character_BM* character) {
    return character && character->CharacterStats ? character->CharacterStats->ActualStatGroup() : nullptr;
}
}  // namespace

EquipmentDefinition_BM* EnemyEquipmentGroups::GetWeapon(Character_BM* character, ATTACK_TYPE attackType,
                                                        float difficulty, float maxDifficulty) {
    const std::vector<EquipmentDefinition_BM*>& list = attackType == ATTACK_TYPE::RANGED  ? RangedWeapons
                                                       : attackType == ATTACK_TYPE::MELEE ? MeleeWeapons
                                                                                          : MagicWeapons;
    const CharactersStatsGroups* group = GroupOf(character);
    // The offset of 1 lets a weapon land one place to either side of the position set by the
    // difficulty.
    return GetEquipment(list, group ? group->DamageBonus : 0.0f, difficulty, maxDifficulty, 1);
}

EquipmentDefinition_BM* EnemyEquipmentGroups::GetHelmet(Character_BM* character, ATTACK_TYPE attackType,
                                                        float difficulty, float maxDifficulty) {
    // About one enemy in five goes without a helmet, whatever its difficulty.
    if (engine::Random::Global().Value() < 0.2f) return nullptr;
    const std::vector<EquipmentDefinition_BM*>& list = attackType == ATTACK_TYPE::RANGED  ? RangedHelmets
                                                       : attackType == ATTACK_TYPE::MELEE ? MeleeHelmets
                                                                                          : MagicHelmets;
    if (list.empty()) return nullptr;
    const CharactersStatsGroups* group = GroupOf(character);
    // An offset of 0 switches off the random spread, so only the bonus can move a helmet from its
    // position.
    return GetEquipment(list, group ? group->HealthPointsBonus : 0.0f, difficulty, maxDifficulty, 0);
}

EquipmentDefinition_BM* EnemyEquipmentGroups::GetEquipment(const std::vector<EquipmentDefinition_BM*>& collection,
                                                           float statsBonus, float difficulty, float maxDifficulty,
                                                           int offset) {
    if (collection.empty()) return nullptr;
    auto& random = engine::Random::Global();
    const int count = static_cast<int>(collection.size());
    // A zero greatest difficulty would divide by nothing: it counts as the easiest band.
    const float share = maxDifficulty != 0.0f ? difficulty / maxDifficulty : 0.0f;
    // Ten entries at difficulty 30 of 60 give a share of 0.5 and index 5.
    int index = Helpers::RoundToInt(static_cast<double>(share * static_cast<float>(count)));
    index += random.Range(-offset, offset + 1);
    // The outer bands are tested first, or the milder tests would catch them. With offset 1 a
    // bonus of 40 adds 2 or 3 places and one of 20 adds 1 or 2; from -19 to 19 nothing moves.
    if (statsBonus < -39.0f)
        index -= random.Range(offset + 1, offset + 3);
    else if (statsBonus < -19.0f)
        index -= random.Range(1, 3);
    else if (statsBonus > 39.0f)
        index += random.Range(offset + 1, offset + 3);
    else if (statsBonus > 19.0f)
        index += random.Range(1, 3);
    // The clamp is needed even without shifts: at full difficulty ten entries give index 10, which
    // becomes 9.
    return collection[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
}
