/*
 * Runs a story encounter from its scenery to the signal that lets the level go on: BuildEncounter
 * sets the scene, ShowEncounter plays the dialog, DialogFinished sends the NPC off, and an airship
 * flight, the outro or a chest may follow. Each stage starts the next by a routine or a callback,
 * and a skipped stage passes straight on, so a path that merely returned would leave the level
 * waiting. Only the outro leaves this chain. The stages read encounter, location and phase afresh
 * from Globals_BM, which must therefore stay unchanged until the end.
 */
#include "Scripts_BM/Managers/EncountersManager_BM.h"

#include "Scripts_BM/Factories/FactoryPerk_BM.h"

#include <cstddef>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Configs/Config_abilities.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/LocationChestContents.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {
constexpr double DialogWait = 0.6;        // real time, once the heroes stand at the encounter
constexpr double FinishWait = 0.1;        // engine time, before the level goes on
constexpr float OutroCoverSeconds = 1.5f;
constexpr float ChestShiftWithoutNPC = 1.5f;
constexpr int NPCSortingBase = 50;
constexpr float LeaveBeyondEdge = 2.0f;

// The constant keeps the NPC's place defined when no character configuration is loaded.
float MenuNPCPosY() {
    return Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->MenuNPCPosY : 0.1f;
}

bool FirstFinish() { return Globals_BM::actualLocationFirstFinish; }
}  // namespace

// Adds the call to `calls` as text and changes no airship; index 3 is recorded as "UnlockNextLevel
// 3", a null airship as 0.
void EncounterAirships_BM::UnlockNextLevel(Airship_BM* airship) {
    calls.push_back("UnlockNextLevel " + std::to_string(airship ? airship->Index : 0));
}
int EncounterAirships_BM::Level(Airship_BM*) { return 1; }
void EncounterAirships_BM::SelectLevel(Airship_BM* airship, int level) {
    calls.push_back("SelectLevel " + std::to_string(airship ? airship->Index : 0) + " " + std::to_string(level));
}
void EncounterAirships_BM::UnlockAirship(int index) { calls.push_back("UnlockAirship " + std::to_string(index)); }

void EncountersManager_BM::Initialize() {
    for (EncounterInScene_BM* scenery : {EncounterInScene_startGame, EncounterInScene_midGame, EncounterInScene_endGame})
        if (scenery) scenery->Hide();
    if (!NPC) return;
    NPC->Initialize();
    // The NPC gets a default look and its sorting order once, then sleeps until BuildEncounter
    // gives it the encounter's character.
    NPC->RefreshDefinition(DefaultNPCDefinition, nullptr, true, true);
    NPC->SetSpritesSortingOrder(NPCSortingBase);
    NPC->Deactivate(true);
}

void EncountersManager_BM::MainMenuInit(GAME_STATE) {
    StopAllRoutines();  // a dialog wait or an airship flight of the left level ends here
    // A dialog still open would run the left level's encounter on from the menu.
    if (dialogOpen_ && Globals_BM::dialogScript) Globals_BM::dialogScript->Abandon();
    // Normally the dialog's callback clears this flag, but that callback also runs DialogFinished,
    // which must not happen in the menu.
    dialogOpen_ = false;
    for (EncounterInScene_BM* scenery : {EncounterInScene_startGame, EncounterInScene_midGame, EncounterInScene_endGame})
        if (scenery) scenery->Hide();
    if (NPC) NPC->Deactivate(true);
}

// Drops the encounter of the previous run, so nothing of it is shown before the new level sets its
// own.
void EncountersManager_BM::NewGameInit(GAME_STATE) {
    Globals_BM::actualEncounter = nullptr;
    Globals_BM::encounterPhaseToShow = ENCOUNTER_PHASE_BM::START_GAME;
}

// Gives null for an unassigned scenery or a phase outside the three, so callers have to test the
// result.
EncounterInScene_BM* EncountersManager_BM::SceneryOf(ENCOUNTER_PHASE_BM phase) const {
    switch (phase) {
        case ENCOUNTER_PHASE_BM::START_GAME: return EncounterInScene_startGame;
        case ENCOUNTER_PHASE_BM::MID_GAME: return EncounterInScene_midGame;
        case ENCOUNTER_PHASE_BM::END_GAME: return EncounterInScene_endGame;
    }
    return nullptr;
}

// Decides whether the NPC and the dialog appear, not the scenery. A closing encounter has them
// only on the first finish of the location; the other phases have them unless the location is
// being replayed.
bool EncountersManager_BM::GetEncounterKinematicity() const {
    if (Globals_BM::encounterPhaseToShow == ENCOUNTER_PHASE_BM::END_GAME) return FirstFinish();
    return !Globals_BM::ReplayingLocation;
}

