/*
 * Does all its work in StartSpell: it works out the damage, the reach and the number of shots from
 * the level, then fires that many pooled projectiles from random points. Nothing is kept for later
 * frames, and pos is only scratch space for the latest point.
 */
#include "Scripts_BM/Spells/SpellController_firestorm.h"

#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Tools/Helpers.h"
#include "engine/core/Random.h"

int SpellController_firestorm::GetNumberOfShots(int _level) const {
    // Only the gain is rounded: levels 1 to 7 give 3, 3, 4, 5, 5, 5, 6 with the defaults.
    return Helpers::RoundToInt(MinimumShots) +
           Helpers::RoundToInt(static_cast<float>(_level - 1) * NoOfShotsGainPerLevel);
}

void SpellController_firestorm::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos,
                                           engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    if (!SkyFirestormPool) return;
    const float value = ActualValue(_level);
    const bool points = CalculationType == BUFF_CALCULATION_TYPE::ADDON;
    // The near edge stays fixed while the far edge grows: with the defaults level 1 reaches 6 and
    // level 3 reaches 6 + 2 x 6 = 18.
    const float maxDistance = MaxDistanceFromPlayer + MaxDistancePerLevel * static_cast<float>(_level - 1);
    auto& random = engine::Random::Global();
    const int shots = GetNumberOfShots(_level);
    for (int i = 0; i < shots; ++i) {
        pos.x = _startPos.x + random.Range(MinDistanceFromPlayer, maxDistance);
        // The height is drawn as a world coordinate and is not added to the start's own height.
        pos.y = random.Range(MinStartHeight, MaxStartHeight);
        pos.z = 0.0f;
        bool created = false;
        PooledObject<ProjectileController>* entry = SkyFirestormPool->GetInstance(created);
        // A shot without a pooled projectile is dropped, not retried, so fewer may fall than were
        // counted.
        if (!entry || !entry->ObjectInPool) continue;
        // The value fills just one of the two damage arguments, points for ADDON and percent
        // otherwise; the other is zero so that the damage isn't counted twice.
        entry->ObjectInPool->Fire(nullptr, pos, pos, points ? value : 0.0f, points ? 0.0f : value, _level,
                                  SkyFirestormPool, nullptr);
    }
}
