/*
 * Moves the shine by a fraction t that Go sets to 0 and Update raises until it passes 1, when
 * Reset hides the image and stops the updates.
 */
#include "Scripts_BM/UI/ShineEffect.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ShineEffect::Reset() {
    SetEnabled(false);
    if (EffectImage) EffectImage->SetEnabled(false);
    if (rt) rt->anchoredPosition = AnchoredPosStart;
}

void ShineEffect::Go() {
    t = 0;
    pos = AnchoredPosStart;
    if (rt) rt->anchoredPosition = pos;
    if (EffectImage) EffectImage->SetEnabled(true);
    SetEnabled(true);
}

void ShineEffect::Update() {
    // With Duration 0.5, a frame of 0.1 s adds 0.2. A Duration of 0 or less adds 2, which ends the
    // sweep in its first frame.
    t += Duration > 0 ? Globals::UIDeltaTime() / Duration : 2.0f;
    if (t > 1) {
        Reset();
        return;
    }
    pos = AnchoredPosStart + (AnchoredPosTarget - AnchoredPosStart) * std::max(t, 0.0f);
    if (rt) rt->anchoredPosition = pos;
}
