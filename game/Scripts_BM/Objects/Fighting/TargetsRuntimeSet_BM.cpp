/*
 * Tracks which members stand at the two ends of the set with one scan over x. The result is
 * stored, so movement shows only after the next RecomputeFrontAndRear, while Clear and the removal
 * of an end member renew it at once.
 */
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"

#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/core/Transform.h"

void TargetsRuntimeSet_BM::RecomputeFrontAndRear() {
    frontMostTarget = nullptr;
    rearMostTarget = nullptr;
    float smallest = 0.0f, largest = 0.0f;
    Target_BM* smallestAt = nullptr;
    Target_BM* largestAt = nullptr;
    for (Target_BM* target : Collection) {
        if (!target) continue;
        const float x = target->transform().position().x;
        // The null pointer, not the starting 0, marks the first member, so members all at x above
        // 0 work too.
        if (!smallestAt || x < smallest) smallest = x, smallestAt = target;
        if (!largestAt || x > largest) largest = x, largestAt = target;
    }
    const bool left = Direction == DIRECTION_1D::LEFT;
    frontMostTarget = left ? smallestAt : largestAt;
    rearMostTarget = left ? largestAt : smallestAt;
}

void TargetsRuntimeSet_BM::Clear() {
    RuntimeSet::Clear();
    frontMostTarget = nullptr;
    rearMostTarget = nullptr;
}

void TargetsRuntimeSet_BM::Remove(Target_BM* const& target) {
    RuntimeSet::Remove(target);
    if (target && (target == frontMostTarget || target == rearMostTarget)) RecomputeFrontAndRear();
}
