/*
 * Checks for a running sequence, taps its spot if that is active and interactable, then runs one
 * frame so the game can react before the next check. Having no tutorial manager counts as
 * finished.
 */
#include "support/TutorialTaps.h"

#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameRunner.h"
#include "support/HeadlessGame.h"

namespace testsupport {

bool TapThroughTutorial(HeadlessGame& game, int frameLimit) {
    for (int frame = 0; frame < frameLimit; ++frame) {
        TutorialManager_BM* tutorial = TutorialManager_BM::instance;
        if (!tutorial || !tutorial->Running()) return true;
        engine::Button* spot = tutorial->MainButton;
        if (spot && spot->interactable && spot->gameObject().activeInHierarchy()) game.runner().Tap(*spot);
        game.RunFrames(1);
    }
    // The last frame may have ended the sequence after the loop's final check.
    return !TutorialManager_BM::instance || !TutorialManager_BM::instance->Running();
}

}  // namespace testsupport
