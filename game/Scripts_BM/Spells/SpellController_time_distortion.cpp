#include "Scripts_BM/Spells/SpellController_time_distortion.h"

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_time_distortion::SetPace(CharactersRuntimeSet_BM* players, float coef) {
    // The spell's own hold on the clock: a pause or a tutorial stop held meanwhile stays.
    if (Globals::InGameTime) {
        if (coef < 1.0f)
            Globals::InGameTime->Hold(CustomTime::HoldTimeDistortion, coef);
        else
            Globals::InGameTime->Release(CustomTime::HoldTimeDistortion);
    }
    for (Character_BM* hero : spelltools::Members(players))
        if (hero && hero->CharacterAnimation) hero->CharacterAnimation->SetSpeed(coef);
}

int SpellController_time_distortion::Running() {
    std::erase_if(running, [](const auto& ref) { return !ref.Get(); });
    return static_cast<int>(running.size());
}

void SpellController_time_distortion::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                 engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    PlayEffect(EffectPS);
    // An instant copy has already stopped: nothing would ever give the pace back.
    if (!active) return;
    distorting = true;
    running.emplace_back(this);
    SetPace(ActivePlayers, SlowCoef);
}

void SpellController_time_distortion::Stop() {
    SpellController::Stop();
    StopEffect(EffectPS);
    if (!distorting) return;
    distorting = false;
    std::erase_if(running, [this](const auto& ref) { return ref.Get() == this; });
    if (Running() == 0) SetPace(ActivePlayers, 1.0f);
}

void SpellController_time_distortion::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
    // A copy begins holding nothing, whatever its template did.
    distorting = false;
}
