#pragma once
// Blends the colours of up to four targets towards one colour, then calls back. With no
// target at all it does nothing and never calls back. Idle until Go.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class ColorTween : public engine::Component {
public:
    ColorTween() { SetEnabled(false); }
    ColorTween(const ColorTween& o)
        : Component(o), ColoredSprite(o.ColoredSprite), ColoredImage(o.ColoredImage), ColoredText(o.ColoredText),
          ColoredOutline(o.ColoredOutline), Duration(o.Duration) {}

    engine::SpriteRenderer* ColoredSprite = nullptr;
    engine::Image* ColoredImage = nullptr;
    engine::Text* ColoredText = nullptr;
    engine::Text* ColoredOutline = nullptr;
    float Duration = 0.3f;
    GeneralCallback callback;
    float t = 0;
    engine::Color startColorSprite, startColorImage, startColorText, startColorOutline;
    engine::Color targetColor;
    engine::Color color;

    void Go(engine::Color _targetColor, GeneralCallback _callback);
    void SetColor(engine::Color _color);
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
