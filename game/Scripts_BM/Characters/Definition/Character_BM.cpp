/*
 * Keeps a unit's optional parts in step with its one current state and starts its actions. A
 * definition first supplies body, stats and equipment. After that, actions share a pattern:
 * SetState stops the scripts that do not belong to the new state, then the action's own script is
 * started with a callback that asks the AI for the next decision. Animation events come in midway
 * to release the shot, spell or throw. Hits and deaths interrupt this flow, and a death ends in an
 * event instead of a new decision.
 */
#include "Scripts_BM/Characters/Definition/Character_BM.h"

#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"

#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"

#include <algorithm>
#include <optional>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/CharacterScripts/CharacterAI.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/AnimationEvent_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWait.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Attached/HeroVicinityObserver.h"
#include "Scripts/Characters/CharacterScripts/CharacterAI.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

using S = CHARACTER_STATE_BM;

// The game state comes first: outside play and the finished level the target is off whatever the
// unit does. Within them a standing unit is INACTIVE, while one that moves, attacks, casts or is
// being hit is ACTIVE.
TARGET_STATE TargetStateFor(S state) {
    const GAME_STATE game = Globals::ActualGameState;
    if (game != GAME_STATE::GAME_ON && game != GAME_STATE::LEVEL_FINISHED) return TARGET_STATE::OFF;
    switch (state) {
        case S::Inactive:
        case S::AI:
        case S::Die: return TARGET_STATE::OFF;
        case S::Idle:
        case S::FinishedMoving: return TARGET_STATE::INACTIVE;
        default: return TARGET_STATE::ACTIVE;
    }
}

// Nothing for the states that leave the striker as it is.
std::optional<STRIKER_STATE> StrikerStateFor(S state) {
    // Stricter than the target: at the end of a level the striker is already off while the target
    // may still be on.
    if (Globals::ActualGameState != GAME_STATE::GAME_ON) return STRIKER_STATE::OFF;
    switch (state) {
        case S::Inactive:
        case S::AI:
        case S::Die: return STRIKER_STATE::OFF;
        case S::Idle:
        case S::FinishedMoving: return STRIKER_STATE::INACTIVE;
        case S::Moving: return STRIKER_STATE::ACTIVE;
        default: return std::nullopt;
    }
}

// Action methods call SetState before reading this, so the animation of the new state has been
// started by then. Without an animation part an action is given a length of 1.
float AnimLength(const CharacterAnimation_BM* animation) { return animation ? animation->actualAnimLength : 1.0f; }

}  // namespace

engine::Animator* Character_BM::ActualAnimator() const { return CharacterBuilder ? CharacterBuilder->Animator : nullptr; }

// An unarmed unit reports NONE, so SetState does not keep its walk running during an attack.
ATTACK_TYPE Character_BM::AttackType() const {
    const Weapon_BM* weapon = EquippedWeapon();
    return weapon ? weapon->AttackType : ATTACK_TYPE::NONE;
}

Weapon_BM* Character_BM::EquippedWeapon() const { return CharacterEquip ? CharacterEquip->EquippedWeapon() : nullptr; }
Armor_BM* Character_BM::EquippedArmor() const { return CharacterEquip ? CharacterEquip->EquippedArmor() : nullptr; }
Helmet_BM* Character_BM::EquippedHelmet() const { return CharacterEquip ? CharacterEquip->EquippedHelmet() : nullptr; }
Shield_BM* Character_BM::EquippedShield() const { return CharacterEquip ? CharacterEquip->EquippedShield() : nullptr; }
Arrow_BM* Character_BM::EquippedArrow() const { return CharacterEquip ? CharacterEquip->EquippedArrow() : nullptr; }

// Gives the hero's zero-based place among the selected players, or -1 when it is not selected or
// there are no stats. With a selection of 3, 1 the hero with index 1 gets 1.
int Character_BM::SelectedInSlotIndex() const {
    if (!Globals::GameStats) return -1;
    const std::vector<int>& selected = Globals::GameStats->SelectedPlayers;
    auto it = std::find(selected.begin(), selected.end(), index);
    return it == selected.end() ? -1 : static_cast<int>(it - selected.begin());
}

// A unit without a target part is aimed at by its own position.
engine::Vec3 Character_BM::TargetPosition() const {
    if (Target) return Target->transform().position();
    return transform().position();
}

