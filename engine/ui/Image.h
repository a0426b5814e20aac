#pragma once
// A coloured, optionally filled picture on a canvas. It draws while the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class Image : public Component {
public:
    Color color;                    // tint, opaque white by default
    const Sprite* sprite = nullptr; // none draws a plain rectangle of the colour
    float fillAmount = 1.0f;        // the share of the picture drawn, 0 to 1
    bool raycastTarget = true;      // whether it catches taps
    Color stateTint;                // set by the button it shows; multiplies the colour when drawn
};

}  // namespace engine
