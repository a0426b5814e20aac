#pragma once
// The layout rectangle of an interface element inside its parent. Scale and world position
// are those of the object's Transform; this holds the rest of the layout for the renderer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchoredPosition;       // the pivot's offset from the anchor point
    Vec2 sizeDelta;              // the size beyond what the anchors already span
    Vec2 pivot{0.5f, 0.5f};      // the point it is placed and scaled around, in its own size
    Vec2 anchorMin{0.5f, 0.5f};  // the anchors, as shares of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
};

}  // namespace engine
