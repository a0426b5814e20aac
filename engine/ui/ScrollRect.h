#pragma once
// A scroll area: its own rectangle is the viewport, which clips everything under it (what
// lies outside is neither drawn nor tapped), and `content`, a child rectangle, moves inside
// it. A drag or the mouse wheel scrolls it through the pointer dispatch; the content never
// moves past its edges, and content no larger than the viewport stays where it is.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;  // a child of the viewport; its anchored position moves
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 30;      // viewport units per wheel notch
    // The viewport's size in its own units, as the last layout found it (the layout writes
    // it; scrolling reads it).
    Vec2 viewportSize;

    // Moves the content by `delta` viewport units (x right, y up) on the axes that scroll,
    // then keeps it inside its edges.
    void ScrollBy(Vec2 delta);
    // Pulls the content back inside its edges on the axes that scroll.
    void Clamp();
    // Where the content stands between its edges, 0 to 1 on each axis: x 0 shows its left
    // edge and 1 its right; y 1 shows its top edge and 0 its bottom. An axis whose content
    // fits in the viewport reads 0.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

private:
    // The content's lower-left corner and size, in the viewport's units from its lower left.
    struct Bounds {
        Vec2 min, size;
    };
    Bounds ContentBounds() const;
    bool Scrolls(int axis) const;
};

}  // namespace engine
