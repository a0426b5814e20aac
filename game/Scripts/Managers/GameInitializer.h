#pragma once
// The framework's initialiser: holds the two lists that bring the main scene up, one run at
// creation (the globals, the game's own run state and progress record, localisation) and
// one run by Initialize (the channel wiring first, then each screen), followed by a short
// real-time pause before the game manager continues.

#include <functional>
#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine { class Camera; }
class Fader;
class Config_basic;
class Config_events;
class Config_collections;
class Config_audio;
class CustomTime;

class GameInitializer : public engine::Component {
public:
    engine::Camera* GameCamera = nullptr;
    engine::Camera* UICamera = nullptr;
    Fader* AllScreenFader = nullptr;
    ::Config_basic* Config_basic = nullptr;
    ::Config_events* Config_events = nullptr;
    ::Config_collections* Config_collections = nullptr;
    ::Config_audio* Config_audio = nullptr;
    CustomTime* InGameTime = nullptr;
    CustomTime* UITime = nullptr;
    std::vector<std::function<void()>> InitializersAwake;  // the creation-time list
    std::vector<std::function<void()>> Initializers;       // the main list
    GeneralCallback callback;

    void InitGlobals();
    virtual void InitializeAtAwake();
    virtual void Initialize(GeneralCallback onFinished);

private:
    engine::Routine FinishInitialization();
};
