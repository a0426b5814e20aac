#pragma once
// A unit's spell cast: lasts the casting clip, run down on the unit's animation speed, then
// calls back; the spell starts at the clip's casting event, or at once for an immediate cast
// (which runs no timer and never calls back).

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "engine/core/Math.h"

class Character_BM;
class SpellController;

class CharacterCast_BM : public AbstractCharacterScript {
public:
    ::SpellController* SpellController = nullptr;  // the spell template
    float Duration = 0.0f;
    int Level = 0;
    engine::Vec3 StartPos{};
    engine::Vec3 TargetPos{};
    ::Character_BM* Character_BM = nullptr;

    void Initialize(CharacterControl* character) override;
    void Go(::SpellController* spellController, int level, bool immediately, engine::Vec3 startPos,
            engine::Vec3 targetPos, float clipLength, std::function<void()> callback);
    // A cast with no spell: only the timer.
    void Go(float clipLength, std::function<void()> callback) {
        Go(nullptr, 0, false, {}, {}, clipLength, std::move(callback));
    }
    // Starts a free copy of the stored spell from the shared spell pool with the stored
    // level, this unit and both positions; nothing without a spell or a pool.
    void CastSpell();
    void Finish();

    void Update() override;

private:
    std::function<void()> callback_;
};
