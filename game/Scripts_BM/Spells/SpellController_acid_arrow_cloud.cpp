/*
 * Works in two stages: StartSpell hits the units around the start position once, weaker with
 * distance, and then OnUpdate keeps placing Buffs on units inside the cloud. AlreadyAppliedOn
 * links the pulses of one cast, so that a unit staying inside isn't given the buffs again.
 */
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"

#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_acid_arrow_cloud::Initialize() {
    SpellController::Initialize();
    AlreadyAppliedOn.clear();
    AlreadyAppliedOn.reserve(10);
}

void SpellController_acid_arrow_cloud::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                  engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    const float value = ActualValue(_level);
    for (Character_BM* unit : spelltools::Members(ApplyOnCharacters)) {
        if (!unit || !spelltools::InRange(*unit, _startPos.x, MaxHitDistance)) continue;
        const float percent = spelltools::Falloff(value, spelltools::DistanceX(*unit, _startPos.x), MaxHitDistance);
        if (percent > 0.0f) spelltools::HitPercentOfFull(*unit, percent);
    }
    // Emptied per cast, so units buffed by an earlier cast can be buffed by this one.
    AlreadyAppliedOn.clear();
    PlayEffect(CloudPS);
    timer = 0.0f;
}

void SpellController_acid_arrow_cloud::OnUpdate(float time) {
    (void)time;
    Pulse(timer, 0.5f, [&] {
        const float x = transform().position().x;
        // Each pulse looks at the set and the cloud's position afresh, so a unit that walks in
        // later is still caught. DistanceX is here the cloud's own radius, separate from
        // MaxHitDistance of the first hit.
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters))
            if (unit && spelltools::InRange(*unit, x, DistanceX))
                spelltools::PlaceBuffsOnce(*unit, Buffs, level, AlreadyAppliedOn);
    });
}

void SpellController_acid_arrow_cloud::Stop() {
    SpellController::Stop();
    StopEffect(CloudPS);
}

void SpellController_acid_arrow_cloud::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    CloudPS = map.Remap(CloudPS);
}
