// The autopilot and the tutorial: it does what a step asks, tapping the highlighted spot
// through the pointer path once the step waits for it.

#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

// A step covers the screen: from its start until its end, except the first lesson's walk
// towards the enemy (the level plays on undimmed until the battle stops) and while the
// level's pause has put the tutorial aside.
bool TutorialHoldsTheScreen(const TutorialManager_BM& tutorial) {
    if (!tutorial.Running() || !tutorial.Canvas || !tutorial.Canvas->enabled()) return false;
    const TutorialEntry* entry = tutorial.ActualSequence ? tutorial.ActualSequence->ActualEntry() : nullptr;
    if (const auto* lesson = dynamic_cast<const TutorialEntry_01_first_ability*>(entry)) return lesson->BattleStopped();
    return true;
}

}  // namespace

bool Autopilot::TapTutorial() {
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    if (!tutorial) return false;
    engine::Button* spot = tutorial->MainButton;
    if (spot && spot->interactable && spot->gameObject().activeInHierarchy()) game_.Tap(*spot);
    return TutorialHoldsTheScreen(*tutorial);
}
