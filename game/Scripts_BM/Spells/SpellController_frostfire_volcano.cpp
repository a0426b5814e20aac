#include "Scripts_BM/Spells/SpellController_frostfire_volcano.h"

#include <algorithm>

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
    AlreadyAppliedOn.clear();
    PlayEffect(FlaskDroppedPS);
    timer = 0.0f;
}

void SpellController_frostfire_volcano::OnUpdate(float time) {
    (void)time;
    if (timer > DamageInterval) {
        timer = 0.0f;
        PlayEffect(EffectPS);
        PlaySpellSound(SoundOnFire);
        const float x = transform().position().x;
        const float value = ActualValue(level);
        for (Character_BM* unit : spelltools::Members(ApplyOnCharacters)) {
            if (!unit || !spelltools::InRange(*unit, x, DistanceX)) continue;
            if (std::find(AlreadyAppliedOn.begin(), AlreadyAppliedOn.end(), unit) == AlreadyAppliedOn.end()) {
                spelltools::PlaceBuffs(*unit, Buffs, level);
                AlreadyAppliedOn.push_back(unit);
            }
            if (CalculationType == BUFF_CALCULATION_TYPE::ADDON)
                spelltools::HitPoints(*unit, value);
            else
                spelltools::HitPercentOfCurrent(*unit, value);
        }
    }
    timer += InGameDeltaTime();
}

void SpellController_frostfire_volcano::Stop() {
    SpellController::Stop();
    StopEffect(EffectPS);
}

void SpellController_frostfire_volcano::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
    FlaskDroppedPS = map.Remap(FlaskDroppedPS);
}
