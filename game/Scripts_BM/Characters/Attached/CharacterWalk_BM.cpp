#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"

#include <cmath>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/core/Transform.h"

namespace {
Character_BM* Unit(CharacterControl* character) { return dynamic_cast<Character_BM*>(character); }
}  // namespace

void CharacterWalk_BM::Initialize(CharacterControl* character) {
    Character = character;
    SetEnabled(false);
}

void CharacterWalk_BM::Go(float destinationX, bool defaultFacingOnFinish, bool jumpOnStart, std::function<void()> callback) {
    (void)jumpOnStart;
    DefaultFacingOnFinish = defaultFacingOnFinish;
    callback_ = std::move(callback);
    SetDestination(destinationX);
    SetEnabled(true);
}

void CharacterWalk_BM::SetDestination(float destinationX) {
    Destination = destinationX;
    if (Character_BM* unit = Unit(Character)) {
        const float x = unit->transform().position().x;
        if (destinationX != x)
            unit->SetFacingDirection(destinationX < x ? FACING_DIRECTION_BM::Left : FACING_DIRECTION_BM::Right);
    }
}

void CharacterWalk_BM::SetState(CHARACTER_STATE_BM state, ATTACK_TYPE attackType) {
    SetEnabled(state == CHARACTER_STATE_BM::Moving ||
               (state == CHARACTER_STATE_BM::Attack && attackType == ATTACK_TYPE::MELEE));
}

float CharacterWalk_BM::Speed() const {
    const Character_BM* unit = Unit(Character);
    if (!unit) return 0.0f;
    if (unit->CharacterStats) return unit->CharacterStats->MovingSpeed();
    const CharacterDefinition_BM* def = unit->ActualDefinition();
    return def && def->CharacterConfig ? def->CharacterConfig->BaseWalkSpeedGame : CharacterConfig_BM{}.BaseWalkSpeedGame;
}

void CharacterWalk_BM::Update() {
    Character_BM* unit = Unit(Character);
    if (!unit || unit->Paused()) return;
    engine::Vec3 position = unit->transform().position();
    const float step = Speed() * ActionClock().DeltaTime();
    const float gap = Destination - position.x;
    if (std::fabs(gap) <= step) {
        position.x = Destination;
        unit->transform().SetPosition(position);
        if (DefaultFacingOnFinish) unit->SetFacingDirection(unit->DefaultFacingDirection);
        // Only a walk ends in a callback; a melee unit that walks on while it strikes
        // simply stands at its destination.
        if (unit->ActualState() == CHARACTER_STATE_BM::Moving && callback_) {
            auto callback = std::move(callback_);
            callback_ = nullptr;
            callback();
        }
        return;
    }
    position.x += gap > 0 ? step : -step;
    unit->transform().SetPosition(position);
}
