/*
 * Runs a standing field: StartSpell places the object, plays the opening effect and resets the
 * timer, and OnUpdate hands each frame to Pulse, which runs the tick when one is due. A tick hits
 * each unit of the set within DistanceX, so it relies on the position and level that StartSpell
 * left behind.
 */
#include "Scripts_BM/Spells/SpellController_damage_over_time.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_damage_over_time::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                  engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(StartEffectPS);
    Globals::PlaySound(StartSound);
    timer = 0.0f;
}

void SpellController_damage_over_time::OnUpdate(float time) {
    (void)time;
    Pulse(timer, DamageInterval, [&] {
        PlayEffect(ContinuousPS);
        Globals::PlaySound(ContinuousSound);
        // Position and value are read inside the tick, so a field moved after the cast hits around
        // its present place.
        const float x = transform().position().x;
        const float value = ActualValue(level);
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters))
            if (unit && spelltools::InRange(*unit, x, DistanceX)) spelltools::Hit(*unit, CalculationType, value);
    });
}

void SpellController_damage_over_time::Stop() {
    SpellController::Stop();
    // The last pulse's effect is left to finish.
    if (StartEffectPS && StartEffectPS->IsPlaying()) StartEffectPS->Stop();
}

// Only the two effects go through the clone map; the sounds and the unit set are left as they are.
void SpellController_damage_over_time::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    StartEffectPS = map.Remap(StartEffectPS);
    ContinuousPS = map.Remap(ContinuousPS);
}
