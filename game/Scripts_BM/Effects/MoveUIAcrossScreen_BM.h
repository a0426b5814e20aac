#pragma once
// An icon that flies across the screen from one point to another: it moves straight there
// in `Duration` seconds of frame time, lifted along its height curve, fading by its fade
// curve and spinning a fixed amount each frame (towards the way it goes); on arrival it
// switches itself off, plays its sound and calls back. It draws on its own canvas, which
// is off while it sleeps.
//
// Positions are world positions; on a screen canvas its picture stands where the game
// camera sees them, over the screens below the canvas's order.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Canvas;
class Image;
class Sprite;
}  // namespace engine

class MoveUIAcrossScreen_BM : public engine::Component {
public:
    MoveUIAcrossScreen_BM() { SetEnabled(false); }

    engine::Canvas* Canvas = nullptr;
    engine::Image* ItemImage = nullptr;
    float StartingAlpha = 0.8f;
    float Duration = 0.8f;
    float RotationFrom = 10;  // degrees per frame
    float RotationTo = 10;
    engine::AnimationCurve TrajectoryCurveY = engine::AnimationCurve::Constant(0);
    engine::AnimationCurve FadeCurve = engine::AnimationCurve::Constant(1);
    engine::AudioClip* OnFinishSound = nullptr;

    // Flies `image`'s picture (its sprite and size) or, without one, `itemSprite` fitted at
    // the height `imageSizeY`, from `startPos` to `endPos`.
    void Go(const engine::Image* image, const engine::Sprite* itemSprite, float imageSizeY, engine::Vec3 startPos,
            engine::Vec3 endPos, GeneralCallback callback);
    void Finish();
    void Deactivate();

    float t = 0;
    engine::Vec3 Pos, StartPos, EndPos;
    float Rotation = 0;  // the z turn of each frame
    engine::Color Col{1, 1, 1, 1};

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Place(engine::Vec3 p);
    GeneralCallback callback_;
};