// The arguments are ignored: encounter and phase come from Globals_BM, as they do in the later
// stages.
void EncountersManager_BM::BuildEncounter(Encounter*, ENCOUNTER_PHASE_BM, bool) {
    Encounter_BM* encounter = Globals_BM::actualEncounter;
    if (EncounterInScene_BM* scenery = SceneryOf(Globals_BM::encounterPhaseToShow)) scenery->Build(encounter);
    // Cleared before the early return, or the NPC of the previous encounter would still count as
    // present for the dialog, the departure and the chest's position.
    NPCShown = false;
    if (!encounter || !encounter->CharacterDef || !GetEncounterKinematicity() || !NPC) return;
    NPCShown = true;
    NPC->RefreshDefinition(encounter->CharacterDef, nullptr, true, true);
    NPC->Activate();
    // An encounter at 10 with the fallback offset of -3 and an NPCPosOffset.x of 0.5 puts the NPC
    // at 7.5.
    const float x = Globals_BM::actualEncounterPos.x +
                    (Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->NPCOffsetX : -3.0f) +
                    encounter->NPCPosOffset.x;
    // The offset's y is added to the third coordinate, while the second stays 0.
    NPC->MoveTo(x, 0.0f, MenuNPCPosY() + encounter->NPCPosOffset.y, true, true, false);
    NPC->SetFacingDirection(NPC->DefaultFacingDirection);
}

void EncountersManager_BM::ShowEncounter() {
    // An encounter plays at full pace whatever slowed the fight before it.
    if (Globals::InGameTime) Globals::InGameTime->ReleaseAll();
    const Encounter_BM* encounter = Globals_BM::actualEncounter;
    // With no dialog to show, the encounter moves on at once and the wait before the dialog is
    // skipped too.
    if (encounter && !encounter->DialogSet.empty() && GetEncounterKinematicity() && Globals_BM::dialogScript) {
        StartRoutine(ShowDialogAfterDelay());
        return;
    }
    DialogFinished();
}

engine::Routine EncountersManager_BM::ShowDialogAfterDelay() {
    // Real time keeps this pause the same length whatever pace the game clock has.
    co_await engine::WaitRealSeconds(DialogWait);
    // The encounter may have been left meanwhile; the run state says which one is actual.
    const Encounter_BM* encounter = Globals_BM::actualEncounter;
    if (!encounter || !Globals_BM::dialogScript) {
        DialogFinished();
        co_return;
    }
    Character_BM* hero = ActivePlayers && !ActivePlayers->Collection.empty() ? ActivePlayers->Collection.front() : nullptr;
    // Either speaker's transform may be null: the hero's when no player is active, the NPC's when
    // it was not shown.
    engine::Transform* heroTransform = hero ? &hero->transform() : nullptr;
    engine::Transform* npcTransform = NPCShown && NPC ? &NPC->transform() : nullptr;
    // Set before Show, so that a dialog which finished inside the call would still leave the flag
    // false.
    dialogOpen_ = true;
    Globals_BM::dialogScript->Show(LOCALIZATION_STRUCTURE::DIALOGS, encounter->DialogSet, heroTransform, npcTransform,
                                   [this] {
                                       dialogOpen_ = false;
                                       DialogFinished();
                                   });
}

void EncountersManager_BM::DialogFinished() {
    const Encounter_BM* encounter = Globals_BM::actualEncounter;
    // The NPC walks two units past the screen edge on its side; with a direction other than left
    // or right it stays where it stands.
    if (NPCShown && NPC && encounter) {
        if (encounter->NPCLeaveDir == DIRECTION_1D::RIGHT)
            NPC->MoveTo(Globals_BM::ScreenEdgeRightX() + LeaveBeyondEdge, 0.0f, MenuNPCPosY(), false, false, false);
        else if (encounter->NPCLeaveDir == DIRECTION_1D::LEFT)
            NPC->MoveTo(Globals_BM::ScreenEdgeLeftX() - LeaveBeyondEdge, 0.0f, MenuNPCPosY(), false, false, false);
    }
    if (EncounterInScene_BM* scenery = SceneryOf(Globals_BM::encounterPhaseToShow)) scenery->StopEncounterEffect();

    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    const Location_BM* location = Globals_BM::ActualLocation();
    // Two configured locations reward their first finish with an airship change. Both branches
    // return, because WaitForAirshipToFinish carries on to the chest once the flight is over.
    if (FirstFinish() && config && location) {
        if (location->Index == config->Airship_index_2) {
            Airship_BM* airship = Globals_BM::actualAirship;
            EncounterAirships_BM& airships = AirshipsInUse();
            airships.UnlockNextLevel(airship);
            // The level is asked for after the unlock, so that the answer can already include it.
            airships.SelectLevel(airship, airships.Level(airship));
            const int index = airship ? airship->Index : 0;
            if (Globals_BM::Config_airships_BM && Globals_BM::Config_airships_BM->SwapAirshipInMenuEvent)
                Globals_BM::Config_airships_BM->SwapAirshipInMenuEvent->Raise(index);
            StartRoutine(WaitForAirshipToFinish(0.15f, index));
            return;
        }
        if (location->Index == config->Airship_index_1) {
            AirshipsInUse().UnlockAirship(1);
            StartRoutine(WaitForAirshipToFinish(0.1f, 1));
            return;
        }
    }
    EveluateShowingChest();
}

