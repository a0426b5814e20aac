#pragma once
// The invisible cover that keeps input away while an upgrade effect plays. A looping effect
// never stops by itself, so the cover waits for it only so long.

#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
}

// Shows the cover and sets `shown`; the routine lifts it when `effect` stops playing or after
// `maxWait` seconds of real time, whichever comes first.
void ShowUpgradeCover(bool& shown);
engine::Routine LiftUpgradeCover(const engine::ParticleEffect* effect, float maxWait, bool& shown);
// Lifts a cover still shown (the window closed under it).
void DropUpgradeCover(bool& shown);
