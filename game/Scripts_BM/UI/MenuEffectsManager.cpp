/*
 * Picks the decoration for the current area, shows it with the menu and hides it in two stages as
 * a level begins. MainMenuInit sets actualInstance, which the two new-game calls then act on; when
 * it is null they do nothing.
 */
#include "Scripts_BM/UI/MenuEffectsManager.h"

#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/UI/MainMenuEffect.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"

void MenuEffectsManager::Initialize() {
    CreatedInstances.clear();
    actualInstance = nullptr;
}

void MenuEffectsManager::MainMenuInit() {
    const Area_BM* area = Globals_BM::ActualArea;
    actualInstance = area && area->MenuEffectTemplate ? GetInstance(area->MenuEffectTemplate) : nullptr;
    if (actualInstance) actualInstance->Show();
}

MainMenuEffect* MenuEffectsManager::GetInstance(MainMenuEffect* effectTemplate) {
    if (!effectTemplate) return nullptr;
    // Only Index is compared, so a second template with the same Index gets the copy made from the
    // first, with that one's settings.
    for (MainMenuEffect* made : CreatedInstances)
        if (made->Index == effectTemplate->Index) return made;
    engine::GameObject* copy = engine::GameObject::Instantiate(effectTemplate->gameObject(), EffectsRoot);
    auto* effect = copy->GetComponent<MainMenuEffect>();
    if (!effect) return nullptr;
    effect->Initialize();
    CreatedInstances.push_back(effect);
    return effect;
}

void MenuEffectsManager::NewGameInit() {
    if (actualInstance) actualInstance->Hide(false);
}

void MenuEffectsManager::NewGameStart() {
    if (actualInstance) actualInstance->Hide(true);
}
