#pragma once
// A fighting unit of the game (hero, enemy, boss, the visiting character): a scene object
// with its attached scripts. It routes every change of its state to them (`SetState` is the
// one way to change it), starts its actions and hands control back to its AI when they end,
// and reacts to hits and death through its target. Units live in pools: they are
// deactivated, never destroyed.

#include <climits>
#include <functional>
#include <vector>

#include "Scripts/Characters/Definition/CharacterControl.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDropOffs_BM.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "Scripts_BM/Variables/FACING_DIRECTION_BM.h"
#include "Scripts_BM/Variables/MOTION_TYPE_BM.h"
#include "Scripts_BM/Variables/OUT_OF_SCREEN_CHECK.h"
#include "Scripts_BM/Variables/SPECIAL_ATTACK_TYPES.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}  // namespace engine
class CharacterEvent;
class CharacterCharacterEvent;
class CharacterFloatEvent;
class CharacterAI;
class CharacterStats;
class CharacterBuilder_BM;
class CharacterEquip_BM;
class CharacterAnimation_BM;
class CharacterWalk_BM;
class CharacterAttack_BM;
class CharacterPushBack_BM;
class CharacterBuff_BM;
class CharacterAbilities_BM;
class CharacterCharge_BM;
class CharacterCast_BM;
class CharacterThrow_BM;
class TargetSeeker_BM;
class CharacterTools_BM;
class PlayerInfoButton_BM;
class CharacterWait;
class HeroVicinityObserver;
class Target_BM;
class Striker_BM;
class Striker;
class Target;
class CharacterDefinition;
class CharacterConfig_BM;
class CharacterDefinition_BM;
class CharactersStatsGroups;
class Artefact;
class Encounter_BM;
class AbilityController_BM;
class BuffController;
class PotionValuable_BM;
class Weapon_BM;
class Armor_BM;
class Shield_BM;
class Helmet_BM;
class SpellController;
class ProjectileControllersPool;
class Arrow_BM;
class EquipmentDefinition;
class EquipmentSet_BM;

class Character_BM : public CharacterControl {
public:
    // Replaces the ordinary projectile shot or throw for one action (abilities pass it).
    using AttackDelegate = std::function<void()>;

    // Channels; each is optional.
    CharacterEvent* OnCharacterFinishedMoving = nullptr;       // a walk has ended
    CharacterCharacterEvent* OnCharacterHit = nullptr;         // (unit, attacker, damage) after every hit
    CharacterCharacterEvent* OnCharacterDeath = nullptr;       // (unit, attacker, damage)
    CharacterCharacterEvent* OnCharacterDeathFinished = nullptr;  // (unit, attacker, 0) after the death knock-back
    CharacterFloatEvent* OnSpiritLinkEvent = nullptr;          // (unit, damage) on a hit under spirit link
    CharacterFloatEvent* OnVampiricTouchEvent = nullptr;       // never raised

    // Attached scripts: set on the unit's template; the optional ones may stay none.
    ::CharacterAI* CharacterAI = nullptr;
    ::CharacterStats* CharacterStats = nullptr;
    CharacterBuilder_BM* CharacterBuilder = nullptr;
    CharacterEquip_BM* CharacterEquip = nullptr;
    CharacterAnimation_BM* CharacterAnimation = nullptr;
    CharacterWalk_BM* CharacterWalk = nullptr;
    CharacterAttack_BM* CharacterAttack = nullptr;
    CharacterPushBack_BM* CharacterPushBack = nullptr;
    CharacterBuff_BM* CharacterBuff = nullptr;
    CharacterAbilities_BM* CharacterAbilities = nullptr;
    CharacterCharge_BM* CharacterCharge = nullptr;
    CharacterCast_BM* CharacterCast = nullptr;
    CharacterThrow_BM* CharacterThrow = nullptr;
    TargetSeeker_BM* TargetSeeker = nullptr;
    CharacterTools_BM* CharacterTools = nullptr;
    PlayerInfoButton_BM* PlayerInfoButton = nullptr;
    ::CharacterWait* CharacterWait = nullptr;
    ::HeroVicinityObserver* HeroVicinityObserver = nullptr;
    Target_BM* Target = nullptr;
    Striker_BM* Striker = nullptr;