// Gives each part present its link to this unit. Stats, animation, AI and builder are missing here
// because they are set up in RefreshDefinition, once a definition is known.
void Character_BM::Initialize() {
    CharacterControl::Initialize();
    if (CharacterEquip) CharacterEquip->Initialize(this);
    if (CharacterWalk) CharacterWalk->Initialize(this);
    if (CharacterAttack) CharacterAttack->Initialize(this);
    if (CharacterPushBack) CharacterPushBack->Initialize(this);
    if (CharacterBuff) CharacterBuff->Initialize(this);
    if (CharacterCharge) CharacterCharge->Initialize(this);
    if (CharacterTools) CharacterTools->Initialize(this);
    if (CharacterCast) CharacterCast->Initialize(this);
    if (CharacterThrow) CharacterThrow->Initialize(this);
    if (Target) Target->Initialize(this, nullptr);
    if (Striker) Striker->Initialize(this);
    if (CharacterAbilities) CharacterAbilities->Initialize(this);
    if (PlayerInfoButton) PlayerInfoButton->Initialize(this);
    if (TargetSeeker) TargetSeeker->Initialize(this);
    if (CharacterWait) CharacterWait->Initialize(this);
    if (HeroVicinityObserver) HeroVicinityObserver->Initialize(this);
}

void Character_BM::RefreshDefinition(CharacterDefinition* definition, CharactersStatsGroups* statsGroup, bool buildBody,
                                     bool equipSet) {
    // A definition of another type leaves this null: body, stats and AI are still set up from the
    // base definition, but ConfigOf then answers with the defaults and the seeker is not
    // refreshed.
    auto* def = dynamic_cast<CharacterDefinition_BM*>(definition);
    // A null definition leaves the unit exactly as it was.
    if (!definition) return;
    index = definition->Index;
    actualDefinition = def;
    // The builder is bound once, at the unit's first set-up (a later binding would take a
    // mirrored scale for the rig's own): until then its clips' hitting, casting and throwing
    // events reach no unit, and no shot ever leaves.
    if (CharacterBuilder && (!CharacterBuilder->AnimationEvent || CharacterBuilder->AnimationEvent->Character_BM != this))
        CharacterBuilder->Initialize(this);
    // The rig first: the hit box and the weapon take their sizes from the body set.
    if (buildBody && CharacterBuilder && definition->BodySet) CharacterBuilder->BuildBodySet(definition->BodySet, true);
    if (CharacterStats) CharacterStats->Initialize(this, statsGroup);
    if (CharacterAnimation) CharacterAnimation->Initialize(this);  // reads the clips' lengths too
    if (CharacterAI) CharacterAI->Initialize(this);
    // Without equipSet the unit keeps what it wears. A set of another type becomes null in the
    // cast and is ignored by EquipSet.
    if (equipSet) EquipSet(dynamic_cast<EquipmentSet_BM*>(definition->EquipmentSet));
    SetFacingDirection(DefaultFacingDirection);
    if (TargetSeeker && def) TargetSeeker->RefreshDefinition(def->TargetsToAttack, def->TagretSeekStrategy);
    if (Target) Target->RefreshDefinition();
    if (Striker) Striker->RefreshDefinition();
    if (def) {
        // Tells each item in the five allowed lists that this hero may own it; empty entries are
        // skipped.
        auto mark = [this](const auto& items) {
            for (EquipmentDefinition_BM* item : items)
                if (item) item->SetBelongsToHero(this);
        };
        mark(def->AllowedArmor);
        mark(def->AllowedArrows);
        mark(def->AllowedHelmets);
        mark(def->AllowedShields);
        mark(def->AllowedWeapons);
    }
}

void Character_BM::EquipSet(EquipmentSet_BM* equipmentSet) {
    if (equipmentSet && CharacterEquip) CharacterEquip->EquipSet(equipmentSet);
}

