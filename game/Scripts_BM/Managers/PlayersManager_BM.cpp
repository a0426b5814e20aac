/*
 * Builds the party from saved progress and then drives it through menu, level and airship. Two
 * lists carry the state: HeroInstances stays fixed, while ActivePlayers is rebuilt from the
 * unlocked heroes at start and for the main menu, and shrinks in a level as heroes fall or one
 * leaves to operate the airship. The phase listeners loop over Active(), a copy of that second
 * list, so they reach just the heroes in line. Reports from single heroes come back through
 * PlayerFinishedMoving and PlayerDeath, which check the whole line and raise one event for the
 * party.
 */
#include "Scripts_BM/Managers/PlayersManager_BM.h"

#include <algorithm>
#include <cstddef>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"

namespace {

// With no config set, a default-built one is used. It is static, so the returned reference stays
// valid after the call.
const Config_players_BM& Players() {
    static const Config_players_BM defaults;
    return Globals_BM::Config_players_BM ? *Globals_BM::Config_players_BM : defaults;
}

float GroundLine() { return Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->MenuPlayersPosY : 0.1f; }

// A hero without a definition or character config heads for 1000 instead.
float DestinationOf(const Character_BM* hero) {
    const CharacterDefinition_BM* def = hero->ActualDefinition();
    return def && def->CharacterConfig ? def->CharacterConfig->DestinationPosX : 1000.0f;
}

bool Unlocked(const Character_BM* hero) { return hero && hero->CharacterStats && hero->CharacterStats->Unlocked(); }

// The saved element of a per-hero array, or `fallback` outside it.
int Saved(const std::vector<int>& values, int heroIndex, int fallback) {
    // Hero 3 reads element 2. Hero number 0, or one beyond the saved array, gives the fallback, so
    // a short or empty save never causes a read outside it.
    return heroIndex >= 1 && heroIndex <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(heroIndex - 1)]
                                                                           : fallback;
}

// The slot of the item's kind, without the equipment channels.
void PutOn(Character_BM* hero, EquipmentDefinition* item) {
    if (hero && item) hero->Equip(item, false);
}

