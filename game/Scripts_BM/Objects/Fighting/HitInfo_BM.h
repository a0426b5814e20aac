#pragma once
// One floating number (or short text) that rises from a hit and fades. Pooled: shown by
// `Show`, it moves on the plain frame time for `duration` seconds, then hides itself and
// goes back to its pool. Drawing is plain state: position, text and colours.

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HitInfoPool_BM;
namespace engine {
class Canvas;
class Text;
}  // namespace engine

// The outline drawn round a text: a dark copy of the text set a little off it and drawn
// under it, which takes the outline's colour and follows the text's words.
class TextOutline : public engine::Component {
public:
    engine::Color effectColor{0, 0, 0, 1};
    engine::Text* copy = nullptr;  // optional; without it the outline only keeps its colour

    // Gives the copy the words of `text`, this outline's colour and its enabled state.
    void Follow(const engine::Text& text);
    void OnCloned(const engine::CloneMap& map) override;
};

class HitInfo_BM : public engine::Component {
public:
    engine::Canvas* HitInfoCanvas = nullptr;  // a world-space canvas
    engine::Text* hitInfoText = nullptr;
    TextOutline* hitInfoOutline = nullptr;  // optional
    engine::AnimationCurve MotionCurveX;    // over the animation time 0..1
    engine::AnimationCurve MotionCurveY;
    engine::AnimationCurve ColorCurve;      // the alpha of text and outline
    float duration = 0.5f;                  // seconds
    float Height = 1.5f;
    float Width = 0.5f;
    float t = 0.0f;
    float modifiedHeight = 0.0f;
    engine::Vec3 StartPos{0, 0, 0};
    engine::Vec3 pos{0, 0, 0};
    engine::Vec3 OrigPos{0, 0, 0};
    engine::Color colOutline{0, 0, 0, 1};
    engine::Color colorText{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    HitInfoPool_BM* Pool = nullptr;

    // Once, when the pool makes this copy: the game camera, the outline colour, the
    // resting place; hidden.
    void Initialize();
    // Shows `text`, or `number` rounded half to even when the text is empty.
    void Show(engine::Vec3 startPos, float number, const std::string& text, engine::Color _colorText,
              HitInfoPool_BM* pool);
    void Hide();
    void SetState(bool state);
    void Reset(engine::Vec3 _pos);

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void FollowText();
};
