#pragma once
// Holds a walking hero back near the airship: a hero that gets further ahead of the airship
// than the allowed distance (plus its own formation offset) waits for it.

#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "engine/core/Component.h"

class Character_BM;

class HeroVicinityObserver : public engine::Component {
public:
    ::Character_BM* Character_BM = nullptr;

    void Initialize(::Character_BM* character);
    // On only while the hero is Moving during play.
    void SetState(CHARACTER_STATE_BM state);
    // The check against an airship standing at `airshipX`: the hero waits when too far ahead.
    void Observe(float airshipX);

    // Each frame: watches the current airship's level object while it is there and alive.
    void Update() override;
};
