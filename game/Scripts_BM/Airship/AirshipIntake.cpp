/*
 * Steps the intake pictures on a shared timer, with one spriteIndex for all entries.
 */
#include "Scripts_BM/Airship/AirshipIntake.h"

#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/render/SpriteRenderer.h"

void AirshipIntake::Update() {
    t += InGameDeltaTime();
    if (t <= Interval || AirshipIntakeEntries.empty()) return;
    t = 0.0f;
    // An entry with fewer pictures than the first keeps its last one until the index returns to
    // its range: with 4 and 2 pictures, the second stands still for indexes 2 and 3.
    const std::size_t cycle = AirshipIntakeEntries.front().IntakeSprites.size();
    if (cycle == 0) return;
    for (AirshipIntakeEntry& entry : AirshipIntakeEntries)
        if (entry.SpriteRenderer && static_cast<std::size_t>(spriteIndex) < entry.IntakeSprites.size())
            entry.SpriteRenderer->sprite = entry.IntakeSprites[static_cast<std::size_t>(spriteIndex)];
    if (static_cast<std::size_t>(++spriteIndex) >= cycle) spriteIndex = 0;
}

void AirshipIntake::OnCloned(const engine::CloneMap& map) {
    for (AirshipIntakeEntry& entry : AirshipIntakeEntries) entry.SpriteRenderer = map.Remap(entry.SpriteRenderer);
}
