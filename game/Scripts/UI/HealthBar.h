#pragma once
// The world-space health bar over a unit or the airship: visible only while its owner is
// hurt and alive, filled to the remaining share, coloured by it, with optional numbers.

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine
class FilledImageFiller;

class HealthBar : public engine::Component {
public:
    engine::Canvas* HealthBarCanvas = nullptr;  // optional
    FilledImageFiller* ImageFiller = nullptr;
    engine::Image* healthBarBgr = nullptr;
    engine::Image* healthBarImage = nullptr;
    engine::Text* healthBarText = nullptr;  // optional
    bool ChangeFgrColor = true;
    bool ShowHPNumbers = false;
    float fullHP = 0.0f;
    float actualHP = 0.0f;
    bool shown = false;

    float fill = 0.0f;        // the share the bar last jumped to
    float fillTarget = 0.0f;  // the share it is heading for

    void Initialize();
    // Both values, drawn at once, then hidden until the first hit.
    void InitForGame(float _fullHP, float _actualHP);
    // Stores both values without redrawing.
    void RefreshStats(float _fullHP, float _actualHP);
    // Heads for actualHP / fullHP; hidden when empty or full, shown and coloured otherwise.
    void Refresh(float _actualHP, bool immediately);
    void Show();
    void Hide();
    void OnCloned(const engine::CloneMap& map) override;

private:
    void MoveFill(float share, bool immediately);
};
