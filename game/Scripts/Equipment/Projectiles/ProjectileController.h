#pragma once
// One pooled projectile: fired with a start, a target, the damage it carries and the unit
// that fired it, it hands the flight to its motion, arms its striker so that trigger contacts
// do damage, runs its end steps (a last strike window, a finish effect) when the motion ends
// and returns itself to its pool. Callers take one from a ProjectileControllersPool and Fire.
//
// One shot returns to the pool once and calls back at most once: switching the projectile
// off (the pool does it on every return, ClearPool included) cancels its end steps.

#include <cstdint>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "Scripts/SharedAssets/Events/Vector3Vector3Event.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class CharacterControl;
class ProjectileMotion;
class ProjectileControllersPool;
class SpellController;
class Striker;
namespace engine {
class AudioClip;
class ParticleEffect;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class ProjectileController : public engine::Component {
public:
    // Set on the template.
    engine::SpriteRenderer* SpriteRenderer = nullptr;  // optional
    ProjectileMotion* MotionScript = nullptr;
    ::Striker* Striker = nullptr;                      // optional
    const engine::Sprite* Icon = nullptr;              // the airship's aiming button
    SpellController* SpellOnFinish = nullptr;          // optional
    bool StrikeOnFinish = false;  // the striker is live only for a short window at the end
    bool HideOnMoveFinish = true;
    bool ResetRotationOnFinish = false;
    engine::ParticleEffect* EffectMotion = nullptr;    // trail, optional
    engine::ParticleEffect* EffectOnFinish = nullptr;  // optional
    engine::AudioClip* SoundOnFinish = nullptr;        // optional
    ResponseList<>* BeforeFiringProjectile = nullptr;  // optional
    Vector3Vector3ResponseList* OnProjectileFinish = nullptr;  // optional

    // The current shot.
    engine::Vec3 startPos;
    engine::Vec3 targetPos;
    ProjectileControllersPool* ProjectilesPool = nullptr;
    GeneralCallback Callback;
    int BuffsSpellLevel = 0;
    CharacterControl* FiredByCharacter = nullptr;  // none for the airship
    bool endStepRunning = false;

    // The strike window at the end, in seconds of real time.
    static constexpr double StrikeWindowSeconds = 0.1;

    engine::Vec3 StartPos() const { return startPos; }
    void SetStartPos(engine::Vec3 value) { startPos = value; }
    engine::Vec3 TargetPos() const { return targetPos; }
    void SetTargetPos(engine::Vec3 value) { targetPos = value; }

    // Starts a flight. Without a motion nothing flies: the shot ends at once.
    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints,
              float damagePercent, int buffsSpellLevel, ProjectileControllersPool* projectilesPool,
              GeneralCallback callback);
    // The motion's activation callback: shows the picture and plays the trail.
    void Activate();
    // Switched off (by the pool on creation and on return): motion stopped, picture hidden,
    // striker OFF, effects stopped, end steps cancelled.
    void Deactivate();
    // The motion's completion callback: starts the end steps, or returns at once.
    virtual void Finish();
    // Returns the projectile and reports the end of the shot.
    void FinishFinish();

    // The two timed end steps.
    engine::Routine StrikeFinishStep();
    engine::Routine PlayEffectAndFinish(engine::ParticleEffect* effect);

    // Whether a shot is under way (fired and not yet returned or switched off).
    bool InFlightOrEnding() const { return shotLive; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    void EndStepEnded();
    // One template's shots are shared by both sides: a shot meets what its firer's own
    // striker meets, and without such a firer what the template was built to meet.
    void TakeFirersSide(CharacterControl* firedByCharacter);
    int endStepsRunning = 0;
    bool shotLive = false;
    bool ownSideKept = false;
    int ownLayer = 0;
    std::uint32_t ownLayerMask = 0;
};