    FACING_DIRECTION_BM DefaultFacingDirection = FACING_DIRECTION_BM::Right;
    ::OUT_OF_SCREEN_CHECK OutOfScreenCheck = ::OUT_OF_SCREEN_CHECK::NONE;

    CharacterDefinition_BM* actualDefinition = nullptr;  // what the unit was last set up from
    AttackDelegate GoSpecialAttack;  // replaces the next attack's shot, or empty
    AttackDelegate GoSpecialThrow;   // replaces the next throw, or empty

    // --- Read-only state.
    engine::Vec2 PositionOffset() const { return positionOffset; }
    void SetPositionOffset(engine::Vec2 offset) { positionOffset = offset; }
    CHARACTER_STATE_BM ActualState() const { return actualState; }
    CHARACTER_STATE_BM PreviousState() const { return previousState; }
    FACING_DIRECTION_BM ActualFacingDirection() const { return actualFacingDirection; }
    CharacterDefinition_BM* ActualDefinition() const { return actualDefinition; }
    // The unit's configuration from its definition, or the defaults when it has none (or
    // there is no unit).
    static const CharacterConfig_BM& ConfigOf(const Character_BM* unit);
    SPECIAL_ATTACK_TYPES ActualSpecialAttack() const { return actualSpecialAttack; }
    ::Artefact* EquippedArtefact() const { return equippedArtefact; }
    bool Paused() const { return paused; }
    Character_BM* Attacker() const { return attacker; }
    // The equipped weapon's kind; NONE without a weapon.
    ATTACK_TYPE AttackType() const;
    // The item in each slot of the equipment component, or none.
    Weapon_BM* EquippedWeapon() const;
    Armor_BM* EquippedArmor() const;
    Helmet_BM* EquippedHelmet() const;
    Shield_BM* EquippedShield() const;
    Arrow_BM* EquippedArrow() const;
    MOTION_TYPE_BM ActualMotionType() const { return MOTION_TYPE_BM::WALK; }
    // The body rig's animation player; none without a rig.
    engine::Animator* ActualAnimator() const;
    // False only when dead or parked; the passing AI state counts as alive.
    bool IsAlive() const { return actualState != CHARACTER_STATE_BM::Die && actualState != CHARACTER_STATE_BM::Inactive; }
    bool CanFireAbility() const { return actualState == CHARACTER_STATE_BM::Moving; }
    // The player tapped the ability button while the hero was busy and the tap still holds.
    bool WaitingToFireAbility() const;
    // The 0-based place of the unit's index among the selected heroes; -1 when not selected.
    int SelectedInSlotIndex() const;
    // Where its hit-taking body is: loot falls from there. Without one, the unit's own place.
    engine::Vec3 TargetPosition() const;

    // --- Set-up and lifecycle.
    // Binds every attached script to this unit (pools call it once per new unit).
    void Initialize() override;
    // Sets the unit up from a definition (a missing stats group means the default one).
    void RefreshDefinition(CharacterDefinition* definition, CharactersStatsGroups* statsGroup, bool buildBody,
                           bool equipSet);
    void Activate();  // enters Idle
    // Enters Inactive and parks the unit at the configured inactive position.
    void Deactivate(bool clearSprites);
    // Prepares a level: full health from the stats, the given current health.
    void NewGameInit(float actualHP);
    void LevelFinishedInit();
    // Between levels: every buff stops and the encounter, move-adjust and buff speed
    // coefficients return to 1.
    void MainMenuInit();
    // Back in the main menu: the hero is healed to full at once, or, once health
    // replenishment is available and `replenishHP` is set, its health replenishment starts.
    void MainMenuShow(bool replenishHP);
    // An encounter starts: the unit walks at the encounter's speed and is asked what to do.
    void EncounterInit(Encounter_BM* encounter);
    void EncounterShow();  // back to the ordinary speed
    void Stop();  // enters Idle
    // Freeze and thaw; both are idempotent, so a second pause never outlives one resume.
    void PauseGame();
    void UnpauseGame();
    void SetSpritesSortingOrder(int baseValue);
    int SpritesSortingBase() const { return spritesSortingBase; }
    // The drawing slot the unit's runtime set dealt it (a lower slot is drawn in front);
    // the smallest int while it has none. Held on the unit, not on its tools component:
    // enemies have no tools component and are dealt slots too.
    int sortingOrderIndex = INT_MIN;
    void SetFacingDirection(FACING_DIRECTION_BM direction);
    // Puts the artefact (or none) on the hero and saves it as the hero's equipped artefact.
    void EquipArtefact(::Artefact* artefact);
    // Lets the equipment component equip the set, when there is one.
    void EquipSet(EquipmentSet_BM* equipmentSet);
    // Puts a weapon, helmet, shield, armour or arrow on the unit by its kind (other kinds are
    // not equipped here). An item that raises health keeps the unit's health ratio.
    void Equip(EquipmentDefinition* equipment, bool raiseEvents);

