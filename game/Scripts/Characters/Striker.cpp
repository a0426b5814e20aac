/*
 * Holds the damage a hit box deals and switches its contact shapes. Refresh stores the numbers,
 * SetState turns contact on or off, and GetActualDamage works out the hit when it is called.
 */
#include "Scripts/Characters/Striker.h"

#include "Scripts/Characters/Target.h"

#include "engine/physics/Shape.h"

void Striker::Refresh(Character_BM*, float damage, float _damagePercent) {
    damagePoints = damage;
    damagePercent = _damagePercent;
}

void Striker::SetState(STRIKER_STATE state) {
    switch (state) {
        case STRIKER_STATE::OFF:
        case STRIKER_STATE::INACTIVE:
            active = false;
            SetCollider(false);
            break;
        case STRIKER_STATE::ACTIVE:
            active = true;
            SetCollider(true);
            break;
    }
}

void Striker::SetCollider(bool state) {
    if (StrikerCollider2D) StrikerCollider2D->SetEnabled(state);
    if (StrikerCollider3D) StrikerCollider3D->SetEnabled(state);
}

void Striker::OnCloned(const engine::CloneMap& map) {
    StrikerCollider2D = map.Remap(StrikerCollider2D);
    StrikerCollider3D = map.Remap(StrikerCollider3D);
}

// With 10 points and 5 percent, a target at 200 health takes 10 + 200 * 5 * 0.01 = 20; at 100
// health it takes 15.
float Striker::GetActualDamage(const Target& target) const {
    return damagePoints + target.actualHealth * damagePercent * 0.01f;
}
