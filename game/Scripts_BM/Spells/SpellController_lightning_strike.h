#pragma once
// One bolt on one unit: the first unit of the set whose target is active is struck by the
// spell's own striker as if it had touched it, so armour, shields and the striker's buffs
// apply. The striker stays OFF: it never hits by a real contact.

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;
class Striker;

class SpellController_lightning_strike : public SpellController {
public:
    CharactersRuntimeSet_BM* ActiveCharacters = nullptr;
    engine::ParticleEffect* EffectPS = nullptr;  // required
    ::Striker* Striker = nullptr;  // on the spell object, with its own damage and contact shape

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
