/*
 * Adds up in-game time in t2, heals once it passes healInterval, then restarts the count from
 * zero.
 */
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"

void BuffController_heal_over_time::OnUpdate(float) {
    t2 += InGameDeltaTime();
    if (t2 <= healInterval) return;
    t2 = 0.0f;
    const float value = ActualValueDefault(level);
    if (value <= 0.0f || !character || !character->Target) return;
    // A value of 5 on 2000 full health heals 100.
    character->Heal(value * character->Target->FullHealth() * 0.01f, true, soundEveryOther);
    soundEveryOther = !soundEveryOther;
}
