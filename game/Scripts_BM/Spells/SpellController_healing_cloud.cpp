/*
 * Keeps a healing area alive between StartSpell, which places it and resets the timer, and Stop,
 * which ends its effect. Pulse picks the frames on which a tick runs, and each tick looks up the
 * set again, so units that walk in or out are gained or lost from tick to tick.
 */
#include "Scripts_BM/Spells/SpellController_healing_cloud.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_healing_cloud::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(CloudPS);
    timer = 0.0f;
}

void SpellController_healing_cloud::OnUpdate(float time) {
    (void)time;
    Pulse(timer, 0.5f, [&] {
        const float x = transform().position().x;
        const float value = ActualValue(level);
        bool first = true;
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters)) {
            if (unit && spelltools::InRange(*unit, x, MaxDistance)) spelltools::HealPercent(*unit, value, true, first);
            // Cleared even when the first unit is out of range; the others are then healed without
            // the flag.
            first = false;
        }
    });
}

void SpellController_healing_cloud::Stop() {
    SpellController::Stop();
    StopEffect(CloudPS);
}

void SpellController_healing_cloud::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    CloudPS = map.Remap(CloudPS);
}
