/*
 * Switches one buff icon between a positive and a negative look, drawn by a particle effect when
 * that variant has one and by the image otherwise. Show picks the variant, Hide switches both off,
 * and iconShown carries the outcome to the row that lays out the icons.
 */
#include "Scripts_BM/Buffs/BuffStatInfo_BM.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

bool BuffStatInfo_BM::Show(float bonusAddOn, float bonusPercent) {
    const bool positive = bonusAddOn >= 0.0f && bonusPercent >= 0.0f;
    engine::ParticleEffect* effect = positive ? StatPSPositive : StatPSNegative;
    const engine::Sprite* sprite = positive ? StatSpritePositive : StatSpriteNegative;
    if (effect) effect->Play();
    if (!StatInfoImage) {
        iconShown = false;
        return false;
    }
    // A variant without a sprite keeps whatever picture the image already has.
    if (sprite) StatInfoImage->sprite = sprite;
    StatInfoImage->SetEnabled(effect == nullptr);
    iconShown = StatInfoImage->enabled();
    return iconShown;
}

void BuffStatInfo_BM::Hide() {
    if (StatPSPositive) StatPSPositive->Stop();
    if (StatPSNegative) StatPSNegative->Stop();
    if (StatInfoImage) StatInfoImage->SetEnabled(false);
    iconShown = false;
}

void BuffStatInfo_BM::OnCloned(const engine::CloneMap& map) {
    rt = map.Remap(rt);
    StatInfoImage = map.Remap(StatInfoImage);
    StatPSPositive = map.Remap(StatPSPositive);
    StatPSNegative = map.Remap(StatPSNegative);
}

void BuffStatInfo_BM::SetPosition(float posX) {
    if (rt) rt->anchoredPosition.x = posX;
}
