#pragma once
// A unit's pause: waits the configured wait duration on the in-game clock, then calls back.
// Seam: the timer only; the full action comes later.

#include <functional>

#include "engine/core/Component.h"

class Character_BM;

class CharacterWait : public engine::Component {
public:
    ::Character_BM* Character = nullptr;

    void Initialize(::Character_BM* character);
    void Go(std::function<void()> callback);
};