// Puts one item into the slot its type calls for and keeps the hero's share of health when the
// item changes the maximum. A hero at 60 of 80 has a ratio of 0.75, so a new maximum of 100 leaves
// it at 75.
void Character_BM::Equip(EquipmentDefinition* equipment, bool raiseEvents) {
    float ratio = 1.0f;
    // Must be read before the item goes on, as the old maximum is needed. A maximum of zero keeps
    // the ratio at 1 and avoids the division.
    if (Target && Target->FullHealth() > 0.0f) ratio = Target->ActualHealth() / Target->FullHealth();
    if (!equipment) return;
    if (CharacterEquip) {
        // The type of the item picks the slot. An item of none of these types changes no slot but
        // still goes through the steps below.
        if (auto* weapon = dynamic_cast<Weapon_BM*>(equipment))
            CharacterEquip->EquipWeapon(weapon);
        else if (auto* helmet = dynamic_cast<Helmet_BM*>(equipment))
            CharacterEquip->EquipHelmet(helmet);
        else if (auto* shield = dynamic_cast<Shield_BM*>(equipment))
            CharacterEquip->EquipShield(shield);
        else if (auto* armor = dynamic_cast<Armor_BM*>(equipment))
            CharacterEquip->EquipArmor(armor);
        else if (auto* arrow = dynamic_cast<Arrow_BM*>(equipment))
            CharacterEquip->EquipdArrow(arrow);
    }
    const STATS_TYPE stat = equipment->PrimaryStat;
    // Only stats that bear on health reach the target. A ratio of 0 is left out, so equipping a
    // hero without health does not touch its health values.
    if ((stat == STATS_TYPE::CONSTITUTION || stat == STATS_TYPE::DEFENCE || stat == STATS_TYPE::MAXHP) && Target &&
        CharacterStats && ratio > 0.0f && ratio <= 1.0f) {
        const float full = CharacterStats->TotalHealthPoints();
        Target->RefreshBasicStats(full, ratio * full);
        if (Target->ReplenishTarget) Target->ReplenishTarget->Go(index);
    }
    // Callers that pass false, such as a silent set-up, get neither the message nor the event.
    if (raiseEvents && Globals::Config_events) {
        if (Globals::Config_events->GlobalMessageEvent)
            Globals::Config_events->GlobalMessageEvent->Raise(
                equipment->LocalisedName() + " " + LocalizationManager::Localize("Equipped_message"), nullptr);
        if (Globals::Config_events->EquipmentEquippedEvent) Globals::Config_events->EquipmentEquippedEvent->Raise(equipment);
    }
}

void Character_BM::Activate() {
    if (CharacterBuilder) CharacterBuilder->Activate();
    SetState(S::Idle);
}

// Takes the unit out of use. The Inactive state switches off its running action scripts, so their
// callbacks do not come later, and only then is the unit moved to the parking position.
void Character_BM::Deactivate(bool clearSprites) {
    if (CharacterBuilder) CharacterBuilder->Deactivate(clearSprites);
    SetState(S::Inactive);
    if (PlayerInfoButton) PlayerInfoButton->Deactivate();
    if (Target) Target->StopReplenish();
    const engine::Vec3 parked =
        Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->InactivePosition : engine::Vec3{100, 100, 0};
    transform().SetPosition(parked);
}

void Character_BM::NewGameInit(float actualHP) {
    // A passive ability of the equipped artefact brings the hero back once per level.
    const AbilityController_BM* ability = CharacterAbilities ? CharacterAbilities->ActualAbility() : nullptr;
    const bool resurrectable = ability && ability->Resurrection;
    // Full health comes from the present stats, while the current health is the caller's value, so
    // a hero can start a level wounded.
    if (Target && CharacterStats) Target->NewGameInit(CharacterStats->TotalHealthPoints(), actualHP, resurrectable);
    if (Striker) Striker->Refresh(this, StrikerDamage(), 0.0f);
    if (PlayerInfoButton) PlayerInfoButton->NewGameInit();
    if (CharacterBuff) CharacterBuff->StopAllBuffs();
}

void Character_BM::LevelFinishedInit() {
    if (Target) Target->LevelFinishedInit();
}

void Character_BM::MainMenuInit() {
    if (CharacterAbilities) CharacterAbilities->DisconnectAbilityButton();
    if (CharacterBuff) CharacterBuff->StopAllBuffs();
    // Puts back to 1 the second coefficient, which encounters raise, and the third, which the
    // walk's ramp and formation boost change.
    if (CharacterStats) CharacterStats->AdjustSpeed(-1.0f, 1.0f, 1.0f, 1.0f);
}

// Brings the hero back to health in the menu. Without the replenish upgrade, or when the caller
// does not ask for it, health is full at once; otherwise the replenish script takes over.
void Character_BM::MainMenuShow(bool replenishHP) {
    if (PlayerInfoButton) PlayerInfoButton->MainMenuShow();
    if (!Target) return;
    const bool replenishAvailable = Globals::GameStats && Globals::GameStats->ReplenishLevel > 0;
    if (!replenishAvailable || !replenishHP) {
        Target->RefreshBasicStats(Target->FullHealth(), Target->FullHealth());
        return;
    }
    if (Target->ReplenishTarget) Target->ReplenishTarget->Go(index);
}

