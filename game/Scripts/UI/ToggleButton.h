#pragma once
// A sliding on/off switch: its knob slides between the off place (the move's From) and the
// on place (To); the images and the On/Off texts take the new state's look when the knob
// arrives. Its value changes at once.

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class RectTransformMove;

class ToggleButton : public engine::Component {
public:
    using BoolResponseList = ResponseList<bool>;

    RectTransformMove* ToggleMove = nullptr;  // the knob
    engine::Image* ToggleImage1 = nullptr;
    engine::Image* ToggleImage2 = nullptr;
    engine::Text* OnText = nullptr;
    engine::Text* OffText = nullptr;
    BoolResponseList OnValueChanged;          // only a tap raises it
    engine::Color OnColor{0, 1, 0, 1};
    engine::Color OffColor{0.5f, 0.5f, 0.5f, 1};
    bool onOffValue = false;
    bool isVisible = true;

    bool OnOffValue() const { return onOffValue; }
    void SetOnOffValue(bool value) { onOffValue = value; }

    void SetToggle(bool _onOffValue, bool _immediately);
    // No sound and no listener call: the screen sets what is stored.
    void SetWithoutNotify(bool _onOffValue) { SetToggle(_onOffValue, true); }
    // The switch's tap.
    void ChangeValue();
    void Show();
    void Hide();
    void MoveToggleFinished();
};
