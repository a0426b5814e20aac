#pragma once
// The first airship rope, before the hook and its segments (RopeScript) replaced it. It is
// kept for its name only: starting and stepping it do nothing.

#include "engine/core/Component.h"

class AirshipRope : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
