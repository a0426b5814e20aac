/*
 * Plays the clip that fits a unit's state and weapon, and sets how fast the animator runs.
 * `SetState` leads to the method for the action, which for an attack, cast, throw or charge first
 * notes the clip's length in `actualAnimLength`, then hands the clip to `PlayAnimation`. A walk
 * also starts a ramp that `Update` carries up to full speed. Two similar names must be kept apart:
 * `actualAnimationSpeed` is the speed in force and drops to 0 in a pause, while `ActualAnimSpeed`
 * keeps the speed to return to.
 */
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

// Shared by all units: it lists the clips of whichever unit read its animator last.
std::vector<std::string> CharacterAnimation_BM::AllClips;

namespace {

// The order is the index into the bow and staff arrays of `ClipFor`; moving an entry here without
// moving it there plays the wrong clip.
enum Purpose { Idle, Walk, Damage, Attack1, Attack2, Jump };

}  // namespace

// `ActionTimerStep` multiplies by this same product, so clips and action timers keep pace. A
// configured 1.2 with a modifier of 0.5 gives 0.6.
float CharacterAnimation_BM::BaseAnimationSpeed() const {
    const float base = ::Character_BM::ConfigOf(Character_BM).BaseAnimationSpeed;
    const float modifier = Character_BM && Character_BM->CharacterStats ? Character_BM->CharacterStats->SpeedModifier() : 1.0f;
    return base * modifier;
}

float CharacterAnimation_BM::ConfigStartSpeedCoef() const {
    return ::Character_BM::ConfigOf(Character_BM).StartSpeedCoef;
}

float CharacterAnimation_BM::ConfigSpeedUpCoef() const {
    return ::Character_BM::ConfigOf(Character_BM).SpeedUpCoef;
}

// The first known answer wins: a type set on this object, the equipped weapon's, then one that
// suits the attack type. A melee unit with no weapon therefore counts as holding a sword, and
// `ClipFor` treats it as armed.
WEAPON_TYPE CharacterAnimation_BM::ActualWeaponType() const {
    if (WeaponType != WEAPON_TYPE::UNKNOWN || !Character_BM) return WeaponType;
    if (const Weapon_BM* weapon = Character_BM->EquippedWeapon())
        if (weapon->WeaponType != WEAPON_TYPE::UNKNOWN) return weapon->WeaponType;
    switch (Character_BM->AttackType()) {
        case ATTACK_TYPE::RANGED: return WEAPON_TYPE::BOW;
        case ATTACK_TYPE::MAGICAL: return WEAPON_TYPE::STAFF;
        case ATTACK_TYPE::MELEE: return WEAPON_TYPE::SWORD;
        default: return WEAPON_TYPE::UNKNOWN;
    }
}

engine::Animator* CharacterAnimation_BM::Animator() const {
    return Character_BM && Character_BM->CharacterBuilder ? Character_BM->CharacterBuilder->Animator : nullptr;
}

const char* CharacterAnimation_BM::ClipFor(int purpose) const {
    const WEAPON_TYPE weapon = ActualWeaponType();
    if (weapon == WEAPON_TYPE::BOW) {
        static const char* bow[] = {"anim_bow_idle", "anim_bow_walk", "anim_bow_damage",
                                    "anim_bow_shoot", "anim_bow_shoot_1", "anim_bow_jump"};
        return bow[purpose];
    }
    if (weapon == WEAPON_TYPE::STAFF) {
        static const char* staff[] = {"anim_staff_idle", "anim_staff_walk", "anim_staff_damage",
                                      "anim_staff_attack1", "anim_staff_attack2", "anim_staff_jump"};
        return staff[purpose];
    }
    const bool armed = weapon != WEAPON_TYPE::UNKNOWN;
    const bool heavy = weapon == WEAPON_TYPE::AXE || weapon == WEAPON_TYPE::BLUNT;
    switch (purpose) {
        case Purpose::Idle: return "anim_melee_idle";
        case Purpose::Walk: {
            const CharacterDefinition_BM* def = Character_BM ? Character_BM->ActualDefinition() : nullptr;
            return armed && def && def->Boss ? "anim_boss_walk" : "anim_melee_walk";
        }
        case Purpose::Damage: return "anim_melee_damage";
        case Purpose::Attack1: return "anim_melee_attack1";
        case Purpose::Attack2: return heavy ? "anim_melee_attack2" : "anim_melee_stab";
        default: return "anim_melee_jump";
    }
}

void CharacterAnimation_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetSpeed(1.0f);
    UpdateAnimClipTimes();
}