void Character_BM::EquipArtefact(::Artefact* artefact) {
    equippedArtefact = artefact;
    if (CharacterAbilities) CharacterAbilities->EquipAbility(artefact);
    GameStats* stats = Globals::GameStats;
    // Indexes count from 1. A unit outside the saved list still gets the artefact and its ability,
    // but nothing is saved.
    if (!stats || index < 1 || index > static_cast<int>(stats->EquippedArtefacts.size())) return;
    // A reference into the saved list, so the assignment below changes the stats themselves. Hero
    // 2 taking artefact 5 writes 5 into element 1; taking the artefact off writes 0.
    int& saved = stats->EquippedArtefacts[static_cast<std::size_t>(index - 1)];
    const int chosen = artefact ? artefact->Index : 0;
    // Compared before the assignment, after which the two would always be equal.
    const bool changed = saved != chosen;  // restoring the saved artefact flushes nothing
    saved = chosen;
    stats->SaveEquippedArtefactEntry(index, changed);
}

void Character_BM::EncounterInit(Encounter_BM* encounter) {
    (void)encounter;
    // Heroes hurry to an encounter at this factor, and EncounterShow sets it back to 1. The
    // decision that follows starts the walk there.
    const float coef = Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->PlayerSpeedCoef : 1.9f;
    if (CharacterStats) CharacterStats->AdjustSpeed(-1.0f, coef, -1.0f, -1.0f);
    WhatToDo();
}

void Character_BM::EncounterShow() {
    if (CharacterStats) CharacterStats->AdjustSpeed(-1.0f, 1.0f, -1.0f, -1.0f);
}

void Character_BM::Stop() { SetState(S::Idle); }

void Character_BM::PauseGame() {
    // The walk reads this flag each frame and stands still while it is set; it stays enabled and
    // goes on from the same place afterwards.
    paused = true;
    if (CharacterAnimation) CharacterAnimation->Pause();
}

void Character_BM::UnpauseGame() {
    paused = false;
    if (CharacterAnimation) CharacterAnimation->Unpause();
}

void Character_BM::SetSpritesSortingOrder(int baseValue) {
    // Rig and equipment get the same base, so the order between body parts and worn items holds
    // when the whole unit moves forward or back.
    spritesSortingBase = baseValue;
    if (CharacterBuilder) CharacterBuilder->SetSpritesSortingOrder(baseValue);
    if (CharacterEquip) CharacterEquip->SetSpritesSortingOrder(baseValue);
}

// A unit with a rig mirrors the rig; one without (a bare test unit) mirrors itself, so its
// weapon still faces the way it goes.
void Character_BM::SetFacingDirection(FACING_DIRECTION_BM direction) {
    actualFacingDirection = direction;
    if (CharacterBuilder) {
        CharacterBuilder->SetFacingDirection(direction);
        return;
    }
    engine::Vec3 scale = transform().localScale();
    // The size is taken without its sign, so repeated calls do not flip the unit back and forth: a
    // scale of -2 becomes 2 for Right and stays -2 for Left.
    const float size = scale.x < 0 ? -scale.x : scale.x;
    scale.x = direction == FACING_DIRECTION_BM::Left ? -size : size;
    transform().SetLocalScale(scale);
}

// Gives a usable configuration for any unit, even a null one, by falling back to one shared
// default object. The reference follows the present definition, so read it again after the
// definition changes.
const CharacterConfig_BM& Character_BM::ConfigOf(const Character_BM* unit) {
    static const CharacterConfig_BM defaults{};
    const CharacterDefinition_BM* def = unit ? unit->ActualDefinition() : nullptr;
    return def && def->CharacterConfig ? *def->CharacterConfig : defaults;
}

// Moves the unit to a state and brings its parts in line. Calling it with the present state
// restarts no animation and stops no action script, but the last step still runs, so a change of
// the game state reaches the target, striker and seeker.
void Character_BM::SetState(CHARACTER_STATE_BM state) {
    if (state != actualState) {
        previousState = actualState;
        // Written before the parts are told, so a part that asks the unit for its state sees the
        // new one.
        actualState = state;
        if (CharacterStats) CharacterStats->SetState(state);
        if (CharacterAnimation) CharacterAnimation->PlayState(state);
        // The attack type matters here because a melee unit keeps walking while it strikes, and
        // others stop.
        if (CharacterWalk) CharacterWalk->SetState(state, AttackType());
        if (CharacterAttack && state != S::Attack) CharacterAttack->SetEnabled(false);
        // Die is spared as well as Hit, since a dying unit may be pushed back too.
        if (CharacterPushBack && state != S::Hit && state != S::Die) CharacterPushBack->SetEnabled(false);
        // A charge outlives no other state: left running it would call back into the AI
        // after a hit, a death or a return to the pool.
        if (CharacterCharge && state != S::Charge) CharacterCharge->SetEnabled(false);
        if (CharacterBuff) CharacterBuff->SetState(state);
        if (CharacterAbilities) CharacterAbilities->SetState(state);
        // A cast survives only in Casting and a throw only in Throwing. Other states switch both
        // off, which drops their pending callbacks.
        if (state == S::Casting) {
            if (CharacterThrow) CharacterThrow->SetEnabled(false);
        } else {
            if (CharacterCast) CharacterCast->SetEnabled(false);
            if (CharacterThrow && state != S::Throwing) CharacterThrow->SetEnabled(false);
        }
        // Clears what the last walk left in this coefficient, so a walk broken off during its ramp
        // does not slow the next action. A new walk sets it again on each frame.
        if (CharacterStats) CharacterStats->AdjustSpeed(-1.0f, -1.0f, 1.0f, -1.0f);
    }
    ApplyGameStateToParts();
}

