#pragma once
// The data of one airship rope: how its segments look, how long it is, how fast the hook
// flies and how heavy the pieces are at rest, while thrown and while wound back.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

struct RopeSegmentDefinition {
    const engine::Sprite* RopeSegmentSprite = nullptr;
    int SpriteSortingOrder = 1;
    engine::Vec2 StartPointOffset{-0.5f, 0.0f};
    engine::Vec2 EndPointOffset{0.5f, 0.0f};
};

class RopeDefinition : public engine::Asset {
public:
    std::vector<RopeSegmentDefinition> SegmentDefinitions;  // used in turn, cyclically
    int MaxRopeSegments = 10;                               // the base segment included
    const engine::Sprite* Icon = nullptr;                   // on the rope's aim button
    float SegmentMassDefault = 1.0f;
    float SegmentMassThrowing = 1.0f;
    float SegmentMassReset = 0.1f;
    float HookSpeed = 25.0f;
    const engine::Sprite* HookSpriteThrowing = nullptr;
    const engine::Sprite* HookSpriteResetting = nullptr;
    float HookMassDefault = 1.0f;
    float HookMassThrowing = 1.0f;
    float HookMassReset = 0.1f;
};
