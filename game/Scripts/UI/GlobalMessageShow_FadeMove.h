#pragma once
// The toast box's slide and fade: the first message of a run slides in and fades its
// background with it; a message following a queued one only fades its contents in place.

#include <vector>

#include "Scripts/UI/GlobalMessageShow.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ImageSizeFitter;

class GlobalMessageShow_FadeMove : public GlobalMessageShow {
public:
    engine::RectTransform* rt = nullptr;
    std::vector<engine::Image*> FadedImages;
    std::vector<engine::Text*> FadedTexts;
    std::vector<engine::Text*> FadedOutlines;  // outline effects, drawn as texts
    engine::Image* FadedBgr = nullptr;
    ImageSizeFitter* MessageSizeFitter = nullptr;
    engine::Vec2 HiddenPos;
    engine::Vec2 ShownPos;
    float Duration = 0.3f;
    engine::Vec2 pos, startPos, endPos;
    float t = 0;
    bool UpdatePosition = false;

    void Initialize() override;
    void Go(bool _showing, bool _showFromScratch, GeneralCallback _callback) override;
    void Finish() override;
    void SetFade(float _value, bool _fadeBgr);
    void ShowMessage();
    void Update() override;
};