    // --- State and decisions.
    // The one way to change the unit's state (the AI's base step writes state AI itself).
    void SetState(CHARACTER_STATE_BM state);
    // Asks the AI for the next action; the completion callback of every action.
    void WhatToDo();
    // `posOffsetX` <= -1000 adds the formation offset x to `positionX`; `posOffsetY` <= -1000
    // takes the formation height, else `posOffsetY` itself (used only when `immediately`).
    void MoveTo(float positionX, float posOffsetX, float posOffsetY, bool immediately, bool defaultFacingOnFinish,
                bool jumpOnStart);
    void FinishedMoving();

    // --- Actions.
    void Attack(Target_BM* target);
    void AttackSpecial(Target_BM* target, AttackDelegate attackDelegate);
    void SpecialAttack(SPECIAL_ATTACK_TYPES type);
    void SpecialAttackFinished();
    void Wait();
    // Throwing: the throw action's projectile leaves at the clip's throwing event.
    void ThrowProjectile(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints, float damagePercent,
                         int buffsLevel, ProjectileControllersPool* pool);
    // The same throw, the delegate doing what leaves the hand at the release instead.
    void ThrowSpecial(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints, float damagePercent,
                      int buffsLevel, ProjectileControllersPool* pool, AttackDelegate throwDelegate);
    // Casting, the spell starting at the clip's casting event; an immediate cast starts it at
    // once without a change of state.
    void CastSpell(SpellController* spell, int level, bool immediately, engine::Vec3 startPos, engine::Vec3 targetPos);
    void OnFireProjectile();
    void FireAbility(AbilityController_BM* ability, int level);
    // The in-level button's firing: the button turns not ready and the equipped ability
    // fires at its own level.
    void FireActiveAbility();
    void AbilityButtonDownHandler();
    // Releasing the ability button changes nothing: the press alone fires.
    void ButtonUpHandler() {}
    // The ability's release: the bound button's countdown starts, when there is one.
    void StartAbilityCountDown();
    // Relays of the cast and throw clips' release points.
    void OnCastSpell();
    void OnThrowProjectile();

    // --- Combat reactions (listeners of the unit's target's hit and destroyed notices).
    void Hit(::Striker* striker, ::Target* target, float damage);
    void Die(::Striker* striker, ::Target* target, float damage);
    void DieFinished();
    bool CanCharacterBeKockedback(Striker_BM* strike, Target_BM* target) const;
    void Heal(float points, bool playPS, bool playSound);
    void PlaceBuffOnCharacter(BuffController* buffController, int level) override;
    // Recomputes the stats and passes the unit's damage to its striker.
    void RefreshStats();

    // A pooled copy points at its own attached scripts, not its template's.
    void OnCloned(const engine::CloneMap& map) override;

    // --- Written by the AI's base step only.
    void WriteStateDirectly(CHARACTER_STATE_BM state) {
        previousState = actualState;
        actualState = state;
    }

private:
    // The part of a state change that runs also when the state stays the same.
    void ApplyGameStateToParts();
    float StrikerDamage() const;

    engine::Vec2 positionOffset{0, 0};
    CHARACTER_STATE_BM actualState = CHARACTER_STATE_BM::Inactive;
    CHARACTER_STATE_BM previousState = CHARACTER_STATE_BM::Inactive;
    FACING_DIRECTION_BM actualFacingDirection = FACING_DIRECTION_BM::Right;
    SPECIAL_ATTACK_TYPES actualSpecialAttack = SPECIAL_ATTACK_TYPES::NONE;
    ::Artefact* equippedArtefact = nullptr;
    bool paused = false;
    Character_BM* attacker = nullptr;
    int spritesSortingBase = 0;
};
