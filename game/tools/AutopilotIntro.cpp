// The autopilot in the intro: it skips the story as a player in a hurry would, by its button.

#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

void Autopilot::SkipIntro() {
    engine::Scene* scene = game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Intro);
    engine::GameObject* object = scene ? scene->Find("Intro") : nullptr;
    auto* intro = object ? object->GetComponent<Intro_BM>() : nullptr;
    if (!intro || intro->Finishing() || !intro->SkipButton || !intro->SkipButton->activeInHierarchy()) return;
    if (auto* button = intro->SkipButton->GetComponent<engine::Button>()) game_.Tap(*button);
}