void CharacterAnimation_BM::SetPlayerSpeed(float speed) {
    if (engine::Animator* animator = Animator()) animator->SetSpeed(speed);
}

void CharacterAnimation_BM::SetSpeed(float coef) {
    const float speed = BaseAnimationSpeed() * coef;
    // A frozen player keeps standing; the new speed is the one the resume brings back.
    if (paused_) {
        ActualAnimSpeed = speed;
        return;
    }
    actualAnimationSpeed = speed;
    SetPlayerSpeed(speed);
}

void CharacterAnimation_BM::UpdateAnimClipTimes() {
    engine::Animator* animator = Animator();
    if (!animator) return;
    AllClips.clear();
    // Where two clips share a length, the one listed later wins. The staff attacks store twice
    // their clip, so 0.6 becomes 1.2, and a length whose clip is not listed keeps its old value.
    for (const engine::AnimationClipLength& clip : animator->ClipLengths()) {
        AllClips.push_back(clip.name);
        const std::string& n = clip.name;
        if (n == "anim_staff_casting") AnimLengthAttackCasting = clip.length;
        else if (n == "anim_bow_shoot" || n == "anim_bow_shoot_1") AnimLengthAttackBow = clip.length;
        else if (n == "anim_melee_attack1" || n == "anim_melee_attack2") AnimLengthAttackMelee = clip.length;
        else if (n == "anim_staff_attack1" || n == "anim_staff_attack2") AnimLengthAttackStaff = 2.0f * clip.length;
        else if (n == "anim_melee_stab") AnimLengthAttackStab = clip.length;
        else if (n == "anim_throw") AnimLengthThrows = clip.length;
        else if (n == "anim_melee_charge") AnimLengthCharge = clip.length;
    }
}

void CharacterAnimation_BM::SetState(CHARACTER_STATE_BM state) {
    using S = CHARACTER_STATE_BM;
    switch (state) {
        case S::Inactive:
            // This state does not go through `PlayAnimation`, so the ramp has to be ended here.
            ramping_ = false;
            if (engine::Animator* animator = Animator()) animator->Stop();
            break;
        case S::Moving: Walk(); break;
        case S::Hit: Damage(); break;
        case S::Die: Death(); break;
        case S::Attack: Attack(); break;
        case S::Casting: Cast(); break;
        case S::Throwing: Throw(); break;
        case S::Charge: Charge(); break;
        default: Idle(); break;
    }
}

// With `reset` the clip starts at once; without it, it blends in from the current one. A random
// offset drawn between 0 and 0.5 keeps units given the same clip together from moving in step.
void CharacterAnimation_BM::PlayAnimation(const std::string& anim, bool reset, bool randomizeTime) {
    engine::Animator* animator = Animator();
    if (!animator) return;
    ActualClip = anim;
    // Anything but the walk ends the walk's ramp at the full speed.
    if (ramping_ && anim != ClipFor(Purpose::Walk)) {
        ramping_ = false;
        // In a pause the player must stay at 0; `UnpauseGame` then brings back the full speed, the
        // ramp being over.
        if (!paused_) SetPlayerSpeed(actualAnimationSpeed);
    }
    auto& random = engine::Random::Global();
    if (reset)
        animator->Play(anim, randomizeTime ? random.Range(0.0f, 0.5f) : 0.0f);
    else if (randomizeTime)
        animator->CrossFade(anim, 0.1f, random.Range(0.0f, 0.5f));
    else
        animator->CrossFade(anim, 0.01f, 0.0f);
}

void CharacterAnimation_BM::Idle() { PlayAnimation(ClipFor(Purpose::Idle), false, true); }

void CharacterAnimation_BM::Walk() {
    PlayAnimation(ClipFor(Purpose::Walk), false, true);
    // Begins the ramp anew with each call, even when the unit was already walking.
    SpeedCorrection();
}

void CharacterAnimation_BM::Damage() { PlayAnimation(ClipFor(Purpose::Damage), true, false); }
void CharacterAnimation_BM::Death() { PlayAnimation("anim_death1", true, false); }
void CharacterAnimation_BM::ResetAnimations() { PlayAnimation("anim_init", true, false); }
void CharacterAnimation_BM::Jump() { PlayAnimation(ClipFor(Purpose::Jump), true, false); }
void CharacterAnimation_BM::Stab() { PlayAnimation("anim_melee_stab", true, false); }
void CharacterAnimation_BM::WalkAndAttack() { PlayAnimation("anim_melee_walk_and_attack", false, false); }

void CharacterAnimation_BM::Attack() {
    // A draw of 0.5 gives the first attack and one of 0.2 or less the second.
    if (engine::Random::Global().Value() > 0.2f)
        Attack1();
    else
        Attack2();
}

