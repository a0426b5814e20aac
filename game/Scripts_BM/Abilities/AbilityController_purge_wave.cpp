/*
 * Stops the debuffs of the active heroes, then has the firing unit throw a projectile from
 * AbilityProjectilePool. Firing passes the unit's position to RemoveBuffs, which also moves this
 * ability's object and plays the effect. The text takes its numbers from the spell the ability
 * releases, not from the ability.
 */
#include "Scripts_BM/Abilities/AbilityController_purge_wave.h"

#include "Scripts/Spells/SpellController.h"
#include "Scripts_BM/Abilities/AbilityDescriptionParts.h"

#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

void AbilityController_purge_wave::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                               int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    startPos = firedByCharacter->transform().position();
    RemoveBuffs(startPos);
    // Without a striker the throw leaves from the unit's own position. TargetDirection shifts the
    // target in x only: from x 3, a value of 1 aims at 4 and -1 aims at 2.
    const engine::Vec3 from = firedByCharacter->Striker ? firedByCharacter->Striker->transform().position() : startPos;
    const int at = FiringLevel(level);
    firedByCharacter->ThrowProjectile(from, from + engine::Vec3{TargetDirection, 0.0f, 0.0f}, 0.0f, ActualValue(at), at,
                                      AbilityProjectilePool);
}

// Moves the ability's own object to 0.25 below the given position; the unit stays where it is. The
// firing unit loses its debuffs only if it is in ActivePlayers too.
void AbilityController_purge_wave::RemoveBuffs(engine::Vec3 position) {
    transform().SetPosition({position.x, position.y - 0.25f, position.z});
    if (PurgeWavePS) PurgeWavePS->Play();
    if (!ActivePlayers) return;
    for (Character_BM* hero : ActivePlayers->Collection)
        if (hero && hero->CharacterBuff) hero->CharacterBuff->StopAllDebuffs();
}

std::string AbilityController_purge_wave::GetDescription() const {
    const SpellController* spell = AbilityDescriptionParts::ReleasedSpell(*this);
    // Without a released spell there are no numbers to fill in, so the base text is returned.
    if (!spell) return AbilityController_BM::GetDescription();
    const int level = FiringLevel(Level());
    return FormatDescription({spell->ActualValueDesc(level), OneDecimal(spell->Duration)});
}
