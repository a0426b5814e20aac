/*
 * Lets the ability descriptions reach the spell behind a projectile and the buffs behind a spell.
 * Both lookups answer null when a link is missing, so their results can be chained without checks
 * in between.
 */
#include "Scripts_BM/Abilities/AbilityDescriptionParts.h"

#include <vector>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "Scripts_BM/Spells/SpellController_frostfire_volcano.h"
#include "Scripts_BM/Spells/SpellController_hit_targets_by_distance.h"
#include "Scripts_BM/Spells/SpellController_resin_reprisal.h"

namespace AbilityDescriptionParts {

SpellController* ReleasedSpell(const AbilityController_BM& ability) {
    const ProjectileController* projectile = ability.GetProjectile();
    return projectile ? projectile->SpellOnFinish : nullptr;
}

BuffController* SpellBuff(const SpellController* spell, int index) {
    // Each cast tests for a class that has its own Buffs member. A null spell or another kind
    // fails all four and leaves this null.
    const std::vector<BuffController*>* buffs = nullptr;
    if (const auto* s = dynamic_cast<const SpellController_acid_arrow_cloud*>(spell)) buffs = &s->Buffs;
    if (const auto* s = dynamic_cast<const SpellController_frostfire_volcano*>(spell)) buffs = &s->Buffs;
    if (const auto* s = dynamic_cast<const SpellController_hit_targets_by_distance*>(spell)) buffs = &s->Buffs;
    if (const auto* s = dynamic_cast<const SpellController_resin_reprisal*>(spell)) buffs = &s->Buffs;
    // A list of one buff answers index 0 and gives null for index 1 or -1.
    if (!buffs || index < 0 || index >= static_cast<int>(buffs->size())) return nullptr;
    return (*buffs)[static_cast<std::size_t>(index)];
}

}  // namespace AbilityDescriptionParts
