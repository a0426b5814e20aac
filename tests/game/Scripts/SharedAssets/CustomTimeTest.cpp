// The in-game clock's holds: the clock runs at the lowest coefficient held, and ending one
// hold never ends another.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/SharedAssets/CustomTime.h"

namespace {

// One action on the clock. The holder matters only to Hold and Release, and the coefficient only
// to Hold and Base; the cases fill the unused field with an empty name or 0.
struct Step {
    enum Kind { Hold, Release, ReleaseAll, Base } kind;
    const char* holder;
    float coef;
};

TEST(CustomTimeTest, TheClockRunsAtTheLowestHoldAndReleasesAreIndependent) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float expected;
    };
    const Case cases[] = {
        {"nothing held", {}, 1.0f},
        {"a pause stops it", {{S::Hold, CustomTime::HoldPause, 0}}, 0.0f},
        {"a second pause is still one hold",
         {{S::Hold, CustomTime::HoldPause, 0}, {S::Hold, CustomTime::HoldPause, 0}, {S::Release, CustomTime::HoldPause, 0}},
         1.0f},
        {"a distortion ending during a pause",
         {{S::Hold, CustomTime::HoldTimeDistortion, 0.5f}, {S::Hold, CustomTime::HoldPause, 0},
          {S::Release, CustomTime::HoldTimeDistortion, 0}},
         0.0f},
        {"the pause ending during a distortion",
         {{S::Hold, CustomTime::HoldTimeDistortion, 0.5f}, {S::Hold, CustomTime::HoldPause, 0},
          {S::Release, CustomTime::HoldPause, 0}},
         0.5f},
        {"a pause over a tutorial stop ends, the stop stays",
         {{S::Hold, CustomTime::HoldTutorial, 0}, {S::Hold, CustomTime::HoldPause, 0},
          {S::Release, CustomTime::HoldPause, 0}},
         0.0f},
        {"releasing what is not held changes nothing",
         {{S::Hold, CustomTime::HoldTimeDistortion, 0.5f}, {S::Release, CustomTime::HoldPause, 0}}, 0.5f},
        {"leaving the level ends every hold and the base",
         {{S::Base, "", 0.25f}, {S::Hold, CustomTime::HoldTutorial, 0}, {S::Hold, CustomTime::HoldPause, 0},
          {S::ReleaseAll, "", 0}},
         1.0f},
        {"the base is under every hold", {{S::Base, "", 0.25f}, {S::Hold, CustomTime::HoldTimeDistortion, 0.5f}}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock for each case keeps holds and the base from carrying over.
        CustomTime clock;
        for (const Step& step : c.steps) switch (step.kind) {
                case S::Hold: clock.Hold(step.holder, step.coef); break;
                case S::Release: clock.Release(step.holder); break;
                case S::ReleaseAll: clock.ReleaseAll(); break;
                // The base joins the minimum without being a hold: 0.25 stays in force under a
                // hold of 0.5. ReleaseAll puts it back to 1 as well.
                case S::Base: clock.SetTimeCoef(step.coef); break;
            }
        EXPECT_FLOAT_EQ(clock.TimeCoef(), c.expected);
    }
}

}  // namespace
