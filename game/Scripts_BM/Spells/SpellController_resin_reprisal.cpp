/*
 * Hits once in StartSpell and then only hands out buffs, on the ticks that Pulse runs from
 * OnUpdate. Affects filters the units in both steps, and AlreadyAppliedOn, emptied at each cast,
 * limits the buffs to one helping per unit. The repeating sound has its own countdown, separate
 * from the tick timer.
 */
#include "Scripts_BM/Spells/SpellController_resin_reprisal.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleEffect.h"

void SpellController_resin_reprisal::Initialize() {
    SpellController::Initialize();
    AlreadyAppliedOn.clear();
    AlreadyAppliedOn.reserve(10);
}

// With PlasticsOnly set, a unit without a definition counts as not plastic and is left alone.
bool SpellController_resin_reprisal::Affects(const Character_BM& unit) const {
    if (!PlasticsOnly) return true;
    const CharacterDefinition_BM* definition = unit.ActualDefinition();
    return definition && definition->IsPlastic();
}

void SpellController_resin_reprisal::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    AlreadyAppliedOn.clear();
    PlayEffect(CloudPS);
    soundTimer = 0.0f;
    spellSoundDuration = 0.0f;
    // The countdown starts at a full clip length, so OnUpdate doesn't play the clip until that
    // time has passed.
    if (SpellSound) soundTimer = spellSoundDuration = SpellSound->length;
    const float value = ActualValue(_level);
    for (Character_BM* unit : spelltools::Members(ApplyOnCharacters))
        if (unit && Affects(*unit) && spelltools::InRange(*unit, _startPos.x, DistanceX))
            spelltools::HitPercentOfCurrent(*unit, value);
    timer = 0.0f;
}

void SpellController_resin_reprisal::OnUpdate(float time) {
    (void)time;
    Pulse(timer, Interval, [&] {
        const float x = transform().position().x;
        // A unit that walks in after the cast gets the buffs but never the opening hit.
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters))
            if (unit && Affects(*unit) && spelltools::InRange(*unit, x, DistanceX))
                spelltools::PlaceBuffsOnce(*unit, Buffs, level, AlreadyAppliedOn);
    });
    // The test is strict and comes before the subtraction: with a 2 second clip and frames of 0.5
    // the timer is 0 after four updates and -0.5 after five, and the sixth plays the clip.
    if (SpellSound && soundTimer < 0.0f) {
        soundTimer = spellSoundDuration;
        Globals::PlaySound(SpellSound);
    }
    soundTimer -= frameDelta;
}

void SpellController_resin_reprisal::Stop() {
    SpellController::Stop();
    StopEffect(CloudPS);
}

void SpellController_resin_reprisal::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    CloudPS = map.Remap(CloudPS);
}
