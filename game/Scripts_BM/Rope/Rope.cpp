/*
 * Throws a hook on a rope of pooled, hinged segments and winds it back with whatever it caught.
 * RopeScript::Throw launches the hook, Update adds segments behind it, and Finish starts the
 * return, in which the end of one segment's way back sets off the next until the hook is reached.
 * The first segment hangs on the hook and every later one on the segment before it, so the return
 * runs from lastRopeSegment outwards. Initialize and RefreshForNewGame must come before a throw,
 * and the ready flag refuses another one until the rope is back.
 */
#include "Scripts_BM/Rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/Tools/MechanicsTools.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/SpriteRenderer.h"

namespace {

float DistanceSqr(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The unit whose hit box `shape` is: the damage target on its object or above it.
Character_BM* UnitOf(const engine::Shape& shape) {
    // The nearest target on the way up decides, even if it belongs to no unit; the search does not
    // go on past it.
    for (engine::Transform* t = &shape.transform(); t; t = t->parent())
        if (auto* target = t->gameObject().GetComponent<Target_BM>()) return target->AttachedtoCharacter();
    return nullptr;
}

}  // namespace

// --- hook collider ---------------------------------------------------------------------

void RopeHookCollider::Initialize(RopeScript* rope) {
    rope_ = rope;
    StopCheckForEnemy(0.0f);
}

void RopeHookCollider::StartCheckForEnemy() {
    // A new ticket cancels a delayed stop that is still waiting. If StopLater holds ticket 4 and
    // this raises the number to 5, the routine wakes, finds that they differ and leaves the
    // collider on.
    ++stopTicket_;
    if (HookCollider) HookCollider->SetEnabled(true);
}

void RopeHookCollider::StopCheckForEnemy(float delay) {
    ++stopTicket_;
    if (delay <= 0.0f || !IsActiveAndEnabled()) {
        if (HookCollider) HookCollider->SetEnabled(false);
        return;
    }
    StartRoutine(StopLater(delay));
}

bool RopeHookCollider::Checking() const { return HookCollider && HookCollider->enabled(); }

engine::Routine RopeHookCollider::StopLater(float delay) {
    const int ticket = stopTicket_;
    co_await engine::WaitRealSeconds(delay);
    if (ticket == stopTicket_ && HookCollider) HookCollider->SetEnabled(false);
}

void RopeHookCollider::OnTriggerEnter(engine::Shape& mine, engine::Shape& other) {
    if (&mine != HookCollider || !Checking()) return;
    Character_BM* unit = UnitOf(other);
    if (!unit) return;
    // Checking stops before the hit is passed on, so further contacts of the same throw are
    // ignored.
    StopCheckForEnemy(0.0f);
    // The manager hears of the hit when this is its current rope; a different rope handles the hit
    // itself.
    if (RopeManager::instance && RopeManager::instance->RopeScript == rope_)
        RopeManager::instance->HookHit(unit);
    else if (rope_)
        rope_->HookHit(unit);
}

// --- hook ------------------------------------------------------------------------------

void RopeHook::Throw(engine::Vec3 startPos, engine::Vec3 targetPos, float _speed,
                     const engine::Sprite* hookSpriteThrowing) {
    speed = _speed;
    if (SpriteRenderer) SpriteRenderer->sprite = hookSpriteThrowing;
    const std::optional<float> angle = MechanicsTools::CalculateAngle(startPos, targetPos, true, speed);
    if (!angle) {
        // The zero direction is the signal for failure: RopeScript::Throw compares against it and
        // ends the throw.
        firedInDirection = {};
        StopCheckForEnemy(0.0f);
        return;
    }
    // At 45 degrees a is about 0.785, and the direction is (0.707, 0.707) to the right or (-0.707,
    // 0.707) to the left.
    const float a = *angle * 0.017453292f;
    // Left turned by -a, or right turned by +a: both point upwards for a positive angle.
    direction = startPos.x > targetPos.x ? engine::Vec3{-std::cos(a), std::sin(a), 0.0f}
                                         : engine::Vec3{std::cos(a), std::sin(a), 0.0f};
    transform().SetPosition(startPos);
    MechanicsTools::SetPhysics(Rigidbody, true);
    if (Rigidbody) Rigidbody->velocity = {direction.x * speed, direction.y * speed};
    MechanicsTools::RotateTransform2D(transform(), direction);
    firedInDirection = direction;
    Show();
}

void RopeHook::ResetHook() {
    MechanicsTools::SetPhysics(Rigidbody, false);
    if (Rigidbody) Rigidbody->velocity = {};
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform().SetLocalRotation(0.0f);
    StopCheckForEnemy(0.0f);
    Hide();
}

void RopeHook::ShowCatch(const Character_BM* character, const engine::Sprite* hookSpriteResetting) {
    if (CaughtSpriteFader) {
        // An earlier catch may have been faded out, so the fade is stopped and the opacity
        // restored before the new picture shows.
        CaughtSpriteFader->Stop();
        CaughtSpriteFader->SetAlpha(1.0f);
    }
    const engine::Sprite* body = nullptr;
    // The picture is the first entry of the unit's body set. Without a definition, a set of the
    // right type or an entry, the sprite stays null.
    if (character && character->ActualDefinition())
        if (const auto* set = dynamic_cast<const BodySet_BM*>(character->ActualDefinition()->BodySet))
            if (!set->body.empty()) body = set->body.front();
    if (CaughtSpriteRenderer) {
        CaughtSpriteRenderer->sprite = body;
        CaughtSpriteRenderer->visible = true;
        CaughtSpriteRenderer->color.a = 1.0f;
    }
    if (SpriteRenderer) SpriteRenderer->sprite = hookSpriteResetting;
}

void RopeHook::Show() {
    if (SpriteRenderer) SpriteRenderer->visible = true;
}

void RopeHook::Hide() {
    if (SpriteRenderer) SpriteRenderer->visible = false;
    if (CaughtSpriteFader) CaughtSpriteFader->Stop();
    if (CaughtSpriteRenderer) CaughtSpriteRenderer->visible = false;
}

void RopeHook::StopCheckForEnemy(float delay) {
    if (HookCollider) HookCollider->StopCheckForEnemy(delay);
}

void RopeHook::StartCheckForEnemy() {
    if (HookCollider) HookCollider->StartCheckForEnemy();
}

void RopeHook::FinishMotion(float delay) { StopCheckForEnemy(delay); }

// --- segment wind-back -----------------------------------------------------------------

void RopeSegmentReset::Go(engine::Vec3 _targetPos, GeneralCallback _callback) {
    callback = std::move(_callback);
    targetPos = _targetPos;
    startPos = transform().localPosition();
    t = 0.0f;
    SetEnabled(true);
}

void RopeSegmentReset::Update() {
    // The position is set before t advances, so the last frame can stop short: drawn at 0.9, then
    // stepped to 1.1, the segment ends at nine tenths of the way.
    // RopeSegment::ResetSegmentFinished then puts it exactly at zero.
    const float k = std::clamp(t, 0.0f, 1.0f);
    transform().SetLocalPosition(startPos + (targetPos - startPos) * k);
    t += InGameDeltaTime() / (Duration > 0.0f ? Duration : 1e-6f);
    if (t > 1.0f) {
        SetEnabled(false);
        // Moved out before the call, so a callback that starts this part again does not have its
        // new callback wiped.
        GeneralCallback done = std::move(callback);
        callback = nullptr;
        if (done) done();
    }
}

// --- segment ---------------------------------------------------------------------------

void RopeSegment::Initialize(std::vector<RopeSegment*>* _pool, RopeScript* rope) {
    pool = _pool;
    ropeScript = rope;
    if (ResetScript) ResetScript->segmentScript = this;
    ResetSegment(true, nullptr);
}

void RopeSegment::Activate(const RopeSegmentDefinition* definition, bool setPhysicsState) {
    // Must be set before AttachTo, which takes the hinge anchor from the definition.
    ropeSegmentDefinition = definition;
    if (SpriteRenderer) {
        SpriteRenderer->sprite = definition ? definition->RopeSegmentSprite : nullptr;
        if (definition) SpriteRenderer->sortingOrder = definition->SpriteSortingOrder;
        SpriteRenderer->visible = true;
    }
    available = false;
    MechanicsTools::SetPhysics(Rigidbody, setPhysicsState);
}

void RopeSegment::AttachTo(RopeSegment* segment, RopeHook* hook) {
    attachedToSegment = segment;
    attachedToHook = hook;
    if (!HingeJoint) return;
    if (!segment && !hook) {
        HingeJoint->connectedBody = nullptr;
        HingeJoint->SetEnabled(false);
        return;
    }
    // This segment's end point is pinned to the neighbour's start point. With the fallback
    // offsets, 0.5 and -0.5, a straight rope puts segment origins one unit apart. If both
    // neighbours are given, the segment wins over the hook.
    HingeJoint->anchor = ropeSegmentDefinition ? ropeSegmentDefinition->EndPointOffset : engine::Vec2{0.5f, 0.0f};
    if (segment) {
        HingeJoint->connectedBody = segment->Rigidbody;
        HingeJoint->connectedAnchor =
            segment->ropeSegmentDefinition ? segment->ropeSegmentDefinition->StartPointOffset : engine::Vec2{-0.5f, 0.0f};
    } else {
        HingeJoint->connectedBody = hook->Rigidbody;
        HingeJoint->connectedAnchor = hook->AnchorPoint;
    }
    HingeJoint->SetEnabled(true);
}

void RopeSegment::ResetSegment(bool immediately, OnRopeSegmentReset callback) {
    MechanicsTools::SetPhysics(Rigidbody, false);
    if (Rigidbody) Rigidbody->velocity = {};
    if (immediately || !ResetScript) {
        // An immediate reset drops the callback, so it does not set off the chain of
        // SegmentResetFinished; ResetRopeImmeditely goes through the segments itself.
        resetFinishCallback = nullptr;
        if (ResetScript) ResetScript->Stop();
        ResetSegmentFinished();
        return;
    }
    resetFinishCallback = std::move(callback);
    ResetScript->Go({0.0f, 0.0f, 0.0f}, [this] { ResetSegmentFinished(); });
}

void RopeSegment::ResetSegmentFinished() {
    transform().SetLocalRotation(0.0f);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    OnRopeSegmentReset done = std::move(resetFinishCallback);
    resetFinishCallback = nullptr;
    // The neighbours are read before ReturnToPool, because that detaches the segment and clears
    // both pointers the chain needs to go on.
    RopeSegment* segment = attachedToSegment;
    RopeHook* hook = attachedToHook;
    ReturnToPool();
    if (done) done(segment, hook);
}

void RopeSegment::ReturnToPool() {
    if (SpriteRenderer) SpriteRenderer->visible = false;
    MechanicsTools::SetPhysics(Rigidbody, false);
    AttachTo(nullptr, nullptr);
    available = true;
}

void RopeSegment::OnCloned(const engine::CloneMap& map) {
    SpriteRenderer = map.Remap(SpriteRenderer);
    Rigidbody = map.Remap(Rigidbody);
    HingeJoint = map.Remap(HingeJoint);
    ResetScript = map.Remap(ResetScript);
}

// --- rope ------------------------------------------------------------------------------

void RopeScript::Initialize() {
    SetEnabled(false);
    segmentsPool.clear();
    for (int i = 0; i < InitPoolSize; ++i) CreateNewSegment();
    if (Hook && Hook->HookCollider) Hook->HookCollider->Initialize(this);
    if (Hook) Hook->ResetHook();
    if (Base) {
        // The base is not put in the pool, so GetSegment cannot hand it out, and masses and resets
        // have to treat it separately.
        Base->Initialize(nullptr, this);
    }
    ready = true;
}

RopeSegment* RopeScript::CreateNewSegment() {
    if (!RopeSegmentTemplate) return nullptr;
    // Copies are children of the rope, so the local zero a segment is wound back to is the rope's
    // own origin.
    engine::GameObject* copy = engine::GameObject::Instantiate(*RopeSegmentTemplate, &transform());
    copy->SetActive(true);
    copy->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform().SetLocalRotation(0.0f);
    copy->SetName(RopeSegmentTemplate->name() + std::to_string(segmentIndex++));
    auto* segment = copy->GetComponent<RopeSegment>();
    if (!segment) return nullptr;
    segmentsPool.push_back(segment);
    segment->Initialize(&segmentsPool, this);
    return segment;
}

RopeSegment* RopeScript::GetSegment() {
    for (RopeSegment* segment : segmentsPool)
        if (segment->Available()) return segment;
    // The pool grows when every segment is in use. It holds pointers, so growth does not move
    // segments that are already out.
    return CreateNewSegment();
}

void RopeScript::RefreshForNewGame(const RopeDefinition* definition, engine::Transform* parent,
                                   engine::Vec3 localPosition, bool _catchplasticOnly) {
    actualRopeDefinition = definition;
    catchplasticOnly = _catchplasticOnly;
    if (!definition) return;
    if (!definition->SegmentDefinitions.empty()) {
        const RopeSegmentDefinition& first = definition->SegmentDefinitions.front();
        // The first definition sets the spacing for the whole rope. Offsets of 0.3 and -0.3 give a
        // squared length of 0.36, which Update compares with a squared distance, so no square root
        // is needed.
        const engine::Vec2 d = first.EndPointOffset - first.StartPointOffset;
        segmentLengthSqr = d.x * d.x + d.y * d.y;
    }
    if (parent) {
        transform().SetParent(parent, false);
        transform().SetLocalPosition(localPosition);
    }
    SetMassDefault();
}

void RopeScript::SetMasses(float segmentMass, float hookMass) {
    // Parked segments get the mass too, so one taken from the pool during a throw already has it.
    for (RopeSegment* segment : segmentsPool)
        if (segment->Rigidbody) segment->Rigidbody->mass = segmentMass;
    if (Base && Base->Rigidbody) Base->Rigidbody->mass = segmentMass;
    if (Hook && Hook->Rigidbody) Hook->Rigidbody->mass = hookMass;
}

void RopeScript::SetMassDefault() {
    if (actualRopeDefinition) SetMasses(actualRopeDefinition->SegmentMassDefault, actualRopeDefinition->HookMassDefault);
}
void RopeScript::SetMassThrowing() {
    if (actualRopeDefinition) SetMasses(actualRopeDefinition->SegmentMassThrowing, actualRopeDefinition->HookMassThrowing);
}
void RopeScript::SetMassReset() {
    if (actualRopeDefinition) SetMasses(actualRopeDefinition->SegmentMassReset, actualRopeDefinition->HookMassReset);
}

void RopeScript::Throw(engine::Vec3 _startPos, engine::Vec3 targetPos) {
    if (!ready || !actualRopeDefinition || !Hook) return;
    // Emptied for each throw, since CatchPlastic does nothing while the record holds an item.
    caughtProcessedItem = ProcessedIndexedItem(nullptr, 0);
    ready = false;
    startPos = _startPos;
    finishedState = 0;
    lastRopeSegment = nullptr;
    segmentDefinitionIndex = 0;
    segmentsGenerated = 0;
    SetMassThrowing();
    Hook->Throw(_startPos, targetPos, actualRopeDefinition->HookSpeed, actualRopeDefinition->HookSpriteThrowing);
    if (Hook->FiredInDirection() == engine::Vec3{}) {
        // Out of reach: the hook never left, so the throw is over at once, with nothing to
        // wind back and nothing caught, and aiming is offered again.
        segmentsReset = 0;
        SegmentResetFinished(nullptr, Hook);
        return;
    }
    SetEnabled(true);
}

void RopeScript::Update() {
    if (!actualRopeDefinition || !Hook) return;
    // The distance runs from the throw point to the newest piece: the hook at first, then the last
    // segment. At most one segment is added per call.
    const engine::Vec3 end = lastRopeSegment ? lastRopeSegment->transform().position() : Hook->transform().position();
    distanceTravelled = DistanceSqr(startPos, end);
    const auto& looks = actualRopeDefinition->SegmentDefinitions;
    if (distanceTravelled >= segmentLengthSqr && segmentsGenerated < actualRopeDefinition->MaxRopeSegments &&
        !looks.empty()) {
        RopeSegment* segment = GetSegment();
        if (segment) {
            MechanicsTools::RotateTransform2D(segment->transform(), Hook->FiredInDirection());
            // The segment is activated with physics off, hinged, and then released, so it is not
            // simulated while unattached.
            segment->Activate(&looks[segmentDefinitionIndex % looks.size()], false);
            segment->AttachTo(lastRopeSegment, lastRopeSegment ? nullptr : Hook);
            MechanicsTools::SetPhysics(segment->Rigidbody, true);
            lastRopeSegment = segment;
            segmentDefinitionIndex = (segmentDefinitionIndex + 1) % static_cast<int>(looks.size());
            ++segmentsGenerated;
            // The hook starts looking for units once it has drawn out its first segment, not at
            // the moment of the throw.
            if (segmentsGenerated == 1) Hook->StartCheckForEnemy();
            // With MaxRopeSegments at 10 the ninth segment ties in the base and ends the throw in
            // this same call.
            if (segmentsGenerated == actualRopeDefinition->MaxRopeSegments - 1) {
                if (Base) {
                    Base->Activate(&looks[segmentDefinitionIndex % looks.size()], false);
                    Base->AttachTo(lastRopeSegment, nullptr);
                }
                finishedState = 1;
            }
        }
    }
    // Checked last, so reaching the stop height overrides state 1 and ends the check for units
    // without delay.
    if (Hook->transform().position().y <= StopPositionY) finishedState = 2;
    if (finishedState == 1 || finishedState == 2) Finish(finishedState);
}

void RopeScript::HookHit(Character_BM* hitEnemy) {
    if (Hook) CatchPlastic(hitEnemy, Hook->transform().position());
}

void RopeScript::CatchPlastic(Character_BM* hitEnemy, engine::Vec3 catcherPosition) {
    // The first catch stands: the later attempt in Finish leaves it alone.
    if (!RecordEmpty()) return;
    EnemyManager_BM* enemies = EnemyManager_BM::instance;
    if (!enemies) return;
    Character_BM* caught = enemies->FindCatchableEnemy(hitEnemy, catcherPosition, catchplasticOnly, caughtProcessedItem);
    if (caught && Hook)
        Hook->ShowCatch(caught, actualRopeDefinition ? actualRopeDefinition->HookSpriteResetting : nullptr);
}

void RopeScript::Finish(int state) {
    SetEnabled(false);
    finishedState = state;
    // A rope at full length keeps checking for 0.25 seconds more, so a contact early in the return
    // can still count.
    if (Hook) Hook->StopCheckForEnemy(state == 1 ? 0.25f : 0.0f);
    SetMassReset();
    fadeStarted = false;
    segmentsReset = segmentsGenerated;
    if (Base) Base->AttachTo(nullptr, nullptr);
    if (Hook) CatchPlastic(nullptr, Hook->transform().position());
    if (lastRopeSegment)
        lastRopeSegment->ResetSegment(false, [this](RopeSegment* s, RopeHook* h) { SegmentResetFinished(s, h); });
    else
        SegmentResetFinished(nullptr, Hook);  // nothing went out: the last stage runs at once
}

void RopeScript::SegmentResetFinished(RopeSegment* connectedSegment, RopeHook* connectedHook) {
    // With three segments out the count goes 2, 1, 0: the third passes on the second, the second
    // the first, and the first has no segment but the hook, which leads to the last stage.
    --segmentsReset;
    if (connectedSegment) {
        connectedSegment->ResetSegment(false, [this](RopeSegment* s, RopeHook* h) { SegmentResetFinished(s, h); });
        // With eight out, the fade of the caught picture starts when the third is back and five
        // remain. The flag keeps later segments from restarting it.
        if (segmentsReset <= 5 && !fadeStarted && RewardHeld() && Hook && Hook->CaughtSpriteFader) {
            Hook->CaughtSpriteFader->Go(false, false, nullptr);
            fadeStarted = true;
        }
        return;
    }
    if (!connectedHook) return;
    SetMassDefault();
    if (Hook) Hook->ResetHook();
    lastRopeSegment = nullptr;
    if (RopeManager::instance && RopeManager::instance->RopeScript == this) RopeManager::instance->RopeResetFinished();
    if (RewardHeld()) {
        ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
        if (reward) reward->Raise(&caughtProcessedItem, 1, false);
    }
    // Set last, so a throw attempted from the manager's call or by a listener of the reward is
    // refused.
    ready = true;
}

void RopeScript::ResetRopeImmeditely() {
    SetEnabled(false);
    if (Base) Base->ResetSegment(true, nullptr);
    for (RopeSegment* segment : segmentsPool)
        if (!segment->Available()) segment->ResetSegment(true, nullptr);
    if (Hook) Hook->ResetHook();
    // The record is emptied without a raise, so a catch still on its way back is not credited.
    caughtProcessedItem = ProcessedIndexedItem(nullptr, 0);
    lastRopeSegment = nullptr;
    segmentsGenerated = segmentsReset = 0;
    fadeStarted = false;
    ready = true;
}

int RopeScript::SegmentsOut() const {
    return static_cast<int>(std::count_if(segmentsPool.begin(), segmentsPool.end(),
                                          [](const RopeSegment* s) { return !s->Available(); }));
}
