#pragma once
// The potion's short flight on the hero page: its icon rises in an arc from the potion to the
// hero's figure, fading a little, then calls back. Idle (disabled) until Go; it disables
// itself when it lands.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class PotionFlight_BM : public engine::Component {
public:
    PotionFlight_BM() { SetEnabled(false); }

    engine::Image* ItemImage = nullptr;
    engine::RectTransform* rt = nullptr;
    float Duration = 0.8f;       // seconds of frame time
    float ArcHeight = 70.0f;     // how far above the straight line it rises, at the middle
    float StartingAlpha = 0.9f;  // it ends at half of it
    float t = 0.0f;

    bool Flying() const { return enabled(); }
    // From `from` to `to` (anchored positions on the page); `landed` runs once on landing.
    void Go(const engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, std::function<void()> landed);
    void Update() override;
    // Lands at once (the page goes away mid-flight): the callback still runs, once.
    void Finish();

private:
    void Place();
    engine::Vec2 from_, to_;
    std::function<void()> landed_;
};
