#pragma once
// A live list of hit boxes of one side, with the side's front-most and rear-most member
// along the direction in which that side advances.

#include "Scripts/SharedAssets/RuntimeSet.h"
#include "Scripts_BM/Variables/DIRECTION_1D.h"

class Target_BM;

class TargetsRuntimeSet_BM : public RuntimeSet<Target_BM*> {
public:
    DIRECTION_1D Direction = DIRECTION_1D::LEFT;  // where the members advance to

    Target_BM* FrontMostTarget() const { return frontMostTarget; }
    Target_BM* RearMostTarget() const { return rearMostTarget; }

    // Advancing LEFT, the front-most member has the smallest x and the rear-most the largest;
    // otherwise the other way round. Both none while the set is empty. The trackers call it
    // every 0.3 s.
    void RecomputeFrontAndRear();

    // A member that leaves stops being the front-most or rear-most one at once.
    void Remove(Target_BM* const& target) override;
    void Clear() override;

private:
    Target_BM* frontMostTarget = nullptr;
    Target_BM* rearMostTarget = nullptr;
};
