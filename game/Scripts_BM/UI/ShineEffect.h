#pragma once
// A shine that sweeps once over a button that has become ready: its image slides from
// AnchoredPosStart to AnchoredPosTarget over Duration seconds of the UI clock, then hides.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class ShineEffect : public engine::Component {
public:
    ShineEffect() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    engine::Image* EffectImage = nullptr;
    float Duration = 0.5f;
    engine::Vec2 AnchoredPosStart, AnchoredPosTarget;
    float t = 0;
    engine::Vec2 pos;

    // Hidden and at the start, idle.
    void Awake() override { Reset(); }
    void Go();
    void Reset();
    void Update() override;
};
