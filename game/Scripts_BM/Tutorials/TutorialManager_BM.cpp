/*
 * Picks the tutorial sequence that fits the moment a screen reports, runs it on the tutorial
 * canvas and clears the canvas at its end. A placement call goes through GetSequence to
 * ShowTutorialSequence, which hands Finish to the sequence as its completion callback. The canvas
 * depends on running_ and paused_ together, so a method that changes either calls ShowCanvas
 * afterwards. SkipTutorial and LevelLeft cancel the sequence, which silences that callback, and
 * therefore call Finish themselves. ActualSequence keeps pointing at the last sequence after its
 * end; Running() tells whether one is still going.
 */
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Tutorials/TutorialEffects.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TutorialManager_BM::Initialize() {
    SetFaderState(false);
    SetButtonState(false);
    // Both flags are reset before ShowCanvas reads them, so the canvas starts switched off.
    running_ = paused_ = false;
    ShowCanvas();
    SetSkipButtonVisibility(false);
    if (TutorialScaleEffect) TutorialScaleEffect->Initialize();
    if (TappingEffect) TappingEffect->Initialize();
    if (MessageEffect) MessageEffect->Init();
    if (MessageText) MessageText->SetEnabled(false);
}

void TutorialManager_BM::SetFaderState(bool state) {
    if (!FaderImage) return;
    FaderImage->SetEnabled(state);
    FaderImage->gameObject().SetActive(state);
}

void TutorialManager_BM::SetButtonState(bool state) {
    if (!MainButton) return;
    MainButton->interactable = state;
    MainButton->gameObject().SetActive(state);
}

void TutorialManager_BM::SetSkipButtonVisibility(bool state) {
    if (!SkipTutorialButton) return;
    SkipTutorialButton->interactable = state;
    SkipTutorialButton->SetEnabled(state);
    SkipTutorialButton->gameObject().SetActive(state);
}

TutorialSequence* TutorialManager_BM::GetSequence(SEQUENCE_PLACEMENT placement, int index, bool testIfCanBeShown) const {
    if (!Globals::GameStatsOrCreate().TutorialEnabled) return nullptr;
    for (TutorialSequence* sequence : TutorialSequences) {
        if (!sequence || sequence->Placement != placement) continue;
        // Index 0 and negative values match any sequence of the placement: ShowForPlacement passes
        // -1 and the MENU_ANYTIME lookup passes 0. With several matches the order of
        // TutorialSequences decides.
        if (index > 0 && sequence->Index != index) continue;
        if (testIfCanBeShown && !sequence->CanBeShown()) continue;
        return sequence;
    }
    return nullptr;
}

void TutorialManager_BM::ShowTutorialSequence(TutorialSequence* sequence) {
    if (!sequence) return;
    ActualSequence = sequence;
    // Must be set before Show: a sequence without entries calls Finish from inside Show, and
    // setting the flag afterwards would leave the manager running with nothing on the screen,
    // blocking every later placement.
    running_ = true;
    ShowCanvas();
    sequence->Show([this] { Finish(); });
}

void TutorialManager_BM::ShowForPlacement(SEQUENCE_PLACEMENT placement) {
    // A screen's moment during a running sequence waits for a later one: started on top, the
    // new sequence would take the taps and leave the running one's step hanging (the level's
    // going on after its opening talk comes while the first lesson still waits for the enemy).
    if (running_) return;
    if (TutorialSequence* sequence = GetSequence(placement, -1, true)) ShowTutorialSequence(sequence);
}

void TutorialManager_BM::ShowForPlacementNextFrame(SEQUENCE_PLACEMENT placement, std::function<bool()> stillShown) {
    // The values are passed as parameters, not captured, because the coroutine keeps its
    // parameters across the wait while the lambda object is gone once this statement ends.
    StartRoutine([](TutorialManager_BM* self, SEQUENCE_PLACEMENT p, std::function<bool()> shown) -> engine::Routine {
        co_await engine::NextFrame();
        // An empty `stillShown` counts as yes. ShowForPlacement checks running_ again, so a
        // sequence started during the waited frame keeps its place.
        if (!shown || shown()) self->ShowForPlacement(p);
    }(this, placement, std::move(stillShown)));
}

void TutorialManager_BM::FactoryShown() {
    ShowForPlacementNextFrame(SEQUENCE_PLACEMENT::FACTORY_SHOWN, [] {
        return FactoriesManager_BM::instance && FactoriesManager_BM::instance->IsShown();
    });
}

