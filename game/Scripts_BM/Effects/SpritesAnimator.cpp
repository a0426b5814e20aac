/*
 * Steps through a row of sprites on a timer. Go sets the pace and shows the first sprite, Update
 * swaps sprites while t is below duration, and the first update after that disables the component
 * and calls back.
 */
#include "Scripts_BM/Effects/SpritesAnimator.h"

#include <utility>

#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/render/SpriteRenderer.h"

void SpritesAnimator::Go(float duration_, GeneralCallback onFinish) {
    duration = duration_;
    callback = std::move(onFinish);
    spriteIndex = 0;
    // Four sprites over 2 seconds show for 0.5 each; an empty row takes the whole duration, which
    // avoids dividing by zero.
    period = AnimatedSprites.empty() ? duration : duration / static_cast<float>(AnimatedSprites.size());
    ShowSprite();
    if (SpriteRenderer) {
        if (!SpriteRenderer->enabled()) SpriteRenderer->SetEnabled(true);
        SpriteRenderer->visible = true;
    }
    t = t_swap = 0;
    SetEnabled(true);
}

void SpritesAnimator::ShowSprite() {
    if (!SpriteRenderer || spriteIndex < 0 || spriteIndex >= static_cast<int>(AnimatedSprites.size())) return;
    SpriteRenderer->sprite = AnimatedSprites[static_cast<std::size_t>(spriteIndex)];
}

void SpritesAnimator::Update() {
    if (t < duration) {
        if (t_swap > period) {
            t_swap = 0;
            ++spriteIndex;
            ShowSprite();
        }
        const float dt = InGameDeltaTime();
        t += dt;
        t_swap += dt;
        return;
    }
    SetEnabled(false);
    // Moved out after disabling, so the callback can call Go and its new state stays.
    GeneralCallback done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

void SpritesAnimator::OnCloned(const engine::CloneMap& map) { SpriteRenderer = map.Remap(SpriteRenderer); }
