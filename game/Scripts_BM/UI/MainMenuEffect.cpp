/*
 * Flies a butterfly into the menu, lets it rest with slower wings, and flies it out again. Show
 * picks a landing spot and an entry point at random, and MenuEffectMove carries the object between
 * them, reporting back through callbacks that slow the wings or switch the object off. Activate
 * and Deactivate keep the wing clips and the object's active state in step.
 */
#include "Scripts_BM/UI/MainMenuEffect.h"

#include "Scripts_BM/UI/MenuEffectMove.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Random& MainMenuEffect::DecorationRandom() {
    static engine::Random random(0xB077E4F1ull);
    return random;
}

void MainMenuEffect_butterfly::Initialize() {
    // One unit beyond the right edge. Despite its name this is where Hide sends the butterfly;
    // Show picks its own entry point.
    startPosition = {Globals_BM::ScreenEdgeRightX() + 1.0f, StartPosY, 0.0f};
    Deactivate();
}

void MainMenuEffect_butterfly::Show() {
    engine::Random& random = DecorationRandom();
    landing = {};
    if (!EndPosOffsets.empty()) {
        const engine::Vec3 spot = EndPosOffsets[random.Range(0, static_cast<int>(EndPosOffsets.size()))];
        landing = {spot.x, spot.y, 0.0f};
    }
    const float left = Globals_BM::ScreenEdgeLeftX(), right = Globals_BM::ScreenEdgeRightX();
    const float top = Globals_BM::ScreenEdgeTopY();
    engine::Vec3 entry;
    fromAbove = random.Range(0, 2) != 0;
    if (!fromAbove) {
        const float x = random.Range(0, 2) == 0 ? right + 0.2f : left - 0.2f;
        entry = {x, random.Range(3.0f, top), 0.0f};
    } else {
        entry = {random.Range(left, right), top + 0.3f, 0.0f};
    }
    // The object has to stand at the entry point before Go, because Go takes the current position
    // as the start of the flight.
    transform().SetPosition(entry);
    if (MenuEffectMove) {
        // From above the two curves swap axes.
        const engine::AnimationCurve& forX = fromAbove ? TrajectoryY : TrajectoryX;
        const engine::AnimationCurve& forY = fromAbove ? TrajectoryX : TrajectoryY;
        Activate();
        MenuEffectMove->Go(landing, forX, forY, [this] { MoveFinished(); });
    } else {
        Activate();
    }
    SetWingSpeed(AnimationSpeedMove);
}

void MainMenuEffect_butterfly::MoveFinished() { SetWingSpeed(AnimationSpeedIdle); }

void MainMenuEffect_butterfly::Hide(bool immediatelly) {
    // The flight out needs a mover and an active object; without either, the butterfly is switched
    // off at once.
    if (immediatelly || !MenuEffectMove || !gameObject().activeSelf()) {
        Deactivate();
        return;
    }
    SetWingSpeed(AnimationSpeedMove);
    MenuEffectMove->Go(startPosition, TrajectoryX, TrajectoryY, [this] { Deactivate(); });
}

void MainMenuEffect_butterfly::Activate() {
    gameObject().SetActive(true);
    for (engine::Animator* wing : {AnimationWingLeft, AnimationWingRight})
        if (wing) wing->Play(kWingClip);
}

void MainMenuEffect_butterfly::Deactivate() {
    for (engine::Animator* wing : {AnimationWingLeft, AnimationWingRight})
        if (wing) wing->Stop();
    // Stops a flight that is still under way, so its callback does not run later; Hide(true) can
    // cut a flight out short this way.
    if (MenuEffectMove) MenuEffectMove->Stop();
    gameObject().SetActive(false);
}

void MainMenuEffect_butterfly::SetWingSpeed(float speed) {
    for (engine::Animator* wing : {AnimationWingLeft, AnimationWingRight})
        if (wing) wing->SetSpeed(speed);
}

// The pointers were copied from the template, so each is passed through the map to reach the
// copy's own wings and mover.
void MainMenuEffect_butterfly::OnCloned(const engine::CloneMap& map) {
    AnimationWingLeft = map.Remap(AnimationWingLeft);
    AnimationWingRight = map.Remap(AnimationWingRight);
    MenuEffectMove = map.Remap(MenuEffectMove);
}
