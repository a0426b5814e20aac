#pragma once
// A unit's knock-back: slides it away from the side it faces at rest for the configured
// knock-back duration, its speed shaped by the configured push-back curve, then calls back
// once.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "engine/core/Math.h"

class Character_BM;
class Striker_BM;

class CharacterPushBack_BM : public AbstractCharacterScript {
public:
    ::Character_BM* Character_BM = nullptr;
    float t = 0.0f;
    float BaseSpeed = 1.0f;
    float directionSign = 1.0f;
    engine::Vec3 ActualPosition{};
    Striker_BM* Striker = nullptr;

    void Initialize(CharacterControl* character) override;
    // The striker's knock-back strength (or the configured default), raised or lowered by
    // the unit's knock-back bonus against a physical or piercing striker.
    void Go(Striker_BM* striker, bool useDefaultKnockbackStrength, std::function<void()> callback);
    // A knock-back of the given strength, no bonus applied.
    void Go(float strength, std::function<void()> callback);
    // Drops the knock-back under way and its callback.
    void Cancel();
    bool Running() const { return enabled(); }

    void Update() override;

private:
    void Start(std::function<void()> callback);
    std::function<void()> callback_;
};
