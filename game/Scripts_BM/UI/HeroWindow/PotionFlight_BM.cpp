/*
 * Flies the potion's icon along an arc: Go stores the route and callback and enables the
 * component, Update advances t and redraws through Place, and Finish ends the flight, on time or
 * early.
 */
#include "Scripts_BM/UI/HeroWindow/PotionFlight_BM.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PotionFlight_BM::Go(const engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to,
                         std::function<void()> landed) {
    from_ = from;
    to_ = to;
    landed_ = std::move(landed);
    t = 0.0f;
    if (ItemImage) {
        ItemImage->sprite = sprite;
        ItemImage->SetEnabled(true);
    }
    gameObject().SetActive(true);
    SetEnabled(true);
    Place();
}

void PotionFlight_BM::Place() {
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (rt) {
        rt->anchoredPosition = from_ + (to_ - from_) * k;
        // With the default height, k = 0.5 lifts the icon 70 above the line, and both ends stay on
        // it.
        rt->anchoredPosition.y += ArcHeight * std::sin(std::numbers::pi_v<float> * k);
    }
    if (ItemImage) ItemImage->color.a = StartingAlpha * (1.0f - 0.5f * k);
}

void PotionFlight_BM::Update() {
    t += Duration > 0.0f ? engine::Time::deltaTime() / Duration : 1.0f;
    Place();
    if (t < 1.0f) return;
    Finish();
}

void PotionFlight_BM::Finish() {
    if (!enabled()) return;
    SetEnabled(false);
    gameObject().SetActive(false);
    // Moved out first, so a callback that calls Go again does not overwrite the function being
    // run.
    if (auto landed = std::move(landed_)) landed();
}
