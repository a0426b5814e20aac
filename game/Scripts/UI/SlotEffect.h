#pragma once
// Small effects that mark the selected slot of a list: a raise, a one-shot pulse, and a
// scale that stays while the slot is selected. They run on the interface clock; each frame
// applies the current progress first and advances it afterwards.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class RectTransform; }

class SlotEffect : public engine::Component {
public:
    SlotEffect() { SetEnabled(false); }
    SlotEffect(const SlotEffect& other) : Component(other) {}

    virtual void Initialize() {}
    virtual void Go(bool _show, bool _immediately) = 0;
    virtual void Finish() = 0;
    virtual void Reset() {}
};

class SlotEffectRaiseRT : public SlotEffect {
public:
    SlotEffectRaiseRT() = default;
    SlotEffectRaiseRT(const SlotEffectRaiseRT& other)
        : SlotEffect(other), rt(other.rt), Duration(other.Duration), RaiseX(other.RaiseX), RaiseY(other.RaiseY) {}

    engine::RectTransform* rt = nullptr;
    float Duration = 0.1f;
    float RaiseX = 10, RaiseY = 10;
    float t = 0;
    engine::Vec2 pos, startPos, endPos, origPos;
    bool shown = false;

    // Acts only when `_show` differs from the current state: a second raise raises nothing.
    void Go(bool _show, bool _immediately) override;
    void Finish() override;
    void Reset() override { Go(false, true); }
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class SlotEffectScale : public SlotEffect {
public:
    SlotEffectScale() = default;
    SlotEffectScale(const SlotEffectScale& other)
        : SlotEffect(other), Duration(other.Duration), AnimationCurve(other.AnimationCurve) {}

    float Duration = 0.15f;
    engine::AnimationCurve AnimationCurve;
    float t = 0;
    engine::Vec3 scale{1, 1, 1};

    // A pulse: only a show acts.
    void Go(bool _show, bool _immediately) override;
    void Finish() override;
    void Update() override;
};

class SlotEffectScaleAndStay : public SlotEffect {
public:
    SlotEffectScaleAndStay() = default;
    SlotEffectScaleAndStay(const SlotEffectScaleAndStay& other)
        : SlotEffect(other), rt(other.rt), Duration(other.Duration), ScaleX(other.ScaleX), ScaleY(other.ScaleY) {}

    engine::RectTransform* rt = nullptr;
    float Duration = 0.1f;
    float ScaleX = 1.1f, ScaleY = 1.1f;
    float t = 0;
    engine::Vec2 scale, startScale, endScale, origScale;
    bool shown = false;

    void Initialize() override;
    void Go(bool _show, bool _immediately) override;
    void Finish() override;
    void Reset() override { Go(false, true); }
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Transform& Target() const;
};
