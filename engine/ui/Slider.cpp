/*
 * Keeps a value within its two ends and mirrors its share of the range in the anchors of the fill
 * and the handle. Both setters go through Set, and only SetValue tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::Set(float v) {
    // NaN would pass through the clamp, so it is replaced first.
    if (!std::isfinite(v)) v = minValue;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // The default rounding mode rounds halves to even.
    if (wholeNumbers && std::ceil(lo) <= std::floor(hi)) v = std::clamp(std::nearbyint(v), std::ceil(lo), std::floor(hi));
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the ends may have moved.
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    if (!Set(v)) return;
    // A copy: a listener may rebind the slider's listeners.
    const std::vector<std::function<void(float)>> listeners = onValueChanged;
    // value_ is read for each call, so after a listener sets the slider again, later listeners get
    // the newer value.
    for (const auto& listener : listeners)
        if (listener) listener(value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, Clamp01(share))); }

void Slider::UpdateVisuals() {
    const float share = normalizedValue();
    if (fillRect) fillRect->anchorMax.x = share;
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = share;
}

}  // namespace engine
