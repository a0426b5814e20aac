#pragma once
// A tappable element. Its listeners run on a tap while it is interactable and its component
// is active and enabled; the graphic is the image that shows its state.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Image;

class Button : public Component {
public:
    bool interactable = true;
    Image* targetGraphic = nullptr;
    std::vector<std::function<void()>> onClick;

    // A tap: runs every listener in order, or nothing when the button is locked or off.
    void Click();
};

}  // namespace engine
