#include "engine/core/FramePacer.h"

namespace engine {

int FramePacer::StepsDue(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1;
    }
    if (now > last_) owed_ += now - last_;  // a clock that goes back owes nothing
    last_ = now;
    int steps = 0;
    while (owed_ >= step_ && steps < max_) {
        owed_ -= step_;
        ++steps;
    }
    if (steps == max_ && owed_ >= step_) owed_ = 0;
    return steps;
}

}  // namespace engine
