#pragma once
// The fall of a dropped object: it pops out of its origin after a short random delay, flies
// in an arc to one side (consecutive drops alternate sides), bounces on the ground line
// (y = 0) a few times, comes to rest and reports after it has lain still a moment. Runs on
// in-game time, so a pause holds it.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class SpriteRenderer; }

class DropObject_BM : public engine::Component {
public:
    DropObject_BM() { SetEnabled(false); }
    DropObject_BM(const DropObject_BM&) = default;

    engine::SpriteRenderer* SpriteRenderer = nullptr;
    int Phases = 3;              // bounces before it comes to rest
    float DeclineCoef = 0.1f;    // fall of the vertical direction per second
    float AngleFrom = 10, AngleTo = 30;  // launch angle from the vertical, degrees
    float RotateSpeedMin = 4, RotateSpeedMax = 7;  // spin, degrees per second
    float DelayMax = 0.1f;
    float Speed = 2;
    float SpeedRandomCoef = 0;
    float SlowDownCoef = 1.5f;   // a bounce divides the vertical direction by minus this
    float GroundY = 0;           // the world height it bounces on and comes to rest at
    float DelayAfterDrop = 1;    // seconds it lies after its last bounce before it reports
    int SpriteOrderAtStart = 5012;
    int SpriteOrderAtDrop = 5016;
    float SwapOrderAtTime = 0.15f;

    engine::Vec3 ActualPos, Direction, RotationVector;
    GeneralCallback Callback;
    int Phase = 1;
    bool DropFinished = false, Finished = false, orderSwapped = false;
    float t = 0, ActualSpeed = 0, delay = 0, spriteOrderDelay = 0;

    // Shared by every drop: +1 or -1, the side the next drop leaves to.
    static inline float dropDirection = 1;
    static void ResetStatics() { dropDirection = 1; }

    // The item is not used; `callback` runs once when the drop has come to rest.
    void Drop(const ProcessedIndexedItem* processedItem, engine::Vec3 startingPos, GeneralCallback callback);
    void Finish();
    void Stop() { SetEnabled(false); }

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
