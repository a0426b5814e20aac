/*
 * Moves an object along a line at constant speed, with curves scaling its x and y. Go records both
 * ends and the distance, Update turns elapsed time into a share of the way, and Step places the
 * object or, at 1, finishes and calls back.
 */
#include "Scripts_BM/UI/MenuEffectMove.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {
float Lerp(float a, float b, float c) { return a + (b - a) * c; }
}  // namespace

void MenuEffectMove::Go(engine::Vec3 endPos, const engine::AnimationCurve& _trajectoryX,
                        const engine::AnimationCurve& _trajectoryY, GeneralCallback _callback) {
    startPosition = transform().position();
    endPosition = endPos;
    trajectoryX = _trajectoryX;
    trajectoryY = _trajectoryY;
    callback = std::move(_callback);
    elapsed = 0;
    const engine::Vec3 d = endPosition - startPosition;
    journeyLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    SetEnabled(true);
    // Nothing to travel: there already.
    if (journeyLength <= 0) Step(1);
}

void MenuEffectMove::Update() {
    elapsed += engine::Time::deltaTime();
    // A journey of 3 units at Speed 1.5 takes 2 seconds: after 1 second the share is 0.5.
    Step(elapsed * Speed / journeyLength);
}

void MenuEffectMove::Step(float u) {
    if (u >= 1) {
        transform().SetPosition(endPosition);
        SetEnabled(false);
        // The callback may call Go, which overwrites the member, so a copy is run.
        const GeneralCallback done = callback;
        if (done) done();
        return;
    }
    const float c = std::clamp(u, 0.0f, 1.0f);
    // The curves scale world coordinates, not distance travelled: a factor of 0.9 turns x 4 into
    // 3.6 but leaves x 0 alone.
    transform().SetPosition({trajectoryX.Evaluate(u) * Lerp(startPosition.x, endPosition.x, c),
                             Lerp(startPosition.y, endPosition.y, c) * trajectoryY.Evaluate(u),
                             Lerp(startPosition.z, endPosition.z, c)});
}
