#pragma once
// A unit kind's body: the sprite alternatives of every part (one is drawn per build), where
// the part nodes sit, the rig's scale, the hit-box sizes, the parts' drawing order and the
// file of the rig's clips. Loaded from assets/units/bodysets.json.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/BodySet.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class BodySet_BM : public BodySet {
public:
    using SpriteList = std::vector<const engine::Sprite*>;

    SpriteList body, head_normal, head_equipped, eye_normal, eye_damage, hair_normal, hair_equipped, arm_left,
        arm_right, glove_left, glove_right, leg_left, leg_right, wings, cape;

    engine::Vec3 CharScale{0.8f, 0.8f, 0.8f};
    engine::Vec2 ColliderTargetSize{0.45f, 1.0f};
    engine::Vec2 ColliderTargetOffset{0.0f, 0.0f};
    float ColliderStrikerSize1 = 0.45f;
    engine::Vec2 EyePos{-0.36f, -0.2f};
    engine::Vec2 BodyPos{0.048f, -0.247f};
    engine::Vec2 HeadPos{0.19f, 0.295f};
    engine::Vec2 ArmFrontPos{-0.045f, 0.0f};
    engine::Vec2 ArmBackPos{0.14f, -0.043f};
    engine::Vec2 Leg0Pos{-0.09f, -0.29f};
    engine::Vec2 Leg1Pos{0.21f, -0.29f};
    engine::Vec2 WingsPos1{0.22f, 0.05f};

    // Place of each part in the rig's drawing order, by the builder's part name
    // ("bodyPartBody", ...); a part not listed keeps its place.
    std::map<std::string, int> DrawingOrder;
    std::string ClipsFile;  // the rig's clips, relative to assets/units/clips
    std::vector<std::unique_ptr<engine::AnimationClip>> Clips;  // read from ClipsFile

    // Keeps a sprite for the lists; the address stays valid for the set's life.
    const engine::Sprite* AddSprite(engine::Sprite sprite) {
        sprites_.push_back(std::move(sprite));
        return &sprites_.back();
    }

private:
    std::deque<engine::Sprite> sprites_;
};
