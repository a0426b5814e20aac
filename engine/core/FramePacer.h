#pragma once
// Paces the window's frame loop on the OS clock: logic steps at a fixed rate however fast
// pictures are drawn. A stall (a dragged window, a slow disk) is caught up by at most a few
// steps per picture; time beyond that is dropped rather than paid back in a burst.

namespace engine {

class FramePacer {
public:
    FramePacer(double step, int maxStepsPerPicture) : step_(step), max_(maxStepsPerPicture) {}
    // How many fixed steps are due at `now` (seconds on a monotonic clock). The first call
    // asks for one step.
    int StepsDue(double now);

private:
    double step_;
    int max_;
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

}  // namespace engine
