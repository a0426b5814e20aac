#include "scenes/BadgeLook.h"

#include "Scripts/UI/Notification.h"
#include "Scripts/UI/NotificationEffect.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

// A short double beat, then a rest: it draws the eye without shaking the screen.
const engine::AnimationClip* IdleClip() {
    auto& registry = engine::AssetRegistry::Instance();
    if (auto* clip = registry.Find<engine::AnimationClip>(Notification::kIdleClip)) return clip;
    auto* clip = registry.Create<engine::AnimationClip>(Notification::kIdleClip);
    clip->SetLength(1.6f);
    clip->SetLoop(true);
    const engine::AnimationCurve beat({{0.0f, 1.0f}, {0.15f, 1.18f}, {0.3f, 1.0f}, {0.45f, 1.1f}, {0.6f, 1.0f}, {1.6f, 1.0f}});
    clip->AddTrack({"", engine::AnimatedProperty::ScaleX, beat});
    clip->AddTrack({"", engine::AnimatedProperty::ScaleY, beat});
    return clip;
}

}  // namespace

void DressBadge(Notification& badge) {
    if (badge.NotificationEffect) return;
    engine::GameObject& object = badge.gameObject();
    const engine::Vec3 size = object.transform().localScale();
    // The clip's scale is absolute, so only a badge at its natural size beats. The animator
    // goes first: while the pop runs, the pop's scale is the one that stays in a frame.
    if (!badge.NotifAnimation && size.x == 1.0f && size.y == 1.0f) {
        badge.NotifAnimation = object.AddComponent<engine::Animator>();
        badge.NotifAnimation->AddClip(IdleClip());
    }
    auto* effect = object.AddComponent<NotificationEffect_Scale>();
    effect->EndScale = size;
    effect->Duration = 0.2f;
    badge.NotificationEffect = effect;
}

void DressBadges(engine::Scene& scene) {
    for (const auto& object : scene.objects())
        if (Notification* badge = object->GetComponent<Notification>()) DressBadge(*badge);
}
