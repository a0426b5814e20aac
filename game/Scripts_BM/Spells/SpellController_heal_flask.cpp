#include "Scripts_BM/Spells/SpellController_heal_flask.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_heal_flask::Initialize() { SpellController::Initialize(); }

void SpellController_heal_flask::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    HealNearbyHeroes(BaseValue, GainPerLevel);
}

void SpellController_heal_flask::HealNearbyHeroes(float baseHealPercent, float percentPerLevel) {
    (void)baseHealPercent;
    (void)percentPerLevel;
    const float value = ActualValue(level);
    bool first = true;
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (hero && spelltools::InRange(*hero, startPos.x, MaxHealingDistance)) {
            const float percent =
                spelltools::Falloff(value, spelltools::DistanceX(*hero, startPos.x), MaxHealingDistance);
            if (percent > 0.0f) spelltools::HealPercent(*hero, percent, true, first);
        }
        first = false;
    }
}

void SpellController_heal_flask::Stop() {
    SpellController::Stop();
    StopEffect(HealPS);
}

void SpellController_heal_flask::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
