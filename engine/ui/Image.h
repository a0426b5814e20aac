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
    // A stretchable panel: the corners keep `border` pixels of the picture (in the picture's
    // own size, its design pixels) at that size on the screen while the edges and the middle
    // stretch. Off draws the picture stretched whole.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    bool sliced = false;
    Border border;
};

}  // namespace engine
