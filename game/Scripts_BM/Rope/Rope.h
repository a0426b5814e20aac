#pragma once
// The airship's rope and hook. The hook flies a ballistic arc on the engine physics towards
// an aimed point; rope segments follow it one a frame, each hinged to the one before (the
// first to the hook), until the rope has its full length or the hook comes down to the
// ground line. A unit touched by the hook, or standing by where it ends, is caught; then the
// rope is wound back segment by segment on in-game time, the caught picture fades, the reward
// is credited once and aiming is offered again.

#include <functional>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener.h"

#include "Scripts_BM/Rope/RopeDefinition.h"

namespace engine {
class Body;
class CircleShape;
class HingeJoint;
class Shape;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Character_BM;
class ObjectFader;
class RopeHook;
class RopeScript;
class RopeSegment;

// A segment's wind-back is over: the segment and what its hinge held (one of them is none).
using OnRopeSegmentReset = std::function<void(RopeSegment* connectedSegment, RopeHook* connectedHook)>;

class RopeHookCollider : public engine::Component, public engine::ContactListener {
public:
    engine::CircleShape* HookCollider = nullptr;  // a trigger, on only while the hook may catch

    void Initialize(RopeScript* rope);
    void StartCheckForEnemy();
    // Off after `delay` seconds of engine time (at once for 0).
    void StopCheckForEnemy(float delay);
    bool Checking() const;
    void OnTriggerEnter(engine::Shape& mine, engine::Shape& other) override;

private:
    engine::Routine StopLater(float delay);
    RopeScript* rope_ = nullptr;
    int stopTicket_ = 0;  // a later start or stop cancels a pending delayed stop
};

class RopeHook : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    engine::Body* Rigidbody = nullptr;
    engine::SpriteRenderer* CaughtSpriteRenderer = nullptr;
    ObjectFader* CaughtSpriteFader = nullptr;
    RopeHookCollider* HookCollider = nullptr;
    engine::Vec2 AnchorPoint{-0.5f, 0.0f};  // where the first segment is hinged
    engine::Vec3 firedInDirection{};
    engine::Vec3 direction{};
    float speed = 0.0f;

    engine::Vec3 FiredInDirection() const { return firedInDirection; }
    // Launched from the start towards the target on the lower arc; a target out of reach
    // leaves it unlaunched (zero direction).
    void Throw(engine::Vec3 startPos, engine::Vec3 targetPos, float speed, const engine::Sprite* hookSpriteThrowing);
    // Static at the rope's origin, unturned, not catching, pictures off.
    void ResetHook();
    void ShowCatch(const Character_BM* character, const engine::Sprite* hookSpriteResetting);
    void Show();
    void Hide();
    void StopCheckForEnemy(float delay);
    void StartCheckForEnemy();
    // The hook's flight is over: it stops catching after `delay` seconds. No caller; a throw
    // ends through the rope instead.
    void FinishMotion(float delay);
};

class RopeSegmentReset : public engine::Component {
public:
    RopeSegmentReset() { SetEnabled(false); }
    float Duration = 0.5f;  // seconds of in-game time
    GeneralCallback callback;
    RopeSegment* segmentScript = nullptr;
    float t = 0.0f;
    engine::Vec3 startPos{};
    engine::Vec3 targetPos{};

    // Slides the segment to the local position `targetPos`, then calls back.
    void Go(engine::Vec3 targetPos, GeneralCallback callback);
    void Stop() { SetEnabled(false); }
    void Update() override;
};

class RopeSegment : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    engine::Body* Rigidbody = nullptr;
    engine::HingeJoint* HingeJoint = nullptr;
    RopeSegmentReset* ResetScript = nullptr;
    bool available = true;
    RopeSegment* attachedToSegment = nullptr;
    RopeHook* attachedToHook = nullptr;
    const RopeSegmentDefinition* ropeSegmentDefinition = nullptr;
    std::vector<RopeSegment*>* pool = nullptr;
    OnRopeSegmentReset resetFinishCallback;
    RopeScript* ropeScript = nullptr;

    bool Available() const { return available; }
    RopeSegment* AttachedToSegment() const { return attachedToSegment; }
    RopeHook* AttachedToHook() const { return attachedToHook; }

    void Initialize(std::vector<RopeSegment*>* pool, RopeScript* rope);
    void Activate(const RopeSegmentDefinition* definition, bool setPhysicsState);
    // Hinged to the segment, else to the hook; with neither the hinge lets go.
    void AttachTo(RopeSegment* segment, RopeHook* hook);
    void ResetSegment(bool immediately, OnRopeSegmentReset callback);
    void ResetSegmentFinished();
    void ReturnToPool();
    void OnCloned(const engine::CloneMap& map) override;
};

class RopeScript : public engine::Component {
public:
    RopeSegment* Base = nullptr;  // shown at the origin end when the rope has its full length
    RopeHook* Hook = nullptr;
    float StopPositionY = 0.75f;  // the ground line of the throw
    engine::GameObject* RopeSegmentTemplate = nullptr;
    int InitPoolSize = 3;

    bool ready = true;
    const RopeDefinition* actualRopeDefinition = nullptr;
    bool catchplasticOnly = false;
    std::vector<RopeSegment*> segmentsPool;
    RopeSegment* lastRopeSegment = nullptr;
    int segmentDefinitionIndex = 0;
    int segmentsGenerated = 0;
    int finishedState = 0;  // 0 running, 1 full length, 2 the hook reached the ground line
    int segmentIndex = 0;
    int segmentsReset = 0;
    float segmentLengthSqr = 1.0f;
    float distanceTravelled = 0.0f;
    engine::Vec3 startPos{};
    ProcessedIndexedItem caughtProcessedItem{nullptr, 0};
    bool fadeStarted = false;

    bool Ready() const { return ready; }
    bool CatchplasticOnly() const { return catchplasticOnly; }

    void Initialize();
    void MainMenuInit() {}
    void RefreshForNewGame(const RopeDefinition* definition, engine::Transform* parent, engine::Vec3 localPosition,
                           bool catchplasticOnly);
    void Throw(engine::Vec3 startPos, engine::Vec3 targetPos);
    void HookHit(Character_BM* hitEnemy);
    void CatchPlastic(Character_BM* hitEnemy, engine::Vec3 catcherPosition);
    void Finish(int finishedState);
    void SegmentResetFinished(RopeSegment* connectedSegment, RopeHook* connectedHook);
    // Everything back at once, nothing credited, ready again.
    void ResetRopeImmeditely();
    RopeSegment* GetSegment();
    RopeSegment* CreateNewSegment();
    void SetMassDefault();
    void SetMassThrowing();
    void SetMassReset();
    int SegmentsOut() const;

    void Update() override;

private:
    void SetMasses(float segmentMass, float hookMass);
    bool RewardHeld() const { return caughtProcessedItem.IndexedItem && caughtProcessedItem.Quantity > 0; }
    bool RecordEmpty() const { return !caughtProcessedItem.IndexedItem && caughtProcessedItem.Quantity == 0; }
};