// A vector of weapon pointers does not convert to a vector of base pointers, though each pointer
// does, so the list is copied element by element.
template <class T> std::vector<EquipmentDefinition*> AsItems(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

// Returned by value: a hero may be added to or removed from ActivePlayers while a caller is still
// looping over the result.
std::vector<Character_BM*> PlayersManager_BM::Active() const {
    return ActivePlayers ? ActivePlayers->Collection : std::vector<Character_BM*>{};
}

// Works on the list as it stands, so heroes must be removed before this is called, or their places
// would still be counted.
void PlayersManager_BM::RefreshFormation() {
    if (ActivePlayers) ActivePlayers->RefreshPositionOffsetsX(Players().InGameGapX, -1, false);
}

void PlayersManager_BM::Initialize() {
    if (ActivePlayers) ActivePlayers->Clear();
    // Comes before the active list is built, because it may unlock the first hero, and the list
    // takes in unlocked heroes only.
    InitializeAllHeroes();
    GameStats* stats = Globals::GameStats;
    // On the first start hero 1 is written into the first selected place and saved.
    if (stats && stats->FirstGameStart && !stats->SelectedPlayers.empty()) {
        stats->SelectedPlayers[0] = 1;
        stats->SaveSelectedPlayerEntry(1, true);
    }
    RefreshActivePlayersList();
    InitActivePlayersList();
}

void PlayersManager_BM::InitializeAllHeroes() {
    // Heroes and definitions are paired by position. A hero with no definition at its position is
    // skipped and gets neither stats nor gear here.
    for (std::size_t i = 0; i < HeroInstances.size(); ++i) {
        Character_BM* hero = HeroInstances[i];
        CharacterDefinition* def =
            HeroDefinitions && i < HeroDefinitions->Collection.size() ? HeroDefinitions->Collection[i] : nullptr;
        if (!hero || !def) continue;
        hero->Initialize();
        hero->RefreshDefinition(def, nullptr, true, false);
        // A new save has no unlocked hero, so the first one is unlocked here and the party is not
        // empty. This runs before RefreshHero, whose saved gear number of 0 then leaves the first
        // weapon just put on in place.
        if (i == 0 && !Unlocked(hero)) UnlockPlayer(def->Index, hero);
        RefreshHero(hero, def);
    }
}

// Gear and artefact go on before health is worked out, so that whatever they add to the total
// health is already counted. Health and the potion's owner are set even without a progress record.
void PlayersManager_BM::RefreshHero(Character_BM* heroInstance, CharacterDefinition* definition) {
    if (!heroInstance) return;
    GameStats* stats = Globals::GameStats;
    const int n = heroInstance->index;
    const Config_collections* collections = Globals::Config_collections;
    auto* def = dynamic_cast<CharacterDefinition_BM*>(definition);
    if (stats && collections) {
        EquipEquippedEquipment(heroInstance, Saved(stats->EquippedWeapon, n, 0), collections->WeaponsCollectionPlayers);
        EquipEquippedEquipment(heroInstance, Saved(stats->EquippedArmor, n, 0), collections->ArmorsCollectionPlayers);
        EquipEquippedEquipment(heroInstance, Saved(stats->EquippedHelmet, n, 0), collections->HelmetsCollectionPlayers);
        EquipEquippedEquipment(heroInstance, Saved(stats->EquippedShield, n, 0), collections->ShieldsCollectionPlayers);
        EquipEquippedEquipment(heroInstance, Saved(stats->EquippedArrow, n, 0), collections->ArrowsCollectionPlayers);

        const int artefact = Saved(stats->EquippedArtefacts, n, 0);
        // No saved artefact means the first one of the definition is worn. A saved number that
        // matches no item in the collection changes nothing.
        if (artefact <= 0) {
            if (def && !def->Artefacts.empty()) heroInstance->EquipArtefact(def->Artefacts.front());
        } else if (const IndexedItemCollection* artefacts = collections->ArtefactsCollection) {
            if (IndexedItem* item = artefacts->GetItemByIndex(artefact))
                heroInstance->EquipArtefact(dynamic_cast<Artefact*>(item));
        }
    }

    if (Target_BM* target = heroInstance->Target) {
        const float full = heroInstance->CharacterStats ? heroInstance->CharacterStats->TotalHealthPoints() : 0.0f;
        float start = full;
        // Without a progress record, or with ReplenishLevel at 0, the hero starts at full health
        // and the saved value is not looked at.
        if (stats && stats->ReplenishLevel > 0) {
            // A missing entry reads as -1, and any negative value counts as full health, while a
            // saved 0 really starts the hero at 0 before replenishing.
            const int saved = Saved(stats->PlayersActualHP, n, -1);
            start = saved < 0 ? full : static_cast<float>(saved);
            // Only a hero below full health regains any. With 200 as full and 120 saved, a gain of
            // 30 starts the hero at 150, and a gain of 100 would make 220 and is cut to 200.
            if (start < full && target->ReplenishTarget) {
                const Calculations* balance = Globals::Config_basic ? Globals::Config_basic->Calculations : nullptr;
                const float step = balance ? balance->GetReplenishStep(*target, full) : 0.0f;
                start += target->ReplenishTarget->EvaluateReplenish(n, step);
                // What was regained over a long absence fills the hero up, no further.
                if (start > full) start = full;
            }
        }
        target->RefreshBasicStats(full, start);
    }

    // The potion and the blueprint it produces belong to the definition, so they are tied here to
    // the hero unit that uses them.
    if (def && def->StatsPotion) {
        def->StatsPotion->SetBelongsToHero(heroInstance);
        if (def->StatsPotion->BlueprintProduced) def->StatsPotion->BlueprintProduced->SetBelongsToHero(heroInstance);
    }
}

void PlayersManager_BM::EquipEquippedEquipment(Character_BM* player, int equipmentIndex,
                                               const IndexedItemCollection* equipmentCollection) {
    // Number 0 or below means nothing is saved for this slot, and the slot is left as it is.
    if (equipmentIndex <= 0 || !equipmentCollection) return;
    // An item that is no equipment becomes null in the cast, and PutOn ignores null.
    PutOn(player, dynamic_cast<EquipmentDefinition*>(equipmentCollection->GetItemByIndex(equipmentIndex)));
}

void PlayersManager_BM::UnlockEquipment(Character_BM* player, const std::vector<EquipmentDefinition*>& allowedEquipment,
                                        const EquipmentDefinition* equippedEquipment) {
    // Only the first entry counts: if it is null, later entries are not tried.
    if (allowedEquipment.empty() || !allowedEquipment.front()) return;
    EquipmentDefinition* first = allowedEquipment.front();
    if (!first->Unlocked()) first->Unlock();
    // Gear already worn is kept; the first item is still unlocked.
    if (!equippedEquipment) PutOn(player, first);
}

void PlayersManager_BM::UnlockPlayer(int heroIndex, Character_BM* heroInstance) {
    GameStats* stats = Globals::GameStats;
    if (!stats || heroIndex < 1 || heroIndex > static_cast<int>(stats->PlayersLevels.size())) return;
    int& level = stats->PlayersLevels[static_cast<std::size_t>(heroIndex - 1)];
    // A repeated call stops here, so gear is not put on twice and the unlock is not announced
    // again.
    if (level != 0) return;
    const Config_collections* collections = Globals::Config_collections;
    const CharacterDefsCollection* heroes = collections ? collections->PlayersDefsCollection : nullptr;
    CharacterDefinition* found = nullptr;
    if (heroes)
        for (CharacterDefinition* def : heroes->Collection)
            if (def && def->Index == heroIndex) {
                found = def;
                break;
            }
    auto* def = dynamic_cast<CharacterDefinition_BM*>(found);
    // Checked before the level is changed, so a number without a definition leaves the progress
    // record untouched and can still be unlocked later.
    if (!def) return;

    level = 1;
    stats->SavePlayersLevelEntry(heroIndex, true);
    if (def->StatsPotion) def->StatsPotion->Unlock();
    // Without a hero unit the first weapon and arrow are neither unlocked nor put on, whereas the
    // potion, the extra item and the artefact below are still unlocked.
    if (heroInstance) {
        CharacterEquip_BM* equip = heroInstance->CharacterEquip;
        UnlockEquipment(heroInstance, AsItems(def->AllowedWeapons), equip ? equip->EquippedWeapon() : nullptr);
        UnlockEquipment(heroInstance, AsItems(def->AllowedArrows), equip ? equip->EquippedArrow() : nullptr);
    }
    if (def->UnlockEquipment_01 && !def->UnlockEquipment_01->Unlocked()) def->UnlockEquipment_01->Unlock();
    if (!def->Artefacts.empty() && def->Artefacts.front()) {
        Artefact* artefact = def->Artefacts.front();
        if (!artefact->Unlocked()) artefact->Unlock(false);
        // Put on even when the artefact was unlocked earlier.
        if (heroInstance) heroInstance->EquipArtefact(artefact);
    }
    const Config_events* events = Globals::Config_events;
    // Raised last, when the level is saved and the gear is on, so listeners find the finished
    // hero. The hero passed along may be null.
    if (events && events->CharacterUnlockedEvent) events->CharacterUnlockedEvent->Raise(heroInstance);
}

std::string PlayersManager_BM::GetPlayerName(int heroIndex) {
    if (!Globals::GameStats) return {};
    const auto& names = Globals::GameStats->PlayersNames;
    if (heroIndex < 1 || heroIndex > static_cast<int>(names.size())) return {};
    const std::string& saved = names[static_cast<std::size_t>(heroIndex - 1)];
    return saved.empty() ? LocalizationManager::Localize("HeroName_" + std::to_string(heroIndex)) : saved;
}

// Rebuilds the line in hero order. This also brings back heroes who fell or left for the airship
// in the last level, since they stay in HeroInstances and keep their saved level.
void PlayersManager_BM::RefreshActivePlayersList() {
    if (!ActivePlayers) return;
    ActivePlayers->Clear();
    for (Character_BM* hero : HeroInstances)
        if (Unlocked(hero)) ActivePlayers->Add(hero);
}

// Needs an up-to-date active list, so it follows RefreshActivePlayersList. Locked heroes are
// switched off, and sprite order and vertical offsets are then set for those in line.
void PlayersManager_BM::InitActivePlayersList() {
    for (Character_BM* hero : Active()) hero->Activate();
    for (Character_BM* hero : HeroInstances)
        if (hero && !Unlocked(hero)) hero->Deactivate(false);
    if (!ActivePlayers) return;
    ActivePlayers->ReorganizeSpritesOrder();
    ActivePlayers->RefreshPositionOffsetsY();
}

void PlayersManager_BM::MainMenuInit(GAME_STATE) {
    RefreshActivePlayersList();
    InitActivePlayersList();
    const Config_players_BM& config = Players();
    const float y = GroundLine();
    bool left = true;
    for (Character_BM* hero : Active()) {
        // The first and third heroes share the left spot, the second and fourth the right.
        const float spot = left ? config.MenuPosHeroLeft : config.MenuPosHeroRight;
        // The first move places the hero 1.5 outside its spot, the second walks it in. A left spot
        // at -2 starts the hero at -3.5, a right spot at 2 starts it at 3.5.
        hero->MoveTo(left ? spot - 1.5f : spot + 1.5f, 0.0f, y, true, true, false);
        hero->MoveTo(spot, 0.0f, y, false, true, false);
        left = !left;
    }
}

void PlayersManager_BM::MainMenuShow(GAME_STATE) {
    for (Character_BM* hero : Active()) hero->MainMenuShow(true);
}

void PlayersManager_BM::NewGameInit(GAME_STATE) {
    // Turns a percentage into a limit for the roll: 30 gives 0.7, and a roll above 0.7 makes the
    // hero jump, about three times in ten. Each hero rolls separately.
    const float threshold = static_cast<float>(100 - Players().JumpOnStartProbab) / 100.0f;
    for (Character_BM* hero : Active()) {
        hero->NewGameInit(hero->Target ? hero->Target->ActualHealth() : 0.0f);
        const bool jump = engine::Random::Global().Range(0.0f, 1.0f) > threshold;
        hero->MoveTo(DestinationOf(hero), -1000.0f, GroundLine(), false, true, jump);
    }
}

void PlayersManager_BM::NewGameStart(GAME_STATE) {
    // The operator must leave the list before the steps below. Left in, it would take a place in
    // the formation and be sent walking with the others.
    if (Character_BM* pilot = Globals_BM::heroOperatingAirship) {
        if (ActivePlayers) ActivePlayers->Remove(pilot);
        pilot->MoveTo(-50.0f, 0.0f, -1000.0f, true, true, false);
        pilot->SetState(CHARACTER_STATE_BM::Idle);
    }
    RefreshFormation();
    // The party walks in from beyond the left edge, going on with the walk begun at init.
    for (Character_BM* hero : Active()) {
        hero->MoveTo(-6.0f, -1000.0f, -1000.0f, true, true, false);
        hero->SetState(CHARACTER_STATE_BM::Moving);
    }
}

void PlayersManager_BM::ContinueGameStart() {
    for (Character_BM* hero : Active()) hero->WhatToDo();
}

void PlayersManager_BM::PlayerFinishedMoving(Character_BM*) {
    // Each report checks the whole line again, so the event goes out with the report that finds
    // the last hero arrived. The reporting hero must have set its own state before calling.
    for (Character_BM* hero : Active())
        if (hero->ActualState() != CHARACTER_STATE_BM::FinishedMoving) return;
    if (AllPlayersFinishedMoving) AllPlayersFinishedMoving->Raise();
}

void PlayersManager_BM::PlayerDeath(Character_BM* whoDied, Character_BM*, float) {
    if (!ActivePlayers) return;
    // A hero out of the line (the airship's operator) falling cannot end the level again.
    const std::vector<Character_BM*> active = Active();
    if (std::find(active.begin(), active.end(), whoDied) == active.end()) return;
    bool someoneStands = false;
    // The fallen hero is still in this copy, so its state must already be Die; otherwise it would
    // count as standing and the defeat would not be reported.
    for (Character_BM* hero : active)
        if (hero->ActualState() != CHARACTER_STATE_BM::Die) someoneStands = true;
    // Removed before the formation is refreshed, so the others close the gap. A second report for
    // the same hero then ends at the search above.
    ActivePlayers->Remove(whoDied);
    if (someoneStands)
        RefreshFormation();
    else if (AllPlayersDied)
        AllPlayersDied->Raise();
}

// The line was already closed in PlayerDeath, so the end of the death changes nothing here.
void PlayersManager_BM::PlayerDeathFinished(Character_BM*, Character_BM*, float) {}

void PlayersManager_BM::EncounterInit(Encounter_BM* encounter, ENCOUNTER_PHASE_BM, bool) {
    for (Character_BM* hero : Active()) hero->EncounterInit(encounter);
}

void PlayersManager_BM::ShowEncounter() {
    for (Character_BM* hero : Active()) hero->EncounterShow();
}

void PlayersManager_BM::LevelFinishedInit(GAME_STATE) {
    for (Character_BM* hero : Active()) hero->LevelFinishedInit();
}

// Reaches only the heroes in line; a fallen hero or the airship's operator is not paused from
// here.
void PlayersManager_BM::PauseGame(GAME_STATE) {
    for (Character_BM* hero : Active()) hero->PauseGame();
}

void PlayersManager_BM::UnpauseGame(GAME_STATE) {
    for (Character_BM* hero : Active()) hero->UnpauseGame();
}

void PlayersManager_BM::StopAll() {
    for (Character_BM* hero : Active()) hero->Stop();
}

void PlayersManager_BM::SetInfoButtonsStatus(bool status) {
    for (Character_BM* hero : Active())
        if (hero->PlayerInfoButton) hero->PlayerInfoButton->SetStatus(status);
}

// Each other hero takes the full damage, not a share: 20 damage in a line of three hits the other
// two for 20 each.
void PlayersManager_BM::SpiritLink(Character_BM* character, float damage) {
    for (Character_BM* hero : Active())
        if (hero != character && hero->Target) hero->Target->HitTarget(damage, nullptr);
}

void PlayersManager_BM::AirshipDestroyed() {
    // Kept in a local, because refreshing the operator status below may change the global.
    Character_BM* pilot = Globals_BM::heroOperatingAirship;
    if (!pilot) return;
    // Nobody operates a destroyed airship: the operator rejoins the line, walks in from the
    // left edge, and its ability button follows shortly.
    AirshipsManager_BM::RefreshAirshipOperatorStatus();
    if (ActivePlayers) ActivePlayers->Add(pilot);
    // Placed 1.5 beyond the left screen edge, then sent to its usual destination: with the edge at
    // -9 it starts at -10.5.
    pilot->MoveTo(Globals_BM::ScreenEdgeLeftX() - 1.5f, 0.0f, -1000.0f, true, true, false);
    pilot->MoveTo(DestinationOf(pilot), -1000.0f, -1000.0f, false, true, false);
    // Back in the list and moving, the operator now also has to arrive before PlayerFinishedMoving
    // reports the party.
    pilot->SetState(CHARACTER_STATE_BM::Moving);
    if (AbilityButton_BM* button = pilot->CharacterAbilities ? pilot->CharacterAbilities->AbilityButton() : nullptr)
        StartRoutine(ShowButtonAfterDelay(button));
}

// Only the pointer is held during the wait, so the button must outlive it. Availability is
// refreshed first, so the button does not show an old state.
engine::Routine PlayersManager_BM::ShowButtonAfterDelay(AbilityButton_BM* button) {
    co_await engine::WaitRealSeconds(0.15);
    button->RefreshAvailability();
    button->Show();
}
