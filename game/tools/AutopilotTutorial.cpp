// The autopilot and the tutorial: it does what a step asks, tapping the highlighted spot
// through the pointer path once the step waits for it.

#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

void Autopilot::TapTutorial() {
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    engine::Button* spot = tutorial ? tutorial->MainButton : nullptr;
    if (spot && spot->interactable && spot->gameObject().activeInHierarchy()) game_.Tap(*spot);
}
