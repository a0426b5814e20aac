#pragma once
// The one in-game-time countdown with one pending step: the level's delayed steps go
// through it, so a pause (in-game clock at 0) holds them. A later Go replaces a pending one.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class GameDelayer : public engine::Component {
public:
    float Duration = 0;
    GeneralCallback Callback;

    GameDelayer() { SetEnabled(false); }  // idle until Go
    void Go(float duration, GeneralCallback callback);
    void Stop(bool withCallback);
    void ReturnToMenu();
    void Update() override;
};
