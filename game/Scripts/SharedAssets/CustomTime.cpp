#include "Scripts/SharedAssets/CustomTime.h"

#include "engine/core/Engine.h"

float CustomTime::DeltaTime() const {
    const float frame = engine::Time::deltaTime();
    return timeCoef == 1.0f ? frame : frame * timeCoef;
}
