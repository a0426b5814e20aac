#pragma once
// What the ability descriptions read from the spells their projectiles release: the spell
// itself and the value of its first buff.

class AbilityController_BM;
class BuffController;
class SpellController;

namespace AbilityDescriptionParts {

// The spell the ability's projectile releases when it lands; none without one.
SpellController* ReleasedSpell(const AbilityController_BM& ability);
// Buff number `index` of a spell kind that carries buffs (acid cloud, volcano, hit-by-distance,
// resin); none otherwise.
BuffController* SpellBuff(const SpellController* spell, int index);

}  // namespace AbilityDescriptionParts