// Derives the switches that depend on both the game state and the unit's state. It does not rely
// on earlier values, so it can be repeated at no cost to the result.
void Character_BM::ApplyGameStateToParts() {
    if (Target) Target->SetState(TargetStateFor(actualState));
    if (Striker)
        if (auto strikerState = StrikerStateFor(actualState)) Striker->SetState(*strikerState);
    // Targets are sought only on the move during play; a unit that attacks or waits does not look
    // for another.
    if (TargetSeeker)
        TargetSeeker->SetState(Globals::ActualGameState == GAME_STATE::GAME_ON && actualState == S::Moving
                                   ? TARGET_SEEKER_STATE_BM::ACTIVE
                                   : TARGET_SEEKER_STATE_BM::INACTIVE);
    // Runs on each call, even when the state stays the same, so any SetState ends a pause under
    // way without its callback.
    if (CharacterWait) CharacterWait->SetEnabled(false);
    if (HeroVicinityObserver) HeroVicinityObserver->SetState(actualState);
}

void Character_BM::WhatToDo() {
    // The fallen and the parked take no more decisions: a late callback of an action
    // interrupted by death or deactivation must not wake them up.
    if (!IsAlive()) return;
    if (CharacterAI) CharacterAI->WhatToDo();
}

// Walks or jumps to a place. An offset of -1000 or less stands for the unit's own formation
// offset: a position of 5 with an offset of -2 leads to 3. The walk takes only x, so the height
// counts only for an immediate move.
void Character_BM::MoveTo(float positionX, float posOffsetX, float posOffsetY, bool immediately,
                          bool defaultFacingOnFinish, bool jumpOnStart) {
    const float x = posOffsetX <= -1000.0f ? positionX + positionOffset.x : positionX;
    const float y = posOffsetY <= -1000.0f ? positionOffset.y : posOffsetY;
    if (immediately) {
        // The trail is stopped around the jump, so that none is drawn between the old and the new
        // place.
        if (CharacterTools) CharacterTools->StopMoveTrail();
        transform().SetPosition({x, y, 0.0f});
        if (CharacterTools) CharacterTools->StartMoveTrail();
        return;
    }
    // A unit already walking is only redirected. It keeps the callback, the finish facing and the
    // speed ramp of the walk under way, and the new flags are not used.
    if (actualState == S::Moving && CharacterWalk) {
        CharacterWalk->SetDestination(x);
        return;
    }
    // The state must change first: it resets the walk's speed coefficient and stops other actions,
    // and Go then sets up the ramp on top.
    SetState(S::Moving);
    if (CharacterWalk) CharacterWalk->Go(x, defaultFacingOnFinish, jumpOnStart, [this] { FinishedMoving(); });
}

void Character_BM::FinishedMoving() {
    // Set before the event, so listeners find the walk finished and may give the unit its next
    // order.
    SetState(S::FinishedMoving);
    if (OnCharacterFinishedMoving) OnCharacterFinishedMoving->Raise(this);
}

// Starts an ordinary strike lasting one attack clip, after which the AI decides again. The hit or
// shot itself comes midway, from the clip's event.
void Character_BM::Attack(Target_BM* target) {
    SetState(S::Attack);
    // Cleared so that the clip's event fires the ordinary projectile and not the delegate of an
    // earlier special attack.
    GoSpecialAttack = nullptr;
    // A shot plays its sound when it leaves; a swing plays it as it starts.
    const Weapon_BM* weapon = EquippedWeapon();
    if (weapon && weapon->AttackType == ATTACK_TYPE::MELEE) Globals::PlaySound(weapon->HitSound);
    if (CharacterAttack) CharacterAttack->Go(Striker, target, AnimLength(CharacterAnimation), [this] { WhatToDo(); });
}

