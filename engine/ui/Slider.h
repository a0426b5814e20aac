#pragma once
// A slider: a value between `minValue` and `maxValue` that a press or a drag on the slider's
// rectangle sets from the pointer's x (through the pointer dispatch). The fill and the handle
// follow the value's share: the fill's right anchor and both x anchors of the handle.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;          // the value is rounded to a whole number (half to even)
    RectTransform* fillRect = nullptr;  // optional
    RectTransform* handleRect = nullptr;  // optional
    bool interactable = true;           // a locked slider ignores the pointer
    std::vector<std::function<void(float)>> onValueChanged;  // run when the value changes

    float value() const { return value_; }
    // Clamps (and rounds) the value, moves the fill and the handle, and tells the listeners
    // when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value's share between the ends, 0 to 1 (0 when both ends are the same).
    float normalizedValue() const;
    void SetNormalizedValue(float share);
    // Moves the fill and the handle to the value's share.
    void UpdateVisuals();

private:
    bool Set(float v);  // true when the value changed
    float value_ = 0;
};

}  // namespace engine
