/*
 * Opens a developer's panel after a run of quick taps and applies its actions to the game's stats,
 * collections and configs. The component's enabled state is the tapping window: ShowSecretly
 * enables it, and Update counts it down and disables it again. Actions on the progress record
 * change the vectors in GameStats first and then save them, with an item of Index n held in slot n
 * - 1. Valuables are not written to the record here but raised as reward events.
 */
#include "Scripts_BM/UI/CHEATS.h"

#include <string>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Environment/BackgroundController_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CHEATS::SetButton(bool shown) {
    if (!CheatsButton) return;
    CheatsButton->gameObject().SetActive(shown);
    CheatsButton->interactable = shown;
    // The image is looked up on the button's own object and may be absent.
    if (auto* image = CheatsButton->GetComponent<engine::Image>()) image->raycastTarget = shown;
}

void CHEATS::InitializeOnAwake() { SetButton(false); }

void CHEATS::ServerParametersLoaded() {
    if (TestModeToggleButton) TestModeToggleButton->SetWithoutNotify(Globals::TestMode);
    if (TestModeIndicator) TestModeIndicator->SetActive(Globals::TestMode);
    SetButton(Globals::CheatsAllowedOnServer);
}

void CHEATS::ShowSecretly() {
    if (!enabled()) {
        // Only the first tap sets the time; later taps do not extend it. Five taps followed by a
        // sixth after the window has closed therefore start again at a count of 1.
        timeOut = 2;
        SetEnabled(true);
    }
    ++tapCount;
    if (tapCount > 5) Show();
    // Refreshed on each tap, so the number is current by the time the panel opens.
    RefreshlastFinishedLocation();
}

void CHEATS::Update() {
    timeOut -= engine::FrameClock::Instance().DeltaTime();
    if (timeOut >= 0) return;
    // Ends the tapping window only; a panel already open stays open.
    tapCount = 0;
    SetEnabled(false);
}

void CHEATS::Show() {
    if (!shownOnce_) {
        // AreaIndex is taken from the actual location at the first opening only, so an area chosen
        // later with SwitchArea survives closing and reopening the panel. Area indices start at 1,
        // hence the - 1: area 3 gives position 2. Without a location or area AreaIndex keeps its
        // value, and the first opening still counts as used.
        shownOnce_ = true;
        const Location_BM* location = Globals_BM::ActualLocation();
        if (location && location->Area) AreaIndex = location->Area->Index - 1;
    }
    if (Panel) Panel->SetActive(true);
}

void CHEATS::Hide() {
    if (Panel) Panel->SetActive(false);
}

bool CHEATS::IsShown() const { return Panel && Panel->activeSelf(); }

void CHEATS::RefreshlastFinishedLocation() {
    if (!LastFinishedLocationText) return;
    const GameStats* stats = Globals::GameStats;
    // Shows 0 when there is no stats object or no finished location.
    const int last = stats && !stats->FinishedLocations.empty() ? stats->FinishedLocations.front() : 0;
    LastFinishedLocationText->text = std::to_string(last);
}

void CHEATS::TestModeToggle(bool _value) {
    Globals::TestMode = _value;
    if (TestModeIndicator) TestModeIndicator->SetActive(_value);
}

void CHEATS::Grant(const IndexedItemCollection* collection) {
    ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
    // The callers pass null when their config is missing, so that case ends here with a warning
    // too.
    if (!collection || !reward) {
        engine::Log::Warning("Cheats: no collection or no reward channel; nothing is granted");
        return;
    }
    for (IndexedItem* item : collection->Collection) {
        if (!item) continue;
        // Lives on the stack for one pass of the loop, so a listener must take what it needs
        // during Raise and not keep the pointer.
        ProcessedIndexedItem granted(item, 10);
        reward->Raise(&granted, 1, false);
    }
}

void CHEATS::CheatResources() {
    Grant(Globals::Config_collections ? Globals::Config_collections->ResourceValuablesCollection : nullptr);
}

void CHEATS::CheatPlastics() {
    Grant(Globals::Config_basic ? Globals::Config_basic->PlasticValuablesCollection : nullptr);
}

void CHEATS::CheatCurrencies() {
    Grant(Globals::Config_collections ? Globals::Config_collections->CurrenciesCollection : nullptr);
}

void CHEATS::SwitchArea() {
    if (Areas.empty()) return;
    // With three areas the index goes from the initial -1 to 0, 1, 2 and back to 0.
    AreaIndex = AreaIndex + 1 >= static_cast<int>(Areas.size()) ? 0 : AreaIndex + 1;
    if (BackgroundController) BackgroundController->RefreshArea(Globals_BM::ActualLocation());
}

