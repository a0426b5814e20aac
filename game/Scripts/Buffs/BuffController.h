#pragma once
// A timed effect on one unit: it changes one stat (through the unit's bonus evaluation),
// shows its effects while it runs and ends by itself on the in-game clock. Defined once as
// a template and copied onto each unit that receives it; a unit holds one copy per Index.

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class Character_BM;
class ProjectileControllersPool;
namespace engine {
class ParticleEffect;
class SpriteRenderer;
}  // namespace engine

class BuffController : public engine::Component {
public:
    int Index = 0;  // a unit holds one copy per Index
    BUFF_STAT_TYPES ImpactedStat = BUFF_STAT_TYPES::NONE;
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::ADDON;
    engine::ParticleEffect* EffectPS = nullptr;   // shown while the buff runs; optional
    engine::Component* EffectAnimation = nullptr;  // runs (enabled) while the buff runs; optional
    engine::SpriteRenderer* EffectSprite = nullptr;  // shown while the buff runs; optional
    bool StopBuffOnHit = false;
    float BasePercentValue = 30.0f;
    float PercentGainPerLevel = 0.0f;
    float DefaultDuration = 4.0f;  // seconds
    float DurationGainPerLevel = 0.1f;
    ProjectileControllersPool* AlternativeProjectile = nullptr;  // replaces the unit's projectiles; optional
    bool IsDebuff = false;  // can be evaded and purged

    BuffController() { SetEnabled(false); }

    bool Active() const { return active; }
    int Level() const { return level; }
    float T() const { return t; }
    float Duration() const { return duration; }
    ::Character_BM* Carrier() const { return character; }

    // Binds the buff to its carrier, inactive.
    virtual void Initialize(::Character_BM* _character);
    // BasePercentValue + PercentGainPerLevel x (level - 1).
    float ActualValueDefault(int _level) const;
    // PERCENT: DefaultDuration grown by the level gain in percent, never below 0;
    // otherwise DefaultDuration plus the gain in seconds, never below 1 s.
    float ActualDuration(int _level) const;
    // Starts the buff at `_level`; `onFinish` runs when it ends by time.
    virtual void StartBuff(int _level, GeneralCallback onFinish);
    virtual void OnStartBuff(int _level) { (void)_level; }
    virtual void OnUpdate(float time) { (void)time; }
    // Ends the buff; the finish callback runs only with `callBack`.
    virtual void Stop(bool callBack);
    void Refresh(int _level) { level = _level; }

    // The per-frame step on the in-game clock (on only while the buff runs).
    void Update() override;
    // A copy shows its own effects, not the template's.
    void OnCloned(const engine::CloneMap& map) override;

protected:
    bool active = false;
    int level = 1;
    float t = 0.0f;
    float duration = 0.0f;
    ::Character_BM* character = nullptr;
    GeneralCallback OnFinish;
};
