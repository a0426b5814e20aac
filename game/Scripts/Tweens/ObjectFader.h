#pragma once
// Fades groups of texts, outlines, images and sprites in or out together, then calls back.
// A fade-out ends with every part switched off. Each frame applies the alpha for the
// progress first and advances it afterwards, so the end and the callback come on the frame
// after the one in which the progress reached 1. Idle (disabled) until Go.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class ObjectFader : public engine::Component {
public:
    ObjectFader() { SetEnabled(false); }
    ObjectFader(const ObjectFader& other)
        : Component(other), FadedTexts(other.FadedTexts), FadedOutlines(other.FadedOutlines),
          FadedImages(other.FadedImages), FadedSprites(other.FadedSprites), Duration(other.Duration) {}

    std::vector<engine::Text*> FadedTexts;
    std::vector<engine::Text*> FadedOutlines;  // the outline drawn behind a text, by its colour
    std::vector<engine::Image*> FadedImages;
    std::vector<engine::SpriteRenderer*> FadedSprites;
    float Duration = 0.5f;
    float startAlpha = 0, alpha = 0, endAlpha = 1;
    float t = 0;
    engine::Color Col;
    bool finished = false;
    GeneralCallback Callback;

    void Go(bool _fadeIn, bool _immediately, GeneralCallback _callback);
    void SetEnabled(bool _state);
    void SetAlpha(float _alpha);
    void Finish();
    // Halts the fade where it is, without calling back.
    void Stop() { Component::SetEnabled(false); }

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