void CHEATS::UnlockAllEquipment() {
    const Config_collections* c = Globals::Config_collections;
    if (!c) return;
    for (const IndexedItemCollection* list : c->PlayersEquipmentLists()) {
        if (!list) continue;
        for (IndexedItem* item : list->Collection)
            if (auto* equipment = dynamic_cast<EquipmentDefinition*>(item)) equipment->Unlock();
    }
}

void CHEATS::UnlockAllAbilities() {
    const Config_collections* c = Globals::Config_collections;
    if (!c || !c->ArtefactsCollection) return;
    for (IndexedItem* item : c->ArtefactsCollection->Collection)
        if (auto* artefact = dynamic_cast<Artefact*>(item)) artefact->Unlock(false);
}

void CHEATS::UnlockAllAirships() {
    const Config_basic* basic = Globals::Config_basic;
    if (!basic || !basic->AirshipsCollection) return;
    for (Airship_BM* airship : basic->AirshipsCollection->Collection) {
        if (!airship) continue;
        // UnlockNextLevel is called HighestLevel() times whatever is unlocked already: 3 calls for
        // a highest level of 3.
        for (int level = 0; level < airship->HighestLevel(); ++level) {
            airship->UnlockNextLevel();
            // Checked after the unlock, so level 1 is selected only once an unlock has been made;
            // a level the player has already selected is kept.
            if (airship->SelectedLevel() < 1) airship->SelectLevel(1);
        }
    }
}

void CHEATS::ClearTutorials() {
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    std::vector<int>& finished = stats->TutorialSequencesFinished;
    // Only slots that belong to a listed sequence are reset. TutorialEnabled is left as it is, so
    // while the tutorial is switched off GetSequence still returns nothing even with the flags
    // cleared.
    for (const TutorialSequence* sequence : Globals_BM::TutorialSequences) {
        if (!sequence) continue;
        const int slot = sequence->Index - 1;
        if (slot >= 0 && slot < static_cast<int>(finished.size())) finished[static_cast<std::size_t>(slot)] = 0;
    }
    stats->SaveTutorialSequencesFinished(true);
}

void CHEATS::PlayersStatsIncrease() {
    GameStats* stats = Globals::GameStats;
    if (!stats || !ActivePlayers) return;
    for (const Character_BM* hero : ActivePlayers->Collection) {
        if (!hero) continue;
        const int slot = hero->Index() - 1;
        // Both vectors are checked before either is changed, so a hero never gets one stat without
        // the other.
        if (slot < 0 || slot >= static_cast<int>(stats->PlayersSTRENGTH.size()) ||
            slot >= static_cast<int>(stats->PlayersCONSTITUTION.size()))
            continue;
        stats->PlayersSTRENGTH[static_cast<std::size_t>(slot)] += 1;
        // The save calls take the 1-based entry: a hero with Index 2 uses slot 1 and saves entry
        // 2. The false leaves the flush to SavePrefs after the loop.
        stats->SavePlayersSTRENGTHEntry(slot + 1, false);
        stats->PlayersCONSTITUTION[static_cast<std::size_t>(slot)] += 1;
        stats->SavePlayersCONSTITUTIONEntry(slot + 1, false);
    }
    LoadSaveTools::SavePrefs();
}

void CHEATS::FinishedLocation(int _direction) {
    GameStats* stats = Globals::GameStats;
    const Config_collections* c = Globals::Config_collections;
    const IndexedItemCollection* story = c && !c->LocationsCollections.empty() ? c->LocationsCollections.front() : nullptr;
    if (stats && story && _direction != 0 && !stats->FinishedLocations.empty() && !stats->FinishedSublocations1.empty()) {
        const int position = story->GetItemPositionByIndex(stats->FinishedLocations.front());
        // Only the sign of the direction counts: -5 moves one location back, just like -1.
        const int target = position + (_direction < 0 ? -1 : 1);
        const IndexedItem* next =
            position >= 0 && target >= 0 && target < static_cast<int>(story->Collection.size())
                ? story->Collection[static_cast<std::size_t>(target)]
                : nullptr;
        if (next) {
            // The list stores location indices, not positions, so the neighbour's Index is
            // written. The save call's entry 1 is this front element.
            stats->FinishedLocations.front() = next->Index;
            stats->SaveFinishedLocationEntry(1, true);
            stats->FinishedSublocations1.front() = 0;
            stats->SaveFinishedSublocationEntry1(1, true);
        }
    }
    RefreshlastFinishedLocation();
}