// Runs like Attack, but the clip's event calls the given delegate in place of the ordinary
// projectile. The delegate stays set until the next attack replaces or clears it. No weapon sound
// is played here.
void Character_BM::AttackSpecial(Target_BM* target, AttackDelegate attackDelegate) {
    SetState(S::Attack);
    GoSpecialAttack = std::move(attackDelegate);
    if (CharacterAttack) CharacterAttack->Go(Striker, target, AnimLength(CharacterAnimation), [this] { WhatToDo(); });
}

void Character_BM::SpecialAttack(SPECIAL_ATTACK_TYPES type) {
    // Only a charge is carried out here; other types leave the state and the countdown untouched.
    if (type != SPECIAL_ATTACK_TYPES::CHARGE) return;
    SetState(S::Charge);
    actualSpecialAttack = SPECIAL_ATTACK_TYPES::CHARGE;
    if (CharacterCharge) CharacterCharge->Go(AnimLength(CharacterAnimation), [this] { SpecialAttackFinished(); });
    // A charge starts the ability's countdown as it begins, whereas casts and throws wait for
    // their clip's event.
    StartAbilityCountDown();
}

void Character_BM::SpecialAttackFinished() {
    // Cleared before the decision, which may already start the next special attack.
    actualSpecialAttack = SPECIAL_ATTACK_TYPES::NONE;
    WhatToDo();
}

void Character_BM::Wait() {
    SetState(S::Waiting);
    // Entering Waiting switches the wait script off with the rest; it is started afterwards.
    if (CharacterWait) CharacterWait->Go([this] { WhatToDo(); });
}

// Starts an ordinary throw. The values are handed to the throw script now, but the projectile
// leaves only when the clip's event reaches OnThrowProjectile, so a throw interrupted before that
// event releases nothing.
void Character_BM::ThrowProjectile(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints,
                                   float damagePercent, int buffsLevel, ProjectileControllersPool* pool) {
    SetState(S::Throwing);
    GoSpecialThrow = nullptr;
    if (CharacterThrow)
        CharacterThrow->Go(startPos, targetPos, damagePoints, damagePercent, buffsLevel, pool,
                           AnimLength(CharacterAnimation), [this] { WhatToDo(); });
}

void Character_BM::ThrowSpecial(engine::Vec3 startPos, engine::Vec3 targetPos, float damagePoints,
                                float damagePercent, int buffsLevel, ProjectileControllersPool* pool,
                                AttackDelegate throwDelegate) {
    SetState(S::Throwing);
    // Set after the state change and kept until the next throw. The clip's event then calls it
    // instead of the ordinary release.
    GoSpecialThrow = std::move(throwDelegate);
    if (CharacterThrow)
        CharacterThrow->Go(startPos, targetPos, damagePoints, damagePercent, buffsLevel, pool,
                           AnimLength(CharacterAnimation), [this] { WhatToDo(); });
}

void Character_BM::CastSpell(SpellController* spell, int level, bool immediately, engine::Vec3 startPos,
                             engine::Vec3 targetPos) {
    // An immediate spell leaves the unit's state alone, so what it is doing goes on.
    if (!immediately) SetState(S::Casting);
    if (CharacterCast)
        CharacterCast->Go(spell, level, immediately, startPos, targetPos, AnimLength(CharacterAnimation),
                          [this] { WhatToDo(); });
    // An immediate spell starts the countdown here; one cast through the Casting state starts it
    // in OnCastSpell, when the clip reaches its casting moment.
    if (immediately) StartAbilityCountDown();
}

// Called by the attack clip at the moment of the shot. A special attack's delegate takes the place
// of the ordinary projectile, so the two are not both fired.
void Character_BM::OnFireProjectile() {
    if (GoSpecialAttack)
        GoSpecialAttack();
    else if (CharacterAttack)
        CharacterAttack->FireProjectile();
}

void Character_BM::FireAbility(AbilityController_BM* ability, int level) {
    if (ability && CharacterAbilities) CharacterAbilities->FireAbility(ability, level);
}

void Character_BM::FireActiveAbility() {
    if (!CharacterAbilities) return;
    // The button leaves its ready state before the ability runs. The countdown is not started here
    // but by the action: a charge at its start, a cast or throw at its clip's event.
    if (AbilityButton_BM* button = CharacterAbilities->AbilityButton()) button->SetReadyState(false);
    if (AbilityController_BM* ability = CharacterAbilities->ActualAbility()) {
        AbilityButton_BM::NotifyFired(*this, ability->Index, ability->Level());
        FireAbility(ability, ability->Level());
    }
}

