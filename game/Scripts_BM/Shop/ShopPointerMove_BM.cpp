/*
 * MoveTowards records both ends and enables the component, Update advances the pointer while it is
 * enabled, and Finish sets the exact target.
 */
#include "Scripts_BM/Shop/ShopPointerMove_BM.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/ui/RectTransform.h"

void ShopPointerMove_BM::MoveTowards(const engine::RectTransform& target, bool _immediately) {
    if (!Pointer) return;
    // Starting from the current position lets a new move take over from an unfinished one without
    // a jump.
    StartX = Pointer->anchoredPosition.x;
    TargetX = target.anchoredPosition.x;
    if (_immediately) {
        SetEnabled(false);
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void ShopPointerMove_BM::Finish() {
    if (Pointer) Pointer->anchoredPosition.x = TargetX;
}

void ShopPointerMove_BM::Update() {
    // The floor prevents division by zero; 0.03 seconds of a 0.15 second Duration adds 0.2.
    t += Globals::UIDeltaTime() / std::max(Duration, 0.0001f);
    if (t > 1) {
        SetEnabled(false);
        Finish();
        return;
    }
    if (Pointer) Pointer->anchoredPosition.x = StartX + std::max(t, 0.0f) * (TargetX - StartX);
}
