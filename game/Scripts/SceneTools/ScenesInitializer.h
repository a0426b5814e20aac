#pragma once
// The first scene's start-up: opens the intro scene until the intro has been shown once,
// else the loading scene.

#include "engine/core/Component.h"

class ScenesInitializer : public engine::Component {
public:
    int IntroSceneIndex = 2;  // 0: there is no intro scene
    int LoadingSceneIndex = 3;

    void Start() override;
};
