/*
 * Go starts the particles at once and leaves the delayed flash to a coroutine, so the caller does
 * not wait for either.
 */
#include "Scripts_BM/SceneTools/LightningFlash_BM.h"

#include "engine/core/Routine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

void LightningFlash_BM::Go(engine::ParticleEffect* lightning, float flashDuration) {
    if (lightning) lightning->Play();
    StartRoutine(Flash(flashDuration));
}

engine::Routine LightningFlash_BM::Flash(float flashDuration) {
    co_await engine::WaitRealSeconds(FlashDelay);
    // Counted before the sprite check, so it rises without a sprite too.
    ++flashes_;
    if (SpriteRenderer) SpriteRenderer->SetEnabled(true);
    co_await engine::WaitRealSeconds(flashDuration);
    if (SpriteRenderer) SpriteRenderer->SetEnabled(false);
}