// Shows the airship and continues after a fixed time, not on a signal from the animation: a delay
// of 0.15 and the fallback flight of 1.5 seconds bring the chest after 1.65. If the animation is
// lengthened, EncounterAnimDuration has to follow.
engine::Routine EncountersManager_BM::WaitForAirshipToFinish(float startingDelay, int index) {
    const engine::Clock& engineTime = engine::FrameClock::Instance();
    if (startingDelay > 0) co_await engine::WaitSeconds(engineTime, startingDelay);
    if (AirshipEncounterShow) AirshipEncounterShow->Raise(index);
    const float flight = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->EncounterAnimDuration : 1.5f;
    co_await engine::WaitSeconds(engineTime, flight);
    EveluateShowingChest();
}

void EncountersManager_BM::EveluateShowingChest() {
    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    const Location_BM* location = Globals_BM::ActualLocation();
    // The outro waits for the closing encounter of the last sublocation: only by then has the
    // level saved the last story location as finished. An opening or middle encounter there,
    // or the close of an earlier sublocation, lets the story go on.
    if (config && config->LastLocationBeforeOutro && location &&
        location->Index == config->LastLocationBeforeOutro->Index &&
        Globals_BM::encounterPhaseToShow == ENCOUNTER_PHASE_BM::END_GAME && !Globals_BM::PlayingSublocation) {
        StartOutro();
        return;
    }
    ShowChest();
}

void EncountersManager_BM::StartOutro() {
    // The loot window never comes after this level: what the party gathered is credited now.
    if (InGameStatistics) {
        InGameStatistics->SetIsActive(false);
        InGameStatistics->CreditCollected(1);
    }
    // Captures nothing and looks the manager up only when it runs, so it does not depend on this
    // object still existing after the fade.
    auto startOutro = [] {
        if (GameManager_BM::instance) GameManager_BM::instance->StartOutroScene();
    };
    if (Globals::AllScreenFader)
        Globals::AllScreenFader->Go(true, OutroCoverSeconds, startOutro);
    else
        startOutro();
}

