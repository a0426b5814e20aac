/*
 * Blocks input through the full-screen fader, with a flag owned by the caller that records whether
 * the cover is up, so a hide goes out only for a cover that was shown.
 */
#include "Scripts_BM/UI/HeroWindow/UpgradeCover_BM.h"

#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"

void ShowUpgradeCover(bool& shown) {
    if (!Globals::AllScreenFader) return;
    Globals::AllScreenFader->ShowBlocking(0.0f);
    shown = true;
}

// The routine holds a reference to `shown` and a plain pointer to `effect`, so both must outlive
// it.
engine::Routine LiftUpgradeCover(const engine::ParticleEffect* effect, float maxWait, bool& shown) {
    co_await engine::WaitUntil([effect, maxWait, started = engine::Time::realtimeSinceStartup()] {
        return !effect || !effect->IsPlaying() || engine::Time::realtimeSinceStartup() - started >= maxWait;
    });
    DropUpgradeCover(shown);
}

void DropUpgradeCover(bool& shown) {
    if (shown && Globals::AllScreenFader) Globals::AllScreenFader->HideBlocking();
    shown = false;
}
