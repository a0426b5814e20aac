#pragma once
// Tests that look at a screen with the tutorial switched on meet its steps first: this taps
// each step's highlighted spot through the pointer path, as a player does, until no sequence
// runs any more.

namespace testsupport {

class HeadlessGame;

// Frames, tapping the tutorial's spot whenever a step waits, until no sequence runs; false
// when one still runs after `frameLimit` frames.
bool TapThroughTutorial(HeadlessGame& game, int frameLimit = 900);

}  // namespace testsupport
