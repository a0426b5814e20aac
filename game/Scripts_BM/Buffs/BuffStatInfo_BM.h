#pragma once
// One icon of a unit's buff row: a positive or a negative variant, drawn by a sprite on its
// image or by a particle effect.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Image;
class Sprite;
class ParticleEffect;
}  // namespace engine

class BuffStatInfo_BM : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    engine::Image* StatInfoImage = nullptr;
    const engine::Sprite* StatSpritePositive = nullptr;  // optional
    const engine::Sprite* StatSpriteNegative = nullptr;
    engine::ParticleEffect* StatPSPositive = nullptr;  // optional
    engine::ParticleEffect* StatPSNegative = nullptr;
    bool iconShown = false;

    bool IconShown() const { return iconShown; }

    // Positive variant when both values are >= 0. The image is on only when the variant has
    // no particle effect; returns whether it is (an effect-drawn icon does not count).
    bool Show(float bonusAddOn, float bonusPercent);
    void Hide();
    void SetPosition(float posX);
    void OnCloned(const engine::CloneMap& map) override;
};
