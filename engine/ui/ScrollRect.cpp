/*
 * Scrolls by rewriting the content's anchoredPosition; no separate scroll offset is kept. Each
 * operation derives the content's box inside the viewport from its anchors, pivot, sizeDelta and
 * scale, then shifts the position by a difference measured in that box. The results depend on
 * viewportSize, so a layout has to fill it in first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const Vec3 s = content->transform().localScale();
    Bounds b;
    for (int a = 0; a < 2; ++a) {
        const float parent = Axis(viewportSize, a);
        const float lo = Axis(content->anchorMin, a), hi = Axis(content->anchorMax, a), pivot = Axis(content->pivot, a);
        const float size = (parent * (hi - lo) + Axis(content->sizeDelta, a)) * (a == 0 ? s.x : s.y);
        // The start is measured back from the pivot, which stays put when the scale changes. With
        // parent 200, anchors 0 and 1, sizeDelta 100, scale 1, pivot 0.5 and position 0, size is
        // 300, pivotAt 100 and start -50.
        const float pivotAt = parent * Lerp(lo, hi, pivot) + Axis(content->anchoredPosition, a);
        const float start = pivotAt - pivot * size;
        // A mirrored content still spans the same stretch of the viewport.
        Axis(b.min, a) = size < 0 ? start + size : start;
        Axis(b.size, a) = size < 0 ? -size : size;
    }
    return b;
}

bool ScrollRect::Scrolls(int axis) const {
    if (!content) return false;
    return axis == 0 ? horizontal : vertical;
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (!content) return;
    const Bounds b = ContentBounds();
    for (int a = 0; a < 2; ++a)
        if (Scrolls(a) && Axis(b.size, a) > Axis(viewportSize, a)) Axis(content->anchoredPosition, a) += Axis(delta, a);
    // Clamp measures the bounds again, because b still describes the content before the move.
    Clamp();
}

void ScrollRect::Clamp() {
    if (!content) return;
    const Bounds b = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!Scrolls(a)) continue;
        const float view = Axis(viewportSize, a), start = Axis(b.min, a), size = Axis(b.size, a);
        if (size <= view) continue;  // fits: nothing to scroll, it stays put
        // With view 100 and size 300 the start may lie between -200 and 0; a start of -250 ends at
        // 50, so shift is 50.
        float shift = 0;
        if (start > 0) shift = -start;
        else if (start + size < view) shift = view - (start + size);
        Axis(content->anchoredPosition, a) += shift;
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 out;
    if (!content) return out;
    const Bounds b = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        const float spare = Axis(b.size, a) - Axis(viewportSize, a);
        if (spare > 0) Axis(out, a) = Clamp01(-Axis(b.min, a) / spare);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    const Bounds b = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!Scrolls(a)) continue;
        const float spare = Axis(b.size, a) - Axis(viewportSize, a);
        if (spare <= 0) continue;
        // Inverts normalizedPosition: with 200 to spare, a share of 0.25 wants the start at -50.
        const float wantStart = -Clamp01(Axis(position, a)) * spare;
        Axis(content->anchoredPosition, a) += wantStart - Axis(b.min, a);
    }
}

}  // namespace engine
