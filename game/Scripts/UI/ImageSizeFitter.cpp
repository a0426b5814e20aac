#include "Scripts/UI/ImageSizeFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

void ImageSizeFitter::Awake() {
    if (BackgroundRT) OriginalRTSize = BackgroundRT->sizeDelta;
}

void ImageSizeFitter::Go(float _width, float _height, GeneralCallback _callback) {
    width = _width;
    height = _height;
    callback = std::move(_callback);
    rtSize = OriginalRTSize;
    if (width > 0) rtSize.x = width;
    if (height > 0) rtSize.y = height;
    if (RewardBgr) rewardSize = RewardBgr->sizeDelta;
    counter = 1;
    SetEnabled(true);
}

namespace {

// The width of an element's rectangle, from its anchors and the width of its parent; an
// element without a rectangle fills its parent. The box being sized counts at `boxWidth`.
float RectWidth(const engine::GameObject& object, const engine::RectTransform* box, float boxWidth, int depth = 0) {
    const auto* rt = object.GetComponent<engine::RectTransform>();
    if (rt && rt == box) return boxWidth;
    const engine::Transform* parent = object.transform().parent();
    const bool stretched = !rt || rt->anchorMin.x != rt->anchorMax.x;
    float parentWidth = 0;
    if (stretched && parent && depth < 32) parentWidth = RectWidth(parent->gameObject(), box, boxWidth, depth + 1);
    if (!rt) return parentWidth;
    return parentWidth * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x;
}

}  // namespace

engine::Vec2 ImageSizeFitter::PreferredSize(const engine::Text& text, float boxWidth) const {
    // Screen canvases lay out one canvas unit to a pixel, so the pixels measured are canvas
    // units as they are.
    const float wrap = RectWidth(text.gameObject(), BackgroundRT, boxWidth);
    return {engine::MeasureText(text, 0).x, engine::MeasureText(text, std::max(wrap, 0.0f)).y};
}

void ImageSizeFitter::Update() {
    if (counter <= 0) {
        SetEnabled(false);
        if (TextBox) {
            const engine::Vec2 preferred = PreferredSize(*TextBox, rtSize.x);
            if (AdjustWidth) rtSize.x = preferred.x + Padding;
            if (AdjustHeight) rtSize.y = preferred.y + Padding;
        }
        rewardSize.y = rtSize.y;
        if (RewardBgr) RewardBgr->sizeDelta = rewardSize;
        if (BackgroundRT) BackgroundRT->sizeDelta = rtSize;
        if (callback) callback();
    }
    --counter;
}
