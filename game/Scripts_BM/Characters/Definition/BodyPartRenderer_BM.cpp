/*
 * Puts a sprite on one body part and tints it while frozen, with a missing renderer or ice effect
 * simply skipped. Choosing a new sprite also ends the ice look, so a reused part does not start
 * out tinted.
 */
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void SpriteIceEffect::SwitchOn() {
    on_ = true;
    if (Renderer) Renderer->color = Tint;
}

void SpriteIceEffect::SwitchOff() {
    on_ = false;
    // Thawing sets plain white, not the colour the renderer had before.
    if (Renderer) Renderer->color = engine::Color{1, 1, 1, 1};
}

void BodyPartRenderer_BM::SetupRendererArray(const std::vector<const engine::Sprite*>* sprites) {
    if (!SpriteRenderer) return;
    const engine::Sprite* chosen = nullptr;
    // A null list and an empty one both leave no sprite, which hides the part.
    if (sprites && !sprites->empty())
        chosen = (*sprites)[engine::Random::Global().Range(0, static_cast<int>(sprites->size()))];
    SetupRenderer(chosen);
}

void BodyPartRenderer_BM::SetupRenderer(const engine::Sprite* sprite) {
    if (!SpriteRenderer) return;
    SpriteRenderer->sprite = sprite;
    SpriteRenderer->visible = sprite != nullptr;
    StopIceEffect();
}

void BodyPartRenderer_BM::SetSortingOrder(int baseValue) {
    if (SpriteRenderer) SpriteRenderer->sortingOrder = baseValue + IndexForZOrder;
}

void BodyPartRenderer_BM::StartIceEffect() {
    if (IceEffect && !IceEffect->IsOn()) IceEffect->SwitchOn();
}

void BodyPartRenderer_BM::StopIceEffect() {
    if (IceEffect && IceEffect->IsOn()) IceEffect->SwitchOff();
}
