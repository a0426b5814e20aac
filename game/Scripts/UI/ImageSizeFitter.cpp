#include "Scripts/UI/ImageSizeFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

engine::Vec2 ImageSizeFitter::PreferredSize(const engine::Text& text) {
    // Markup tags take no room.
    std::size_t visible = 0;
    bool inTag = false;
    int lines = 1;
    for (char c : text.text) {
        if (c == '<') inTag = true;
        if (!inTag && c == '\n') ++lines;
        if (!inTag && c != '\n') ++visible;
        if (c == '>') inTag = false;
    }
    const float size = static_cast<float>(text.fontSize);
    return {static_cast<float>(visible) * size * 0.55f, static_cast<float>(lines) * size * 1.2f};
}

void ImageSizeFitter::Update() {
    if (counter <= 0) {
        SetEnabled(false);
        if (TextBox) {
            const engine::Vec2 preferred = PreferredSize(*TextBox);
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
