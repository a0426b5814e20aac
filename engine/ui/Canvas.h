#pragma once
// The drawing root of a screen or world interface. Whether it draws is whether the component
// is enabled; the renderer reads the camera and the order among canvases.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    Camera* worldCamera = nullptr;  // the camera a world-space canvas is drawn with; none for the screen
    int sortingOrder = 0;           // higher orders draw over lower ones

    // Every canvas there is, in no particular order: the layout looks among these rather
    // than at every object of the scenes.
    static const std::vector<Canvas*>& All();
};

}  // namespace engine
