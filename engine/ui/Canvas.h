#pragma once
// The drawing root of a screen or world interface. Whether it draws is whether the component
// is enabled; the renderer reads the camera and the order among canvases.

#include "engine/core/Component.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    Camera* worldCamera = nullptr;  // the camera a world-space canvas is drawn with; none for the screen
    int sortingOrder = 0;           // higher orders draw over lower ones
};

}  // namespace engine
