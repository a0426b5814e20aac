#pragma once
// Shows the current area's decoration in the main menu. Each kind of decoration (a template's
// `Index`) is copied once under EffectsRoot and reused for every area that brings it; only
// one is on screen.

#include <vector>

#include "engine/core/Component.h"

namespace engine { class Transform; }
class MainMenuEffect;

class MenuEffectsManager : public engine::Component {
public:
    engine::Transform* EffectsRoot = nullptr;
    std::vector<MainMenuEffect*> CreatedInstances;
    MainMenuEffect* actualInstance = nullptr;

    void Initialize();
    // The current area's decoration (none when the area brings none) is shown.
    void MainMenuInit();
    // The first made decoration of the template's kind; else a new copy, initialised.
    MainMenuEffect* GetInstance(MainMenuEffect* effectTemplate);
    void NewGameInit();
    void NewGameStart();
};
