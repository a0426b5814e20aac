#pragma once
// A unit's pause: waits the configured wait duration on the in-game clock, then calls back.

#include <functional>

#include "engine/core/Component.h"

class Character_BM;

class CharacterWait : public engine::Component {
public:
    ::Character_BM* Character = nullptr;
    float t = 0.0f;
    float duration = 1.0f;

    void Initialize(::Character_BM* character);
    void Go(std::function<void()> callback);

    void Update() override;

private:
    std::function<void()> callback_;
};
