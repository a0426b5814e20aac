#pragma once
// Slides the shop's tab pointer under the chosen tab, linearly over a short time on the
// interface clock.

#include "engine/core/Component.h"

namespace engine { class RectTransform; }

class ShopPointerMove_BM : public engine::Component {
public:
    engine::RectTransform* Pointer = nullptr;
    float Duration = 0.15f;  // seconds
    float StartX = 0, TargetX = 0;
    float t = 0;  // progress, 0 to 1

    // Towards the tab's x; at once, or over Duration.
    void MoveTowards(const engine::RectTransform& target, bool _immediately);
    void Finish();
    void Update() override;
};
