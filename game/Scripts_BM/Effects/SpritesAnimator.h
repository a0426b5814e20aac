#pragma once
// Plays a row of sprites on one renderer, frame by frame, over a given time on the in-game
// clock (so it stands still in a pause), then calls back. Past the last sprite the last one
// stays until the time is up.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class SpritesAnimator : public engine::Component {
public:
    SpritesAnimator() { SetEnabled(false); }

    engine::SpriteRenderer* SpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> AnimatedSprites;
    float duration = 0;  // seconds of the whole row
    float t = 0;
    float period = 0;  // seconds each sprite shows
    float t_swap = 0;  // time since the last swap
    int spriteIndex = 0;
    GeneralCallback callback;

    // Starts the row at its first sprite with the renderer on; `onFinish` may be empty.
    void Go(float duration_, GeneralCallback onFinish);
    // Shows sprite `spriteIndex` when the row has it; past its end the shown one stays.
    void ShowSprite();

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
