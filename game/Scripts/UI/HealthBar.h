#pragma once
// The health bar over a unit or the airship.
// Seam: the values and the shown state its owner drives (full and current health, the fill
// it moves towards, whether it shows); the canvas, images and number text join with the
// interface renderer.

#include "engine/core/Component.h"

class HealthBar : public engine::Component {
public:
    float fullHP = 0.0f;
    float actualHP = 0.0f;
    bool shown = false;
    bool ShowHPNumbers = false;
    bool ChangeFgrColor = false;

    float fill = 0.0f;            // where the bar shows now
    float fillTarget = 0.0f;      // where it is heading
    bool lastImmediate = false;   // whether the last refresh jumped rather than moved

    // Empty and hidden.
    void Initialize() {
        fill = fillTarget = 0.0f;
        Hide();
    }
    // Both values, drawn at once, then hidden until the first hit.
    void InitForGame(float _fullHP, float _actualHP) {
        RefreshStats(_fullHP, _actualHP);
        Refresh(_actualHP, true);
        Hide();
    }
    // Stores both values without redrawing.
    void RefreshStats(float _fullHP, float _actualHP) {
        fullHP = _fullHP;
        actualHP = _actualHP;
    }
    // Heads for actualHP / fullHP; hidden when empty or full, shown otherwise.
    void Refresh(float _actualHP, bool immediately) {
        actualHP = _actualHP;
        fillTarget = fullHP <= 0.0f ? 0.0f : actualHP / fullHP;
        lastImmediate = immediately;
        if (immediately) fill = fillTarget;
        if (actualHP <= 0.0f || actualHP >= fullHP)
            Hide();
        else
            Show();
    }
    void Show() {
        if (shown || !(fullHP > actualHP)) return;
        shown = true;
    }
    void Hide() { shown = false; }
};