// Reports a tap that came while the hero was busy. The hero's AI asks this at its next decision
// and then fires the ability; without a button the answer is false.
bool Character_BM::WaitingToFireAbility() const {
    const AbilityButton_BM* button = CharacterAbilities ? CharacterAbilities->AbilityButton() : nullptr;
    return button && button->WaitingToFire();
}

void Character_BM::AbilityButtonDownHandler() {
    if (!CharacterAbilities) return;
    if (AbilityController_BM* ability = CharacterAbilities->ActualAbility())
        CharacterAbilities->AbilityButtonDownHandler(ability, ability->Level());
}

void Character_BM::StartAbilityCountDown() {
    if (CharacterAbilities)
        if (AbilityButton_BM* button = CharacterAbilities->AbilityButton()) button->StartCountDown();
}

void Character_BM::OnCastSpell() {
    if (CharacterCast) CharacterCast->CastSpell();
    StartAbilityCountDown();
}

void Character_BM::OnThrowProjectile() {
    // An ability may have replaced the ordinary throw.
    if (GoSpecialThrow)
        GoSpecialThrow();
    else if (CharacterThrow)
        CharacterThrow->ThrowProjectile();
    // Runs after ordinary and special throws alike; a unit without an ability button is skipped.
    StartAbilityCountDown();
}

// Works through the effects of a hit on this unit: knock-back, buffs, healing and events. Health
// is not reduced here; the damage value is only passed on to listeners.
void Character_BM::Hit(::Striker* striker, ::Target* target, float damage) {
    if (!striker) return;
    auto* strikerBM = dynamic_cast<Striker_BM*>(striker);
    // Remembered for the events below. A striker of another kind counts as no attacker.
    attacker = strikerBM ? strikerBM->Character_BM : nullptr;
    auto* targetBM = dynamic_cast<Target_BM*>(target);
    // A hit without knock-back leaves the state alone, so the unit carries on with its attack or
    // walk. With knock-back the action is broken off and the AI decides again after the push.
    if (strikerBM && targetBM && CanCharacterBeKockedback(strikerBM, targetBM)) {
        SetState(S::Hit);
        if (CharacterPushBack) CharacterPushBack->Go(strikerBM->ActualKnockbackStrength(), [this] { WhatToDo(); });
    }
    // Must come before the striker's buffs are placed, or the hit could at once remove the buffs
    // it brings.
    if (CharacterBuff) CharacterBuff->StopBuffsOnHit();
    for (BuffController* buff : striker->Buffs)
        if (buff) PlaceBuffOnCharacter(buff, buff->Level());
    if (CharacterStats && CharacterStats->SpiritLink && OnSpiritLinkEvent) OnSpiritLinkEvent->Raise(this, damage);
    // The share is taken from full health, not from the damage: with a full health of 200 and 5
    // percent, the unit heals 10 points.
    if (CharacterStats && Target &&
        (CharacterStats->HealingOnHit.AddOn > 0.0f || CharacterStats->HealingOnHit.Percent > 0.0f))
        Heal(Target->FullHealth() * CharacterStats->HealingOnHit.Percent / 100.0f, true, true);
    if (OnCharacterHit) OnCharacterHit->Raise(this, attacker, damage);
}

// Ends the unit's actions and announces the death twice: once at the start, and once when the fall
// is over, which is when a push-back ends or, without one, within this same call.
void Character_BM::Die(::Striker* striker, ::Target* target, float damage) {
    (void)target;
    auto* strikerBM = dynamic_cast<Striker_BM*>(striker);
    attacker = strikerBM ? strikerBM->Character_BM : nullptr;
    // A knock-back from the last hit may still be under way; its callback would hand the
    // fallen unit back to its AI.
    if (CharacterPushBack) CharacterPushBack->Cancel();
    // The state is set before the event, so listeners already see the unit as fallen, and WhatToDo
    // is no use to them for waking it.
    SetState(S::Die);
    if (OnCharacterDeath) OnCharacterDeath->Raise(this, attacker, damage);
    const CharacterConfig_BM* config = actualDefinition ? actualDefinition->CharacterConfig : nullptr;
    // A unit without a configuration is pushed back.
    const bool pushBack = config ? config->PushBackOnDie : true;
    if (pushBack && CharacterPushBack) {
        const float strength =
            Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->KnockbackDefaultStrength : 6.0f;
        // The callback goes to DieFinished and not to the AI, unlike the push after an ordinary
        // hit.
        CharacterPushBack->Go(strength, [this] { DieFinished(); });
    } else {
        DieFinished();
    }
}

