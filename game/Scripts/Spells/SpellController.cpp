#include "Scripts/Spells/SpellController.h"

#include <algorithm>
#include <cmath>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

float SpellController::ActualValue(int _level) const {
    const float bonus = GainPerLevel * static_cast<float>(_level - 1);
    if (CalculationType == BUFF_CALCULATION_TYPE::PERCENT) return BaseValue + bonus;
    return Helpers::GetTotalStatValue(BaseValue, bonus, 0.0f, 1.0f);
}

std::string SpellController::ActualValueDesc(int _level) const {
    const std::string number = Helpers::NumberToString(std::fabs(ActualValue(_level)), 1);
    return number + (CalculationType == BUFF_CALCULATION_TYPE::PERCENT ? "%" : " pts");
}

void SpellController::Initialize() { Stop(); }

void SpellController::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos,
                                 engine::Vec3 targetPos) {
    (void)targetPos;
    level = _level;
    firedByCharacter = _firedByCharacter;
    startPos = _startPos;
    t = 0.0f;
    OnStartSpell(_level);
    PlaySpellSound(SoundOnStart);
    if (SpellImage) SpellImage->SetEnabled(true);
    active = true;
    if (Duration > 0.0f) {
        SetEnabled(true);
    } else {
        Stop();
    }
}

void SpellController::Stop() {
    active = false;
    SetEnabled(false);
    if (SpellImage) SpellImage->SetEnabled(false);
}

void SpellController::Update() {
    t += InGameDeltaTime();
    if (t > Duration) Stop();
    OnUpdate(t);
}

void SpellController::OnCloned(const engine::CloneMap& map) {
    SpellImage = map.Remap(SpellImage);
}

float SpellController::InGameDeltaTime() {
    return Globals::InGameTime ? Globals::InGameTime->DeltaTime() : engine::FrameClock::Instance().DeltaTime();
}

void SpellController::MoveTo(engine::Vec3 pos) { transform().SetPosition(pos); }

void PlayEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void StopEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Stop();
}

void PlaySpellSound(engine::AudioClip* clip) {
    if (clip && Globals::Config_events && Globals::Config_events->PlaySoundEvent)
        Globals::Config_events->PlaySoundEvent->Raise(clip);
}
