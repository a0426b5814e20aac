#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/core/Transform.h"

namespace {
engine::Routine Rush(Character_BM* unit, float length, std::function<void()> callback) {
    const CharacterDefinition_BM* def = unit ? unit->ActualDefinition() : nullptr;
    const float speed = def && def->CharacterConfig ? def->CharacterConfig->ChargeStrenth : CharacterConfig_BM{}.ChargeStrenth;
    const float ahead = unit && unit->ActualFacingDirection() == FACING_DIRECTION_BM::Left ? -1.0f : 1.0f;
    float elapsed = 0.0f;
    while (elapsed < length) {
        co_await engine::NextFrame();
        const float dt = ActionClock().DeltaTime();
        elapsed += dt;
        if (unit) {
            engine::Vec3 position = unit->transform().position();
            position.x += ahead * speed * dt;
            unit->transform().SetPosition(position);
        }
    }
    if (callback) callback();
}
}  // namespace

void CharacterCharge_BM::Initialize(CharacterControl* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterCharge_BM::Go(float length, std::function<void()> callback) {
    StopAllRoutines();
    SetEnabled(true);
    StartRoutine(Rush(dynamic_cast<Character_BM*>(Character), length, std::move(callback)));
}
