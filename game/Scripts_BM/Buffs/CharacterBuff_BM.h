#pragma once
// A unit's buff manager: at most one copy of each buff (by Index) per unit, copied from
// the template at its first placement; starts and stops them and reports starts and ends
// to the unit, which re-evaluates its stats.

#include <string>
#include <vector>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts/Variables/GeneralCallback.h"

class BuffController;
class Character_BM;
class HitInfoPool_BM;
class ProjectileControllersPool;
enum class CHARACTER_STATE_BM;
namespace engine {
class Transform;
}

class CharacterBuff_BM : public AbstractCharacterScript {
public:
    engine::Transform* BuffsRoot = nullptr;  // parent of the buff copies
    HitInfoPool_BM* HitInfoPool = nullptr;   // for buff messages
    bool debuff = false;                     // read by nothing
    GeneralCallback CallbackStart;           // of the latest placement
    GeneralCallback CallbackFinish;
    ::Character_BM* Character_BM = nullptr;  // the carrier
    std::vector<BuffController*> ActualBuffs;  // in order of first placement

    bool Debuff() const { return debuff; }

    // Binds the manager to the carrier with no buffs.
    void Initialize(CharacterControl* character) override;
    // The unit's copy of the template's Index, made under BuffsRoot at the first call.
    BuffController* GetBuffInstance(BuffController* buffTemplate);
    // Starts the copy at `level` unless it already runs (then it keeps its level and time);
    // callbackStart runs either way.
    void PlaceBuffOnCharacter(BuffController* buffTemplate, int level, GeneralCallback callbackStart,
                              GeneralCallback callbackFinish);
    // The finish callback of every buff: the latest placement's callbackFinish.
    void BuffFinished();
    // Inactive, AI, FinishedMoving, Die (and unknown states) end every buff.
    void SetState(CHARACTER_STATE_BM state);
    // Each stops the matching active buffs without their finish callback, then refreshes the
    // unit's stats once.
    void StopAllBuffs();
    void StopBuffsOnHit();
    int StopAllDebuffs();  // the number stopped
    // The projectile pool of the first active buff that has one, and that buff; none, none.
    ProjectileControllersPool* GetAlternativeProjectile(BuffController*& buffController) const;
    // A floating white message one unit above the carrier.
    void ShowBuffMessage(const std::string& text);
    void InitForGame();
    void MainMenu();
    void ResetEffects() {}

private:
    void RefreshCarrierStats();
};
