#pragma once
// Seam: the level's trackers (the party's front and rear for the camera and the airship,
// the enemies' targets) come with the camera. Until then this keeps what the target seekers
// read: each side's front-most and rear-most hit box, recomputed every 0.3 s.

#include <vector>

#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "engine/core/Component.h"

class SidesTracker : public engine::Component {
public:
    std::vector<TargetsRuntimeSet_BM*> Sets;

    void Update() override {
        // 18 logic steps of 1/60 s.
        if (frames_++ % 18 != 0) return;
        for (TargetsRuntimeSet_BM* set : Sets)
            if (set) set->RecomputeFrontAndRear();
    }

private:
    int frames_ = 0;
};
