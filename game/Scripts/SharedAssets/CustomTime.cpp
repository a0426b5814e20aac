/*
 * Keeps the clock's coefficient in step with its base and named holds: each change to either ends
 * in Recompute, which derives timeCoef afresh for DeltaTime to use.
 */
#include "Scripts/SharedAssets/CustomTime.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"

float CustomTime::DeltaTime() const {
    const float frame = engine::Time::deltaTime();
    return timeCoef == 1.0f ? frame : frame * timeCoef;
}

void CustomTime::SetTimeCoef(float coef) {
    base_ = coef;
    Recompute();
}

void CustomTime::Hold(const std::string& holder, float coef) {
    holds_[holder] = coef;
    Recompute();
}

void CustomTime::Release(const std::string& holder) {
    holds_.erase(holder);
    Recompute();
}

void CustomTime::ReleaseAll() {
    holds_.clear();
    base_ = 1.0f;
    Recompute();
}

void CustomTime::Recompute() {
    float coef = base_;
    // Holds can only lower the base: with base 1, holds of 0.5 and 0 give 0, and releasing the 0
    // gives 0.5.
    for (const auto& [holder, held] : holds_) coef = std::min(coef, held);
    timeCoef = coef;
}

float InGameDeltaTime() {
    return Globals::InGameTime ? Globals::InGameTime->DeltaTime() : engine::FrameClock::Instance().DeltaTime();
}
