#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"

#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"

namespace {
engine::Routine Slide(Character_BM* unit, float strength, float duration, std::function<void()>* callback) {
    float elapsed = 0.0f;
    // Backwards is away from where the unit faces.
    const float away = unit && unit->ActualFacingDirection() == FACING_DIRECTION_BM::Left ? 1.0f : -1.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        const float dt = ActionClock().DeltaTime();
        elapsed += dt;
        const float left = duration > 0.0f ? 1.0f - elapsed / duration : 0.0f;
        if (unit && left > 0.0f) {
            engine::Vec3 position = unit->transform().position();
            position.x += away * strength * left * dt;
            unit->transform().SetPosition(position);
        }
    }
    if (*callback) {
        auto done = std::move(*callback);
        *callback = nullptr;
        done();
    }
}
}  // namespace

void CharacterPushBack_BM::Initialize(CharacterControl* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterPushBack_BM::Go(float strength, std::function<void()> callback) {
    StopAllRoutines();
    SetEnabled(true);
    callback_ = std::move(callback);
    const float duration = Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->KnockbackDuration : 1.0f;
    StartRoutine(Slide(dynamic_cast<Character_BM*>(Character), strength, duration, &callback_));
}

void CharacterPushBack_BM::Cancel() {
    StopAllRoutines();
    callback_ = nullptr;
}
