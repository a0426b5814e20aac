/*
 * Runs the life of a cast: StartSpell stores the cast's data and calls the kind's hook, Update
 * advances the in-game clock and calls the per-frame hook, and Stop ends the cast. The active
 * flag, the component's enabled state and the optional image are switched together.
 */
#include "Scripts/Spells/SpellController.h"

#include <algorithm>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

float SpellController::ActualValue(int _level) const {
    return ValueAtLevel(CalculationType, BaseValue, GainPerLevel, _level);
}

std::string SpellController::ActualValueDesc(int _level) const {
    return ValueAtLevelDesc(CalculationType, BaseValue, GainPerLevel, _level);
}

void SpellController::Initialize() { Stop(); }

void SpellController::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos,
                                 engine::Vec3 targetPos) {
    (void)targetPos;
    level = _level;
    firedByCharacter = _firedByCharacter;
    startPos = _startPos;
    t = 0.0f;
    // The hook runs when level, caster, start position and timer are already fresh, but before the
    // spell is marked active.
    OnStartSpell(_level);
    Globals::PlaySound(SoundOnStart);
    if (SpellImage) SpellImage->SetEnabled(true);
    active = true;
    if (Duration > 0.0f) {
        SetEnabled(true);
    } else {
        // An instant spell is active only within this call, so it gets no Update of its own.
        Stop();
    }
}

void SpellController::Stop() {
    active = false;
    SetEnabled(false);
    if (SpellImage) SpellImage->SetEnabled(false);
}

void SpellController::Update() {
    frameDelta = InGameDeltaTime();
    t += frameDelta;
    // The comparison is strict: a spell of 2 seconds is still active at exactly 2. OnUpdate
    // follows the stop, so a kind can tell its last frame by Active() being false.
    if (t > Duration) Stop();
    OnUpdate(t);
}

void SpellController::OnCloned(const engine::CloneMap& map) {
    // The copy must switch its own sprite, not the template's.
    SpellImage = map.Remap(SpellImage);
}

void SpellController::MoveTo(engine::Vec3 pos) { transform().SetPosition(pos); }

void PlayEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void StopEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Stop();
}


