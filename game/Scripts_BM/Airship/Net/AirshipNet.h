#pragma once
// The airship's other catching tools. The net is the spell an aimed airship projectile starts
// where it lands: it catches one unit near that point and carries its picture up to the
// airship (CaughtUnitTransporter), paying for a plastic monster; a miss may hurt the units
// around the point. Collecting plastic releases one fixed item for the airship's collectors,
// carried by a pooled net. Dropping explosives lets one bomb fall from the airship.

#include <vector>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "Scripts/SharedAssets/Events/Vector3Vector3Event.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleEffect;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class CaughtCharactersPool;
class Character_BM;
class CharactersRuntimeSet_BM;
class IndexedItem;
class ProjectileController;
class ProjectileControllersPool;
class SpritesAnimator;

// Carries the net and the caught unit's picture from where it was caught up to a node (the
// airship's ability origin): a short rise, then an accelerating flight that fades at its end.
// The flight runs on plain frame time, so it goes on through a pause.
class CaughtUnitTransporter : public engine::Component {
public:
    static inline CaughtUnitTransporter* instance = nullptr;

    engine::SpriteRenderer* NetImage = nullptr;
    engine::SpriteRenderer* CatchImage = nullptr;
    engine::AnimationCurve Acceleration = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve Fading = engine::AnimationCurve::Linear(0.8f, 1, 1, 0);
    float Duration = 2.0f;             // seconds of the flight
    float Delay = 0.65f;               // in-game seconds of the rise
    float InitialRaiseSpeed = 0.01f;   // units a frame during the rise
    GeneralCallback callback;
    float t = 0, delayT = 0, accelerationCoef = 0, alpha = 1;
    engine::Vec3 originalPos{}, pos{};
    engine::Transform* targeTransform = nullptr;
    engine::Vec3 targetOffset{};  // added to the node's position

    CaughtUnitTransporter() { SetEnabled(false); }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Go(const engine::Sprite* netSprite, const engine::Sprite* catchSprite, engine::Vec3 startPos,
            engine::Transform* target, engine::Vec3 offset, GeneralCallback callback);
    bool Carrying() const { return IsActiveAndEnabled(); }
    void SetVisibility(bool state);
    void Setposition();
    void SetAlpha();
    void Finish();
    void Update() override;

    static void ResetStatics() { instance = nullptr; }
};

// Plays the net's frames for as long as the net projectile flies, and hides them at its end.
class NetAnimator : public engine::Component {
public:
    ProjectileController* NetProjectile = nullptr;
    ::SpritesAnimator* SpritesAnimator = nullptr;

    void AnimateNet();
    void OnprojectileFinish(engine::Vec3 startPos, engine::Vec3 targetPos);
    // Hooks AnimateNet to the projectile's firing and OnprojectileFinish to its end, with
    // lists of its own (again on every copy a pool makes).
    void Bind(ProjectileController* projectile);
    void OnCloned(const engine::CloneMap& map) override;

private:
    ResponseList<> beforeFiring_;
    Vector3Vector3ResponseList onFinish_;
};

class SpellController_CastNet : public SpellController {
public:
    bool HitOnMiss = false;
    CharactersRuntimeSet_BM* HitCharacters = nullptr;  // hurt on a miss
    float MaxHitDistance = 3.0f;                       // reach of that hurt, in x
    engine::ParticleEffect* TargetCaughtPS = nullptr;
    engine::ParticleEffect* TargetMissedPS = nullptr;
    ::CaughtUnitTransporter* CaughtUnitTransporter = nullptr;
    const engine::Sprite* NetSprite = nullptr;
    engine::ParticleEffect* TransportingPS = nullptr;
    ProcessedIndexedItem caughtProcessedItem{nullptr, 0};

    SpellController_CastNet() { BaseValue = 30.0f; }
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void CatchPlastic(Character_BM* hitEnemy, engine::Vec3 catcherPosition);
    void HitEnemiesByDistance();
    void TransportFinished();
};

class SpellController_collect_plastic : public SpellController {
public:
    engine::SpriteRenderer* NetSpriteRenderer = nullptr;
    ::NetAnimator* NetAnimator = nullptr;  // not used
    ::CaughtCharactersPool* CaughtCharactersPool = nullptr;
    IndexedItem* TESTITEM = nullptr;     // the item it releases
    ProcessedIndexedItem droppedItem{nullptr, 0};

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
};

class AIRSHIP_drop_explosive : public AbilityController_BM {
public:
    ProjectileControllersPool* ExplosivesPool01 = nullptr;
    float DamagePercent = 30.0f;

    // Only from an airship: one bomb from its ability origin towards the point one unit to
    // its right, whatever the level.
    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
};
