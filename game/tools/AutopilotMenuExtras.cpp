// The autopilot with the menu's prompts: the rate prompt that shows after the chosen story
// location is answered "Not now" through its button.

#include "tools/Autopilot.h"

#include "Scripts/UI/MenuWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"

bool Autopilot::AnswerRatePrompt() {
    engine::Scene* main = game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* object = main ? main->Find("RateGameWindow") : nullptr;
    MenuWindow* window = object ? object->GetComponent<MenuWindow>() : nullptr;
    if (!window || !window->IsShown()) return false;
    // Until the window has slid in, its button cannot be reached; the autopilot waits for it.
    if (window->CloseButton && window->CloseButton->interactable) game_.Tap(*window->CloseButton);
    return true;
}
