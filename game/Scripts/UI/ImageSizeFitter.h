#pragma once
// Sizes the toast box to its text: waits a frame for the new text to be laid out, measures
// it with the game's font, and sizes the box (and the reward background, to the same height).

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

class ImageSizeFitter : public engine::Component {
public:
    engine::Canvas* Canvas = nullptr;
    engine::RectTransform* BackgroundRT = nullptr;
    engine::Text* TextBox = nullptr;
    engine::RectTransform* RewardBgr = nullptr;  // optional
    engine::Vec2 OriginalRTSize{350, 100};
    float Padding = 30;
    bool AdjustWidth = false;
    bool AdjustHeight = true;
    engine::Vec2 rtSize;
    engine::Vec2 rewardSize;
    GeneralCallback callback;
    float width = 0;
    float height = 0;
    int counter = 0;

    ImageSizeFitter() { SetEnabled(false); }
    void Awake() override;
    void Go(float _width, float _height, GeneralCallback _callback);
    void Update() override;

    // The text's preferred size in canvas units: its width on one line per paragraph, and its
    // height wrapped within the width of its rectangle (that of BackgroundRT taken as
    // `boxWidth`).
    engine::Vec2 PreferredSize(const engine::Text& text, float boxWidth) const;
};
