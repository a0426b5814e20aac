#pragma once
// The animated decoration an area brings to the main menu. The menu's effects manager makes
// one copy per kind (`Index`) from the area's template and reuses it: Initialize once when
// made, Show when the menu opens, Hide(false) while a level is set up, Hide(true) when it starts.

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine { class Animator; }
class MenuEffectMove;

class MainMenuEffect : public engine::Component {
public:
    MainMenuEffect() = default;
    MainMenuEffect(const MainMenuEffect&) = default;

    int Index = 1;  // the kind of decoration

    virtual void Initialize() {}
    virtual void Show() {}
    virtual void Hide(bool /*immediatelly*/) {}
    virtual void Activate() {}
    virtual void Deactivate() {}

    // The decorations' own draws: they never take numbers from the game's stream, so the
    // story plays the same with or without them.
    static engine::Random& DecorationRandom();
};

// A butterfly that flutters in from a side or from above, lands on one of its spots and
// flies off to the right when a level is set up.
class MainMenuEffect_butterfly : public MainMenuEffect {
public:
    MainMenuEffect_butterfly() = default;
    MainMenuEffect_butterfly(const MainMenuEffect_butterfly&) = default;

    engine::Animator* AnimationWingLeft = nullptr;   // each plays the clip "ButterflyWing"
    engine::Animator* AnimationWingRight = nullptr;
    ::MenuEffectMove* MenuEffectMove = nullptr;
    std::vector<engine::Vec3> EndPosOffsets;  // landing spots, world x and y
    float StartPosY = 0.9f;
    float AnimationSpeedMove = 2.0f;
    float AnimationSpeedIdle = 0.8f;
    engine::AnimationCurve TrajectoryX = engine::AnimationCurve::Constant(1);
    engine::AnimationCurve TrajectoryY = engine::AnimationCurve::Constant(1);
    engine::Vec3 startPosition;
    engine::Vec3 landing;  // the spot of the last Show
    bool fromAbove = false;  // how the last Show came in

    static constexpr const char* kWingClip = "ButterflyWing";

    void Initialize() override;
    void Show() override;
    void MoveFinished();
    void Hide(bool immediatelly) override;
    void Activate() override;
    void Deactivate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetWingSpeed(float speed);
};
