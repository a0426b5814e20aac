#pragma once
// The loading scene's start-up: uncovers, loads the main scene beside itself, covers again
// once it has loaded, starts the main scene's game manager and unloads itself.

#include "engine/core/Component.h"

namespace engine { class Scene; }
class Fader;

class LoadGame : public engine::Component {
public:
    ::Fader* Fader = nullptr;
    int MainSceneIndex = 3;
    int LoadingSceneIndex = 2;
    float FaderDuration = 0.5f;

    void Start() override;
    void OnDestroy() override;

private:
    void SceneLoaded(engine::Scene& scene);
    void Covered();
    int loadedToken_ = 0;
};
