/*
 * Runs a badge's scale from one end to the other, enabling itself for the run and disabling itself
 * at the end. Finish sets the exact end scale and only then calls back.
 */
#include "Scripts/UI/NotificationEffect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void NotificationEffect_Scale::Go(bool show, bool immediately, GeneralCallback then) {
    showing = show;
    callback = std::move(then);
    if (show) {
        startScale = originalScale = StartScale;
        endScale = EndScale;
    } else {
        startScale = EndScale;
        endScale = StartScale;
    }
    t = 0;
    scale = startScale;
    if (immediately) {
        // The callback runs before Go returns.
        Finish();
        return;
    }
    transform().SetLocalScale(scale);
    SetEnabled(true);
}

void NotificationEffect_Scale::Update() {
    scale = startScale + (endScale - startScale) * std::clamp(t, 0.0f, 1.0f);
    transform().SetLocalScale(scale);
    // Without a duration t jumps to 2 and the effect ends in this same frame.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 2.0f;
    if (t > 1) Finish();
}

void NotificationEffect_Scale::Finish() {
    SetEnabled(false);
    transform().SetLocalScale(endScale);
    // Taken out of the member first, so a callback that starts a new effect does not have its own
    // callback wiped.
    GeneralCallback then = std::move(callback);
    callback = nullptr;
    if (then) then();
}
