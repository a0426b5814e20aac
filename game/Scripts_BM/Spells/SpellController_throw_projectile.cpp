/*
 * Turns a cast into a throw by the caster itself, ignoring the start and target positions except
 * to pass them to the base class.
 */
#include "Scripts_BM/Spells/SpellController_throw_projectile.h"

#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/Transform.h"

void SpellController_throw_projectile::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                  engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    auto* caster = dynamic_cast<Character_BM*>(_firedByCharacter);
    if (!caster) return;
    // A caster without a striker throws from its own position.
    const engine::Vec3 from = caster->Striker ? caster->Striker->transform().position() : caster->transform().position();
    // Only x is shifted: from 5 the default aims at 6, and a negative TargetDirection aims the
    // other way.
    const engine::Vec3 to{from.x + TargetDirection, from.y, from.z};
    caster->ThrowProjectile(from, to, 0.0f, 0.0f, _level, ThrowFlaskPool);
}
