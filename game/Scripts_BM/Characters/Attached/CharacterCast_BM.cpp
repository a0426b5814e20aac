/*
 * Holds the data of one cast at a time: Go stores it, then either casts on the spot or enables the
 * script so that Update can count Duration down to Finish. CastSpell reads only the stored fields,
 * so it needs an earlier Go, and a later Go overwrites whatever the last one left.
 */
#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Attached/ActionTimer.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"

void CharacterCast_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterCast_BM::Go(::SpellController* spellController, int level, bool immediately, engine::Vec3 startPos,
                          engine::Vec3 targetPos, float clipLength, std::function<void()> callback) {
    SpellController = spellController;
    Level = level;
    StartPos = startPos;
    TargetPos = targetPos;
    Duration = clipLength;
    callback_ = std::move(callback);
    if (immediately) {
        CastSpell();
        return;
    }
    SetEnabled(true);
}

void CharacterCast_BM::Update() {
    Duration -= ActionTimerStep(Character_BM);
    // A step that lands exactly on 0 does not finish the cast; the next positive step does.
    if (Duration < 0.0f) Finish();
}

void CharacterCast_BM::Finish() {
    // Disabled before the callback, so that a callback which starts a new cast through Go leaves
    // the script enabled.
    SetEnabled(false);
    CallOnce(callback_);
}

void CharacterCast_BM::CastSpell() {
    if (!SpellController) return;
    SpellsPool_BM* pool = Globals::Config_basic ? Globals::Config_basic->SpellsPool : nullptr;
    if (!pool) return;
    if (::SpellController* spell = pool->GetSpellInstance(SpellController))
        spell->StartSpell(Level, Character_BM, StartPos, TargetPos);
}
