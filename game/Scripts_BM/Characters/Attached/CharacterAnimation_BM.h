#pragma once
// A unit's animation driver: plays the clip that fits the unit's state and weapon on the
// rig's animation player, measures the attack, cast, throw and charge clips (the actions
// time themselves on them), ramps the walk clip up to speed and freezes the player for a
// pause. Without a player it keeps its lengths and speed and plays nothing.

#include <string>
#include <vector>

#include "Scripts/Characters/CharacterScripts/CharacterAnimation.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "Scripts_BM/Variables/WEAPON_TYPE.h"

class Character_BM;
namespace engine { class Animator; }

class CharacterAnimation_BM : public CharacterAnimation {
public:
    ::Character_BM* Character_BM = nullptr;
    float ActualAnimSpeed = 1.0f;  // the player's speed saved at a pause
    float ActualSpeed = 0.0f;
    float TargetSpeed = 0.0f;
    float SpeedCoef = 1.0f;        // the walk clip's ramp
    // The clip names of the player read last, shared by every unit.
    static std::vector<std::string> AllClips;
    static void ResetStatics() { AllClips.clear(); }
    float AnimLengthAttackBow = 1.0f;
    float AnimLengthAttackMelee = 1.0f;
    float AnimLengthAttackStaff = 1.0f;
    float AnimLengthAttackCasting = 1.0f;
    float AnimLengthAttackStab = 1.0f;
    float AnimLengthThrows = 1.0f;
    float AnimLengthCharge = 1.0f;
    float actualAnimLength = 1.0f;      // the length of the clip now playing, at speed 1
    float actualAnimationSpeed = 1.0f;  // the player's speed; 0 while paused
    // The weapon that picks the clips. UNKNOWN follows the equipped weapon's kind, or for a
    // weapon of no kind the unit's kind of attack (a bow for ranged units, a staff for magic
    // ones, a sword for melee ones, none without a weapon).
    WEAPON_TYPE WeaponType = WEAPON_TYPE::UNKNOWN;
    std::string ActualClip;  // the clip last started

    float ActualAnimLength() const { return actualAnimLength; }
    float ActualAnimationSpeed() const { return actualAnimationSpeed; }
    // The configuration's base speed times the stats' speed modifier.
    float BaseAnimationSpeed() const;
    // The weapon the clips are chosen by (WeaponType, or the one the unit's kind implies).
    WEAPON_TYPE ActualWeaponType() const;
    engine::Animator* Animator() const;

    void Initialize(CharacterControl* character) override;
    // Base speed × coef, passed to the player (kept for the resume while paused).
    void SetSpeed(float coef);
    void UpdateAnimClipTimes();
    void SetState(CHARACTER_STATE_BM state);
    void PlayState(CHARACTER_STATE_BM state) { SetState(state); }

    void Walk();
    void Idle();
    void Damage();
    void Death();
    void Attack();
    void Attack1();
    void Attack2();
    void Shoot1();
    void Shoot2();
    void Shoot() { Shoot1(); }
    void Cast();
    void Throw();
    void Charge();
    void Jump();
    void Stab();
    void WalkAndAttack();
    void SpecialAttack();  // the charge special attack plays the casting clip
    void ResetAnimations();
    // `reset`: play from the start (a random point of the first half when `randomizeTime`);
    // otherwise cross-fade (0.1 with a random start, 0.01 without).
    void PlayAnimation(const std::string& anim, bool reset, bool randomizeTime);
    void SpeedCorrection();
    // Freeze and thaw; both idempotent, so two pauses need one resume.
    void PauseGame();
    void UnpauseGame();
    void Pause() { PauseGame(); }
    void Unpause() { UnpauseGame(); }
    bool PausedAnimation() const { return paused_; }
    void RefreshStats() {}

    void Update() override;

private:
    const char* ClipFor(int purpose) const;
    float ConfigStartSpeedCoef() const;
    float ConfigSpeedUpCoef() const;
    void SetPlayerSpeed(float speed);

    bool paused_ = false;
    bool ramping_ = false;
};
