/*
 * Shows and hides a badge, with the shown flag guarding both ways. Showing wakes the object and
 * its canvas before the effect and the idle clip start; hiding stops the clip, lets the effect
 * play back and switches object and canvas off only in its completion call.
 */
#include "Scripts/UI/Notification.h"

#include "Scripts/UI/NotificationEffect.h"
#include "Scripts/Variables/Globals.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void Notification::Initialize() {
    if (Canvas) Canvas->worldCamera = Globals::GameCamera;
    // The flag starts out true, so this hide passes the guard and really switches the badge off.
    Hide(true);
}

void Notification::Show(engine::Color color) {
    if (shown) {
        // Already up: only the tint changes, and the effect does not play again.
        if (NotifImage) NotifImage->color = color;
        return;
    }
    shown = true;
    gameObject().SetActive(true);
    if (Canvas) Canvas->SetEnabled(true);
    if (NotifImage) NotifImage->color = color;
    if (NotificationEffect) NotificationEffect->Go(true, false, nullptr);
    if (NotifAnimation) NotifAnimation->Play(kIdleClip);
}

void Notification::Hide(bool immediately) {
    if (!shown) return;
    if (NotifAnimation) NotifAnimation->Stop();
    if (NotificationEffect)
        NotificationEffect->Go(false, immediately, [this] { HideFinished(); });
    else
        HideFinished();
}

void Notification::HideFinished() {
    shown = false;
    gameObject().SetActive(false);
    if (Canvas) Canvas->SetEnabled(false);
}

// The copied pointers still lead to the original's parts; remapping them gives the clone its own.
void Notification::OnCloned(const engine::CloneMap& map) {
    Canvas = map.Remap(Canvas);
    NotifImage = map.Remap(NotifImage);
    NotificationEffect = map.Remap(NotificationEffect);
    NotifAnimation = map.Remap(NotifAnimation);
}
