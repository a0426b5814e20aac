#pragma once
// Slows the whole fight: the in-game clock runs at half pace (so the distortion itself lasts
// twice its Duration in real seconds) and the active heroes animate at half speed.
//
// Several distortions may overlap: the clock returns to full pace only when the last running
// one ends, and a distortion of no duration slows nothing (it would end before it began and
// leave the clock slowed for good).

#include <vector>

#include "Scripts/Spells/SpellController.h"
#include "engine/core/GameObject.h"

class CharactersRuntimeSet_BM;

class SpellController_time_distortion : public SpellController {
public:
    static constexpr float SlowCoef = 0.5f;

    engine::ParticleEffect* EffectPS = nullptr;  // required
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;

    // How many distortions slow the clock now. A copy that went with its scene no longer
    // counts, so a rebuilt scene never inherits a clock held slow by nobody.
    static int Running();
    static void ResetForTests() { running.clear(); }

private:
    static void SetPace(CharactersRuntimeSet_BM* players, float coef);

    bool distorting = false;  // this copy holds the clock slowed
    static inline std::vector<engine::ObjectRef<SpellController_time_distortion>> running;
};
