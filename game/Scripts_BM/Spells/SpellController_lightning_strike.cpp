/*
 * Strikes by calling the target's own contact handler with the spell's striker, at the moment of
 * the cast. Initialize and Stop both switch the striker OFF, so the direct call in StartSpell is
 * its one way to hit.
 */
#include "Scripts_BM/Spells/SpellController_lightning_strike.h"

#include "Scripts/Characters/Striker.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_lightning_strike::Initialize() {
    SpellController::Initialize();
    if (Striker) Striker->SetState(STRIKER_STATE::OFF);
}

void SpellController_lightning_strike::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                  engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    PlayEffect(EffectPS);
    if (!Striker) return;
    for (Character_BM* unit : spelltools::Members(ActiveCharacters)) {
        if (!unit || !unit->Target || !unit->Target->Active()) continue;
        // The move comes before the call so that the spell object is already at the unit when the
        // contact is handled.
        MoveTo(unit->transform().position());
        unit->Target->OnTriggerEnter2D(Striker->gameObject());
        // Ends the search after one strike; if no unit qualifies, the effect has played but
        // nothing is hit or moved.
        return;
    }
}

void SpellController_lightning_strike::Stop() {
    SpellController::Stop();
    if (Striker) Striker->SetState(STRIKER_STATE::OFF);
}

void SpellController_lightning_strike::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
    Striker = map.Remap(Striker);
}