void CharacterAnimation_BM::Attack1() {
    switch (ActualWeaponType()) {
        case WEAPON_TYPE::AXE:
        case WEAPON_TYPE::BLUNT:
            actualAnimLength = AnimLengthAttackMelee;
            PlayAnimation(ClipFor(Purpose::Attack1), true, false);
            break;
        case WEAPON_TYPE::STAFF:
            actualAnimLength = AnimLengthAttackStaff;
            PlayAnimation(ClipFor(Purpose::Attack1), false, false);
            break;
        case WEAPON_TYPE::BOW: Shoot1(); break;
        default:
            actualAnimLength = AnimLengthAttackMelee;
            PlayAnimation(ClipFor(Purpose::Attack1), false, false);
            break;
    }
}

void CharacterAnimation_BM::Attack2() {
    // The length has to follow the clip `ClipFor` picks: an axe or blunt weapon plays
    // `anim_melee_attack2`, while a sword stabs and needs the stab's length. The bow leaves early
    // because `Shoot2` has already set the length and started the clip.
    switch (ActualWeaponType()) {
        case WEAPON_TYPE::AXE:
        case WEAPON_TYPE::BLUNT: actualAnimLength = AnimLengthAttackMelee; break;
        case WEAPON_TYPE::STAFF: actualAnimLength = AnimLengthAttackStaff; break;
        case WEAPON_TYPE::BOW: Shoot2(); return;
        default: actualAnimLength = AnimLengthAttackStab; break;
    }
    PlayAnimation(ClipFor(Purpose::Attack2), true, false);
}

void CharacterAnimation_BM::Shoot1() {
    actualAnimLength = AnimLengthAttackBow;
    PlayAnimation("anim_bow_shoot", true, false);
}

void CharacterAnimation_BM::Shoot2() {
    actualAnimLength = AnimLengthAttackBow;
    PlayAnimation("anim_bow_shoot_1", true, false);
}

void CharacterAnimation_BM::Cast() {
    actualAnimLength = AnimLengthAttackCasting;
    PlayAnimation("anim_staff_casting", true, false);
}

void CharacterAnimation_BM::Throw() {
    actualAnimLength = AnimLengthThrows;
    PlayAnimation("anim_throw", true, false);
}

void CharacterAnimation_BM::Charge() {
    actualAnimLength = AnimLengthCharge;
    PlayAnimation("anim_melee_charge", true, false);
}

void CharacterAnimation_BM::SpecialAttack() {
    actualAnimLength = AnimLengthAttackCasting;
    Cast();
}

void CharacterAnimation_BM::SpeedCorrection() {
    // During a pause `actualAnimationSpeed` is 0 and would make the walk ramp to a standstill, so
    // the saved speed is the target.
    TargetSpeed = paused_ ? ActualAnimSpeed : actualAnimationSpeed;
    SpeedCoef = ConfigStartSpeedCoef();
    ramping_ = true;
}

void CharacterAnimation_BM::Update() {
    if (!ramping_) return;
    engine::Animator* animator = Animator();
    if (!animator) {
        ramping_ = false;
        return;
    }
    if (!(animator->speed() > 0.0f)) return;  // a frozen unit does not ramp
    // Each call sets one step. With a target of 1.2, a start coefficient of 0.5 and a step of
    // 0.25, the calls give 0.6, 0.9 and then 1.2, where the ramp ends. A step that would pass the
    // target is cut to it.
    ActualSpeed = TargetSpeed * SpeedCoef;
    if (TargetSpeed > ActualSpeed) {
        animator->SetSpeed(ActualSpeed);
        SpeedCoef += ConfigSpeedUpCoef();
    } else {
        animator->SetSpeed(TargetSpeed);
        ramping_ = false;
    }
}

void CharacterAnimation_BM::PauseGame() {
    // A second pause would save the 0 set by the first, and the unit would stay frozen after the
    // resume.
    if (paused_) return;
    paused_ = true;
    ActualAnimSpeed = actualAnimationSpeed;
    actualAnimationSpeed = 0.0f;
    SetPlayerSpeed(0.0f);
}

void CharacterAnimation_BM::UnpauseGame() {
    if (!paused_) return;
    paused_ = false;
    actualAnimationSpeed = ActualAnimSpeed;
    // A ramp cut off by the pause goes on from the step it had reached instead of jumping to full
    // speed; `Update` needs a player speed above 0 to continue it.
    SetPlayerSpeed(ramping_ ? TargetSpeed * SpeedCoef : actualAnimationSpeed);
}
