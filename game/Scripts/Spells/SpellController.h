#pragma once
// A spell: a short-lived pooled object that does one thing to the units around it (hurts,
// heals, places buffs, slows the fight, throws). Started with a level, its caster (if any)
// and a start and a target position; it runs for Duration seconds of in-game time, or stops
// at once when Duration is 0 or less, and is then free for the next cast. Each kind derives
// from this class and does its own work after the base start.
//
// A copy is shared by every caster in turn: everything a cast needs (level, caster, start,
// timers, working lists) is written afresh by each start, so nothing of an earlier caster
// carries over.

#include <string>

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterControl;
namespace engine {
class AudioClip;
class ParticleEffect;
class SpriteRenderer;
}  // namespace engine

class SpellController : public engine::Component {
public:
    engine::SpriteRenderer* SpellImage = nullptr;  // shown while active; optional
    engine::AudioClip* SoundOnStart = nullptr;     // optional
    int Index = 0;                                  // the pool matches copies to templates by it
    float Duration = 0.0f;                          // in-game seconds; 0 or less: instant
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::PERCENT;
    float BaseValue = 30.0f;
    float GainPerLevel = 0.0f;

    SpellController() { SetEnabled(false); }

    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    float T() const { return t; }
    CharacterControl* FiredByCharacter() const { return firedByCharacter; }
    engine::Vec3 StartPos() const { return startPos; }

    // BaseValue + GainPerLevel x (level - 1); at least 1 for ADDON.
    float ActualValue(int _level) const;
    // The absolute value with one decimal, then "%" (PERCENT) or " pts" (ADDON).
    std::string ActualValueDesc(int _level) const;
    void Refresh(int _level) { level = _level; }

    // Once, right after the pool made the copy: the copy starts stopped.
    virtual void Initialize();
    virtual void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                            engine::Vec3 targetPos);
    virtual void OnStartSpell(int _level) { (void)_level; }
    // Every frame of an active spell with its elapsed in-game time, also in the frame it stopped.
    virtual void OnUpdate(float time) { (void)time; }
    virtual void Stop();

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    // Moves the spell to `pos`.
    void MoveTo(engine::Vec3 pos);
    // A repeating step on `timer`: once it has passed `interval` it goes back to 0 and `body`
    // runs; either way it then gains this frame's time.
    template <class Body> void Pulse(float& timer, float interval, Body body) const {
        if (timer > interval) {
            timer = 0.0f;
            body();
        }
        timer += frameDelta;
    }

    float frameDelta = 0.0f;  // this frame's in-game time, read once by Update

    bool active = false;
    int level = 0;
    float t = 0.0f;
    CharacterControl* firedByCharacter = nullptr;
    engine::Vec3 startPos{};
};

// The particle effect's stop and play where it is set.
void PlayEffect(engine::ParticleEffect* effect);
void StopEffect(engine::ParticleEffect* effect);