void EncountersManager_BM::ShowChest() {
    // Only a closing encounter has a chest; the other phases go straight to the finishing delay.
    if (Globals_BM::encounterPhaseToShow != ENCOUNTER_PHASE_BM::END_GAME || !ChestOpener) {
        StartRoutine(FinishAfterDelay());
        return;
    }
    Location_BM* location = Globals_BM::ActualLocation();
    if (!location) {
        StartRoutine(FinishAfterDelay());
        return;
    }
    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    const engine::Vec3 offset = config ? config->ChestOffset : engine::Vec3{-2.5f, 0, 0};
    // Without an NPC the chest moves 1.5 to the right: for an encounter at 10 and an offset of
    // -2.5 it stands at 7.5 beside an NPC and at 9 without one.
    const engine::Vec3 position{Globals_BM::actualEncounterPos.x + offset.x + (NPCShown ? 0.0f : ChestShiftWithoutNPC),
                                0.0f, Globals_BM::actualEncounterPos.z + offset.z};
    // The opener serves one encounter after another, so it is emptied before this one's items are
    // added.
    ChestOpener->ResetContents();

    const GAME_MODE mode = Globals_BM::actualGameMode;
    const LocationChestContents* contents = &location->ChestsFirstPlay;
    // A quest uses the first-play contents even on a replay. In the other modes a replay takes
    // precedence over a sublocation.
    if (mode != GAME_MODE::QUEST) {
        if (Globals_BM::ReplayingLocation)
            contents = &location->ChestsReplay;
        else if (Globals_BM::PlayingSublocation)
            contents = &location->ChestsSublocation;
    }

    const bool claimSublocationItems = ClaimItemsForSublocations();
    // With no listed contents, the chest opens only if the first usable entry of ItemsInChest
    // would drop or the sublocation items are due. Otherwise the level goes on without a chest.
    if (contents->IsEmpty()) {
        const ProcessedIndexedItem* first = nullptr;
        for (const ProcessedIndexedItem& entry : location->ItemsInChest)
            if (entry.IndexedItem && entry.Quantity >= 1) {
                first = &entry;
                break;
            }
        const bool firstDrops = first && ChestOpen_BM::WillItemBeDroppedFromTheChest(first->IndexedItem, true);
        if (!firstDrops && !claimSublocationItems) {
            StartRoutine(FinishAfterDelay());
            return;
        }
    }

    // A null part is allowed, since AddContentToChest ignores it. The equipment part comes from a
    // static getter and not from the contents chosen above.
    AddContentToChest(contents->ChestBasic);
    AddContentToChest(contents->ChestResourcesPotion);
    AddContentToChest(LocationChestContents::GetChestResourcesEquipment());
    AddContentToChest(contents->ChestResourcesOther);

    // Location rewards belong to the first finish, but quests and castle defence give them on each
    // completion.
    if (FirstFinish() || mode == GAME_MODE::QUEST || mode == GAME_MODE::DEFEND_CASTLE) {
        for (const ProcessedIndexedItem& entry : location->ItemsInChest)
            if (ChestOpen_BM::WillItemBeDroppedFromTheChest(entry.IndexedItem, true)) ChestOpener->AddItemToChest(entry, 2);
        // Released items are taken from the party in full by receiving the negative of what is
        // held: a holding of 5 receives -5. An empty holding is left alone.
        for (IndexedItem* released : location->ReleasedItems)
            if (auto* valuable = dynamic_cast<Valuable_BM*>(released); valuable && valuable->Holding() > 0)
                valuable->Receive(-valuable->Holding());
        // Shop entries are made available there and not put in the chest; only equipment and
        // blueprints react.
        for (const ProcessedIndexedItem& entry : location->ItemsForShop) {
            if (auto* equipment = dynamic_cast<EquipmentDefinition*>(entry.IndexedItem))
                equipment->SetStatusForShop(true);
            else if (auto* blueprint = dynamic_cast<Blueprint*>(entry.IndexedItem)) blueprint->UnlockForShop();
        }
    }
    if (claimSublocationItems)
        for (const ProcessedIndexedItem& entry : location->ItemsInChestSublocation)
            if (ChestOpen_BM::WillItemBeDroppedFromTheChest(entry.IndexedItem, true)) ChestOpener->AddItemToChest(entry, 2);

    const Area_BM* area = Globals_BM::ActualArea;
    // The level resumes only when the opener reports back through this callback.
    ChestOpener->Open(area ? area->ChestDefinition : nullptr, position, true, [this] { ShowChestFinished(); });
}

// True when the finished sublocations stand exactly at the middle of the location's count. The
// test is for equality, so later sublocations do not bring the items again. A location with a
// single sublocation has no middle and never qualifies.
bool EncountersManager_BM::ClaimItemsForSublocations() const {
    const int sublocations = Globals_BM::actualLocationSublocations;
    if (!Globals_BM::PlayingSublocation || sublocations == 1) return false;
    const Location_BM* location = Globals_BM::ActualLocation();
    const IndexedItemCollection* chain = location ? location->Collection() : nullptr;
    const GameStats* stats = Globals::GameStats;
    // Collections are numbered from 1, so an index below 1 is refused before the subtraction; cast
    // to size_t, a negative slot would become a huge number.
    if (!chain || !stats || chain->Index < 1) return false;
    const auto slot = static_cast<std::size_t>(chain->Index - 1);
    if (slot >= stats->FinishedSublocations1.size()) return false;
    // The extra 0.1 lifts the half of an odd count off the rounding tie: 5 gives 2.55 and rounds
    // to 3, while 4 gives 2.05 and still rounds to 2.
    const float half = (static_cast<float>(sublocations) + 0.1f) * 0.5f;
    return stats->FinishedSublocations1[slot] == Helpers::RoundToInt(half);
}

