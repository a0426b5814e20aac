/*
 * Keeps a pool burning where the flask landed: StartSpell places it and starts a new cast, then
 * Pulse calls the tick from OnUpdate. Each tick finds the units in range, places the buffs on
 * newcomers and hits them all, with AlreadyAppliedOn carrying the memory of who has had the buffs
 * from tick to tick.
 */
#include "Scripts_BM/Spells/SpellController_frostfire_volcano.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_frostfire_volcano::Initialize() {
    SpellController::Initialize();
    AlreadyAppliedOn.clear();
    AlreadyAppliedOn.reserve(10);
}

void SpellController_frostfire_volcano::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                   engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    // Without this a reused spell object would refuse its buffs to units that got them in an
    // earlier cast.
    AlreadyAppliedOn.clear();
    PlayEffect(FlaskDroppedPS);
    timer = 0.0f;
}

void SpellController_frostfire_volcano::OnUpdate(float time) {
    (void)time;
    Pulse(timer, DamageInterval, [&] {
        PlayEffect(EffectPS);
        Globals::PlaySound(SoundOnFire);
        const float x = transform().position().x;
        const float value = ActualValue(level);
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters)) {
            if (!unit || !spelltools::InRange(*unit, x, DistanceX)) continue;
            // The buffs go on before the hit of the same tick, so a newcomer already carries them
            // when its first damage lands.
            spelltools::PlaceBuffsOnce(*unit, Buffs, level, AlreadyAppliedOn);
            spelltools::Hit(*unit, CalculationType, value);
        }
    });
}

void SpellController_frostfire_volcano::Stop() {
    SpellController::Stop();
    // Only the flare is stopped here, not the effect of the dropped flask.
    StopEffect(EffectPS);
}

void SpellController_frostfire_volcano::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
    FlaskDroppedPS = map.Remap(FlaskDroppedPS);
}
