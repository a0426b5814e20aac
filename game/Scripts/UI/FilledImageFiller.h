#pragma once
// Moves a filled image's fill towards a target over a short time on the interface clock.

#include "engine/core/Component.h"

namespace engine { class Image; }

class FilledImageFiller : public engine::Component {
public:
    engine::Image* filledImage = nullptr;
    float Duration = 0.15f;
    float StartFill = 0;
    float TargetFill = 0;
    float t = 0;

    FilledImageFiller() { SetEnabled(false); }
    // With `immediately` the fill jumps (a running move carries on from there).
    void Go(float _targetFill, bool _immediately);
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