void EncountersManager_BM::AddContentToChest(const ChestContents* content) {
    if (!content || !ChestOpener) return;
    // Zero or more DroppedItems means that many weighted draws of one piece each; a negative
    // number means each entry is placed once with its own quantity. So 3 makes three draws, and -1
    // with five entries makes five passes. Zero draws nothing, but the resource parts below are
    // still added.
    const int count = content->DroppedItems >= 0 ? content->DroppedItems : static_cast<int>(content->ProcessedItems.size());
    for (int pass = 0; pass < count; ++pass) {
        if (content->DroppedItems >= 0) {
            const ProcessedIndexedItem* picked = Helpers::GetWeightedItem(content->ProcessedItems);
            // A draw that picks nothing is lost and not repeated, so the chest may hold fewer
            // items than DroppedItems.
            if (!picked) continue;
            chestProcessedItem = ProcessedIndexedItem(picked->IndexedItem, 1);
        } else {
            const ProcessedIndexedItem& entry = content->ProcessedItems[static_cast<std::size_t>(pass)];
            if (!entry.IndexedItem || entry.Quantity <= 0) continue;
            chestProcessedItem = ProcessedIndexedItem(entry.IndexedItem, entry.Quantity);
        }
        ChestOpener->AddItemToChest(chestProcessedItem, 1);
    }
    const int plastics = content->PlasticTypesShown;
    // The resource parts are independent of one another: contents that name several targets add
    // resources for each of them.
    if (const Valuable_BM* valuable = content->ResourcesForValuable)
        ChestOpener->AddResourcesForItem(valuable->ProcessedInFactory(), valuable->ResourceRequirements,
                                         valuable->RequiredPlastics ? &*valuable->RequiredPlastics : nullptr, plastics,
                                         valuable->Level());
    if (const EquipmentDefinition_BM* equipment = content->ResourcesForEquipment)
        ChestOpener->AddResourcesForItem(equipment->UpgradedInFactory(), equipment->ResourceRequirements,
                                         &equipment->RequiredPlastics, plastics, equipment->Level());
    // Blueprints pass a fixed level of 1, where valuables and equipment pass their own.
    if (const Blueprint* blueprint = content->ResourcesForBlueprint)
        ChestOpener->AddResourcesForItem(blueprint->DecodedInFactory(), blueprint->ResourceRequirements,
                                         blueprint->RequiredPlastics ? &*blueprint->RequiredPlastics : nullptr, plastics,
                                         1);
    // A perk's next level on the first factory: what it is paid in, at its price. A perk at its
    // last level, or one whose next level names no valuable, adds nothing.
    if (const FactoryPerk_BM* perk = content->ResourcesForPerk) {
        FactoryPerk_BM::FactoryPerkLevel current, next;
        int level = 0;
        bool maxxed = false;
        // Fills the four locals declared above. With no factories the perk is asked with a null
        // factory.
        perk->PerkLevelInfo(Globals_BM::Factories.empty() ? nullptr : Globals_BM::Factories.front(), current, next,
                            level, maxxed);
        if (!maxxed && next.RequiredValuable && next.Price > 0) {
            chestProcessedItem = ProcessedIndexedItem(next.RequiredValuable, next.Price);
            ChestOpener->AddItemToChest(chestProcessedItem, 1);
        }
    }
    if (const AbilityController_BM* ability = content->ResourcesForAbility) {
        const ResourceRequirements* upgrade =
            Globals_BM::Config_abilities ? Globals_BM::Config_abilities->UpgradeRequirements : nullptr;
        const GameStats* stats = Globals::GameStats;
        // An Index of 0 makes this wrap to a huge number, which is harmless only because the next
        // line tests Index first. An ability without a stored level counts as level 0.
        const auto slot = static_cast<std::size_t>(ability->Index - 1);
        const int level = stats && ability->Index >= 1 && slot < stats->AbilityLevels.size() ? stats->AbilityLevels[slot] : 0;
        if (upgrade) {
            // The amount is the upgrade's requirement at the ability's present level.
            chestProcessedItem = ProcessedIndexedItem(upgrade->IndexedItem, upgrade->Required(level));
            ChestOpener->AddItemToChest(chestProcessedItem, 2);
        }
    }
}

void EncountersManager_BM::ShowChestFinished() { StartRoutine(FinishAfterDelay()); }

// The short wait lets the dialog's or chest's callback return before the level continues, so
// listeners do not run inside it.
engine::Routine EncountersManager_BM::FinishAfterDelay() {
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), FinishWait);
    FinishEncounter();
}

void EncountersManager_BM::FinishEncounter() {
    // With no event assigned, the encounter ends without a signal.
    if (ContinueGameInit) ContinueGameInit->Raise();
}