void Character_BM::DieFinished() {
    // The attacker is the one stored by Die; the damage was already reported by the first event,
    // so 0 is sent here.
    if (OnCharacterDeathFinished) OnCharacterDeathFinished->Raise(this, attacker, 0.0f);
}

// Both sides must agree: the striker has to be able to knock back and the target has to allow it
// from this striker.
bool Character_BM::CanCharacterBeKockedback(Striker_BM* strike, Target_BM* target) const {
    return strike && target && strike->CanKnockBack() && target->CanBeKnockedBack(*strike);
}

void Character_BM::Heal(float points, bool playPS, bool playSound) {
    if (Target) Target->Heal(points, playPS, playSound);
}

void Character_BM::PlaceBuffOnCharacter(BuffController* buffController, int level) {
    if (!buffController || !CharacterBuff) return;
    // Only debuffs can be evaded, and only with a bonus above zero. With 25 percent, a roll of 24
    // shows the message and places nothing, while a roll of 25 lets the debuff through.
    if (buffController->IsDebuff && CharacterStats && CharacterStats->ShieldDebuffsBonus.Percent > 0.0f) {
        const float r = engine::Random::Global().Range(0.0f, 100.0f);
        if (r < CharacterStats->ShieldDebuffsBonus.Percent) {
            CharacterBuff->ShowBuffMessage(LocalizationManager::Localize("Evaded_small"));
            return;
        }
    }
    // Both callbacks recompute the unit's stats, so what the buff changes also reaches the striker
    // and the target.
    CharacterBuff->PlaceBuffOnCharacter(buffController, level, [this] { RefreshStats(); }, [this] { RefreshStats(); });
}

float Character_BM::StrikerDamage() const {
    if (!CharacterStats) return 0.0f;
    // Ranged and magical units strike with the character's own damage; melee and unarmed ones use
    // the total.
    const ATTACK_TYPE type = AttackType();
    return type == ATTACK_TYPE::RANGED || type == ATTACK_TYPE::MAGICAL ? CharacterStats->CharacterDamage()
                                                                       : CharacterStats->TotalDamage();
}

void Character_BM::RefreshStats() {
    // Recomputed first, because the striker's damage and the target's bonuses below are read from
    // the result.
    if (CharacterStats) CharacterStats->RefreshStats();
    if (Striker) Striker->Refresh(this, StrikerDamage(), 0.0f);
    if (Target && CharacterStats)
        Target->RefreshBonuses(CharacterStats->Invulnerability, CharacterStats->ShieldMeleeBonus.AddOn,
                               CharacterStats->ShieldMeleeBonus.Percent, CharacterStats->ShieldPiercingBonus.AddOn,
                               CharacterStats->ShieldPiercingBonus.Percent, CharacterStats->ShieldMagicBonus.AddOn,
                               CharacterStats->ShieldMagicBonus.Percent, CharacterStats->SpiritLink,
                               CharacterStats->IncreasedDamage.AddOn, CharacterStats->IncreasedDamage.Percent);
}

void Character_BM::OnCloned(const engine::CloneMap& map) {
    // Parts of the copied unit point at the copy's own parts; a part outside the unit's tree
    // (a hero-window button on a canvas elsewhere) stays shared.
    CharacterAI = map.Remap(CharacterAI);
    // A part pointer added to this class needs a line here as well; without it a copied unit would
    // go on driving the original's part.
    CharacterStats = map.Remap(CharacterStats);
    CharacterBuilder = map.Remap(CharacterBuilder);
    CharacterEquip = map.Remap(CharacterEquip);
    CharacterAnimation = map.Remap(CharacterAnimation);
    CharacterWalk = map.Remap(CharacterWalk);
    CharacterAttack = map.Remap(CharacterAttack);
    CharacterPushBack = map.Remap(CharacterPushBack);
    CharacterBuff = map.Remap(CharacterBuff);
    CharacterCharge = map.Remap(CharacterCharge);
    CharacterCast = map.Remap(CharacterCast);
    CharacterAbilities = map.Remap(CharacterAbilities);
    CharacterThrow = map.Remap(CharacterThrow);
    TargetSeeker = map.Remap(TargetSeeker);
    CharacterWait = map.Remap(CharacterWait);
    HeroVicinityObserver = map.Remap(HeroVicinityObserver);
    Target = map.Remap(Target);
    Striker = map.Remap(Striker);
    CharacterTools = map.Remap(CharacterTools);
    PlayerInfoButton = map.Remap(PlayerInfoButton);
}