void TutorialManager_BM::MainMenuShow(GAME_STATE) {
    if (running_) return;
    // The menu first tries the sequence tied to the last finished story location, but not while a
    // replay is flagged. If that location is 3 and its TutorialSequenceIndex is 5, the MENU
    // sequence with Index 5 is shown, provided its flag is still 0. In the other cases the method
    // falls through to MENU_ANYTIME.
    if (!Globals_BM::ReplayingLocation) {
        const GameStats& stats = Globals::GameStatsOrCreate();
        const int last = stats.FinishedLocations.empty() ? 0 : stats.FinishedLocations.front();
        const Config_collections* collections = Globals::Config_collections;
        IndexedItemCollection* story = collections && !collections->LocationsCollections.empty()
                                           ? collections->LocationsCollections.front()
                                           : nullptr;
        // Null when no location is finished, when the story list is missing, or when the item
        // found is not a Location_BM.
        auto* location = last > 0 && story ? dynamic_cast<Location_BM*>(story->GetItemByIndex(last)) : nullptr;
        if (location && location->TutorialSequenceIndex >= 1) {
            if (TutorialSequence* sequence = GetSequence(SEQUENCE_PLACEMENT::MENU, location->TutorialSequenceIndex, true)) {
                ShowTutorialSequence(sequence);
                return;
            }
        }
    }
    if (TutorialSequence* sequence = GetSequence(SEQUENCE_PLACEMENT::MENU_ANYTIME, 0, true)) ShowTutorialSequence(sequence);
}

void TutorialManager_BM::ButtonTappedAction(bool invokeDefinedAction) {
    if (ActualSequence && ActualSequence->ActualEntry()) ActualSequence->ActualEntry()->ButtonTapped(invokeDefinedAction);
}

// Reached as the callback of a sequence that ran to its end, or directly from SkipTutorial and
// LevelLeft. Running it twice does no harm, since it only sets fixed states.
void TutorialManager_BM::Finish() {
    SetFaderState(false);
    SetButtonState(false);
    running_ = false;
    ShowCanvas();
}

void TutorialManager_BM::ShowCanvas() {
    if (Canvas) Canvas->SetEnabled(running_ && !paused_);
}

void TutorialManager_BM::PauseChanged(bool paused) {
    // Recorded even when no sequence runs, so a sequence started during a pause stays hidden until
    // the pause closes.
    paused_ = paused;
    ShowCanvas();
}

void TutorialManager_BM::PlayTapSound() {
    const Config_audio* audio = Globals::Config_audio;
    const Config_events* events = Globals::Config_events;
    if (audio && audio->TapClip && events && events->PlaySoundEvent) events->PlaySoundEvent->Raise(audio->TapClip);
}

void TutorialManager_BM::SkipTutorial() {
    GameStats& stats = Globals::GameStatsOrCreate();
    // From here on GetSequence returns nothing, so no placement can start another sequence while
    // the tutorial stays off.
    stats.TutorialEnabled = false;
    stats.SaveTutorialEnabled(true);
    if (ActualSequence) {
        for (TutorialSequence* sequence : TutorialSequences) {
            // The whole group of the current sequence is marked as shown, not just the sequence
            // itself. Its flags therefore stay set even if the tutorial is switched on again.
            if (!sequence || sequence->GroupIndex != ActualSequence->GroupIndex) continue;
            if (sequence->Index >= 1 && static_cast<std::size_t>(sequence->Index) <= stats.TutorialSequencesFinished.size())
                stats.TutorialSequencesFinished[static_cast<std::size_t>(sequence->Index) - 1] = 1;
        }
        stats.SaveTutorialSequencesFinished(true);
    }
    if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent)
        Globals::Config_events->GlobalMessageEvent->Raise(LocalizationManager::Localize("Tutorial_skip"), nullptr);
    // The rest of the sequence goes with the skip: its later entries would dim the screen
    // again with nothing left to tap.
    TutorialSequence* skipped = ActualSequence;
    // Must come before the tap below: an entry that reports its end in answer to the tap would
    // otherwise make ShowEntryFinished open the next one.
    if (skipped) skipped->Cancel();
    ButtonTappedAction(false);
    SetSkipButtonVisibility(false);
    if (TappingEffect) TappingEffect->Hide();
    if (TutorialScaleEffect) TutorialScaleEffect->Hide();
    // Called here because a cancelled sequence no longer calls its callback; without this running_
    // would stay true.
    Finish();
}

void TutorialManager_BM::LevelLeft() {
    // Leaving the level from its pause dialog ends the pause without its close.
    paused_ = false;
    ShowCanvas();
    if (!Running() || !ActualSequence) return;
    TutorialEntry* entry = ActualSequence->ActualEntry();
    // Only these two kinds of step are dropped; a sequence standing at another step goes on. A
    // null entry fails both casts and returns here too, so `entry` is valid below.
    if (!dynamic_cast<TutorialEntry_01_first_ability*>(entry) && !dynamic_cast<TutorialEntry_aiming*>(entry)) return;
    // Cancelled before Abandon, so that an end reported by the entry cannot bring up the next
    // step.
    ActualSequence->Cancel();
    entry->Abandon();
    SetSkipButtonVisibility(false);
    if (TappingEffect) TappingEffect->Hide();
    if (TutorialScaleEffect) TutorialScaleEffect->Hide();
    if (MessageEffect && MessageEffect->showing) MessageEffect->Go(false, true, nullptr);
    Finish();
}

