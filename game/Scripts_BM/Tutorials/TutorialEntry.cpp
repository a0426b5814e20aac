/*
 * Carries a tutorial step from its start to its finishing action. Show starts StepOne, which
 * waits, plays the dialog if there is one and leads to PlaceHighlight; the shared effect then
 * calls WaitForTap when it is done. ButtonTapped clears the hand and the message, runs the tap
 * action, opens the circle if this step closed it, and ends in TutorialFinish, which reports back
 * and then performs the last action. Callbacks that arrive late are dropped by checking running_.
 * The two battle lessons put off the base Show until the battle is stopped, and stopped_ records
 * that they owe a resume.
 */
#include "Scripts_BM/Tutorials/TutorialEntry.h"

#include <algorithm>
#include <string>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/UI/ImageSizeFitter.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/Tutorials/TutorialEffects.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
TutorialManager_BM* Manager() { return TutorialManager_BM::instance; }

Character_BM* ActiveHero(int index) {
    PlayersManager_BM* players = PlayersManager_BM::instance;
    // Heroes count from 1, so an index of 0, the default in an entry, means no hero.
    if (!players || !players->ActivePlayers || index <= 0) return nullptr;
    return players->ActivePlayers->GetCharacterByIndex(index);
}

// The message box beside a target near an edge would leave the screen: it is moved back in,
// with a margin, by its fitted size (or its starting size, whichever is larger).
engine::Vec3 KeepMessageOnScreen(engine::Vec3 at, const ImageSizeFitter* fitter) {
    constexpr float Margin = 8;
    engine::Vec2 size = fitter ? fitter->OriginalRTSize : engine::Vec2{};
    if (fitter && fitter->BackgroundRT) {
        size.x = std::max(size.x, fitter->BackgroundRT->sizeDelta.x);
        size.y = std::max(size.y, fitter->BackgroundRT->sizeDelta.y);
    }
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    auto keep = [](float v, float half, float extent) {
        // On an 800 pixel wide screen a 300 pixel box has its centre kept between 158 and 642, so
        // a centre at 700 moves to 642. A screen too narrow for the box and both margins centres
        // it instead; std::clamp must not be given a lower bound above the upper one.
        if (extent < 2 * (half + Margin)) return extent / 2;
        return std::clamp(v, half + Margin, extent - half - Margin);
    };
    return {keep(at.x, size.x / 2, screen.x), keep(at.y, size.y / 2, screen.y), at.z};
}

void RunAll(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions)
        if (action) action();
}
}  // namespace

ScrollViewSlot* TutorialEntry::SlotAt(const ScrollViewController* list, int index) {
    // A missing list is no error, since most steps tap no list: it gives no slot and no warning.
    if (!list) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= list->InventorySlots.size()) {
        engine::Log::Warning("TutorialEntry: the list has no slot " + std::to_string(index) + " (" +
                             std::to_string(list->InventorySlots.size()) + " slots)");
        return nullptr;
    }
    return list->InventorySlots[static_cast<std::size_t>(index)];
}

void TutorialEntry::Show(GeneralCallback _callback) {
    callback = std::move(_callback);
    // Set before the routine starts, because WaitForTap, DialogFinished and TutorialFinish all
    // return at once while it is false.
    running_ = true;
    waiting_ = false;
    circleClosed_ = false;
    if (TutorialManager_BM* manager = Manager()) manager->SetFaderState(true);
    OnTutorialStarted();
    StartRoutine(StepOne());
}

engine::Routine TutorialEntry::StepOne() {
    if (StartDelay > 0) co_await engine::WaitRealSeconds(StartDelay);
    Character_BM* speaker = GetCharacterForDialog();
    Character_BM* listener = GetNPCForDialog();
    // The dialog needs lines, a speaker and the dialog script. If one is missing the step goes
    // straight to the highlight, even with FinishAfterDialog set. Otherwise this routine ends here
    // and DialogFinished carries the step on.
    if (!DialogSet.empty() && speaker && Globals_BM::dialogScript) {
        Globals_BM::dialogScript->Show(LOCALIZATION_STRUCTURE::DEFAULT, DialogSet, &speaker->transform(),
                                       listener ? &listener->transform() : nullptr, [this] { DialogFinished(); });
        co_return;
    }
    PlaceHighlight();
}

void TutorialEntry::DialogFinished() {
    if (!running_) return;  // skipped meanwhile
    // Finishing here performs the entry's last action but skips ButtonTapped, so no tap action
    // runs and no highlight is shown.
    if (FinishAfterDialog) {
        TutorialFinish(true);
        return;
    }
    StartRoutine(AfterDialog());
}

engine::Routine TutorialEntry::AfterDialog() {
    // Real seconds, so the pause also runs out while a lesson holds the in-game clock at 0.
    co_await engine::WaitRealSeconds(0.4);
    PlaceHighlight();
}

void TutorialEntry::PlaceHighlight() {
    TutorialManager_BM* manager = Manager();
    const engine::Vec3 position = GetPositionForButton();
    switch (ShowEffectType) {
        case TUTORIAL_SHOW_TYPE::MOVE_TO_POS:
            if (manager && manager->TutorialMoveEffect)
                manager->TutorialMoveEffect->Go(position, false, [this] { WaitForTap(); });
            else
                WaitForTap();
            break;
        case TUTORIAL_SHOW_TYPE::CIRCLE_SCALE:
            // The highlight jumps into place without a callback, so that WaitForTap is reached
            // once, from the scale effect, and not from both.
            if (manager && manager->TutorialMoveEffect) manager->TutorialMoveEffect->Go(position, true, nullptr);
            if (manager && manager->TutorialScaleEffect) {
                // Set as the closing starts, not when it ends: a skip during the closing must open
                // the circle again, while a skip before this point has nothing to open.
                circleClosed_ = true;
                manager->TutorialScaleEffect->Go(true, [this] { WaitForTap(); });
            } else {
                WaitForTap();
            }
            break;
        // With nothing to show there is no tap to wait for, so the step ends at once and still
        // performs its action.
        case TUTORIAL_SHOW_TYPE::NONE: TutorialFinish(true); break;
    }
}

void TutorialEntry::WaitForTap() {
    // Abandon does not stop the shared effects, so their callback may still arrive after the step
    // has ended.
    if (!running_) return;
    TutorialManager_BM* manager = Manager();
    if (!manager) return;
    waiting_ = true;
    manager->SetButtonState(true);
    // The position is worked out again here, so the hand goes to where the target is now, not to
    // where it was when the highlight set off.
    if (manager->TappingEffect) manager->TappingEffect->Go(GetPositionForButton());
    if (!MessageSet.empty() && manager->MessageText) {
        PlaceOnScreen(manager->MessageRoot, KeepMessageOnScreen(CalculatePositionForMessage(), manager->MessageSizeFitter));
        manager->MessageText->text = LocalizationManager::Localize(MessageSet.front());
        // The text comes with its box: unfitted, it would run across the screen for a frame.
        manager->MessageText->SetEnabled(false);
        MenuFadeScale* effect = manager->MessageEffect;
        engine::Text* text = manager->MessageText;
        // The box is fitted a frame later: a tap within that frame has ended the step, and
        // the box must not come in after it.
        auto fadeIn = [this, effect, text] {
            // waiting_ is read through this when the lambda runs, so it tells whether the tap is
            // still awaited then, not when the lambda was made.
            text->SetEnabled(waiting_);
            if (effect) effect->Go(waiting_, !waiting_, nullptr);
        };
        if (manager->MessageSizeFitter)
            manager->MessageSizeFitter->Go(0, 0, fadeIn);
        else
            fadeIn();
    }
    OnShowInfo();
}

void TutorialEntry::ButtonTapped(bool invoke) {
    if (!running_) return;
    invokeDefinedAction = invoke;
    // Cleared first, so a message box still being fitted finds false and stays hidden.
    waiting_ = false;
    // A skip may come while the step is still on its way to the tap (its delay or its wait
    // after the dialog): those steps are dropped.
    StopAllRoutines();
    TutorialManager_BM* manager = Manager();
    if (manager) {
        if (manager->TappingEffect) manager->TappingEffect->Hide();
        manager->SetButtonState(false);
        if (!MessageSet.empty() && manager->MessageText) manager->MessageText->SetEnabled(false);
        if (!MessageSet.empty() && manager->MessageEffect && manager->MessageEffect->showing)
            manager->MessageEffect->Go(false, false, nullptr);
    }
    // The tap action runs before the circle opens; the finishing action waits for TutorialFinish,
    // after it has opened.
    OnButtonTapped(invoke);
    // The circle opens only if this step closed it and the entry asks for that. With NONE or
    // DO_NOT_HIDE it is left as it stands and the step finishes at once.
    if (HideEffectType == TUTORIAL_HIDE_TYPE::CIRCLE_SCALE && circleClosed_ && manager && manager->TutorialScaleEffect) {
        manager->TutorialScaleEffect->Go(false, [this, invoke] {
            // The entry may have been switched off while the circle opened. It then finishes
            // directly instead of relying on a routine, so the sequence still gets its report.
            if (IsActiveAndEnabled())
                StartRoutine(FinishAfterCircle(invoke));
            else
                TutorialFinish(invoke);
        });
        return;
    }
    TutorialFinish(invoke);
}

void TutorialEntry::Abandon() {
    if (!running_) return;
    StopAllRoutines();
    running_ = false;
    waiting_ = false;
    // Dropped so that the sequence gets no report. With running_ already false, a late effect
    // callback can no longer finish the step either.
    callback = nullptr;
    OnAbandoned();
}

engine::Routine TutorialEntry::FinishAfterCircle(bool invoke) {
    co_await engine::WaitRealSeconds(0.2);
    TutorialFinish(invoke);
}

void TutorialEntry::TutorialFinish(bool invoke) {
    // Makes finishing happen once per Show: a second call neither reports again nor repeats the
    // action.
    if (!running_) return;
    running_ = false;
    waiting_ = false;
    // The member is emptied before the call, so a callback that shows this same entry again can
    // store a new one without losing it. The report comes before the action, so whatever the
    // callback starts is already under way when OnPerformAction runs.
    if (GeneralCallback done = std::exchange(callback, nullptr)) done();
    OnPerformAction(invoke);
}

engine::Vec3 TutorialEntry::GetPositionForButton() const {
    engine::Vec3 at;
    // The first kind of target that is set decides. If its hero, slot or airship cannot be found,
    // the later kinds are not tried and only the default point plus PositionOffset is left.
    if (TransformForPosition) {
        at = UiScreenPoint(*TransformForPosition);
    } else if (HeroForPosition > 0) {
        // HeroForPosition merely selects this branch; PlayerForEventIndex says which hero. With 3
        // in the first and 1 in the second, the highlight goes to hero 1.
        if (Character_BM* hero = ActiveHero(PlayerForEventIndex)) at = UiScreenPoint(hero->transform());
    } else if (ScrollView) {
        if (ScrollViewSlot* slot = SlotAt(ScrollView, ScrollViewSlotIndex)) at = UiScreenPoint(slot->transform());
    } else if (AirshipPosition) {
        Airship_BM* airship = Globals_BM::actualAirship;
        if (airship && airship->ActualInstance()) at = UiScreenPoint(airship->ActualInstance()->transform());
    }
    return {at.x + PositionOffset.x, at.y + PositionOffset.y, at.z};
}

engine::Vec3 TutorialEntry::CalculatePositionForMessage() const {
    engine::Vec3 at = GetPositionForMessage();
    // A target at x = 500 with RIGHT puts the box at 760. WaitForTap then passes the result
    // through KeepMessageOnScreen, which may pull it back.
    switch (MessagePos) {
        case TUTORIAL_MESSAGE_POS::LEFT: at.x -= MessageShiftX; break;
        case TUTORIAL_MESSAGE_POS::RIGHT: at.x += MessageShiftX; break;
        case TUTORIAL_MESSAGE_POS::UP: at.y += MessageShiftY; break;
        case TUTORIAL_MESSAGE_POS::DOWN: at.y -= MessageShiftY; break;
    }
    return at;
}

Character_BM* TutorialEntry::GetCharacterForDialog() const { return ActiveHero(PlayerForEventIndex); }

void TutorialEntry::OnButtonTapped(bool invoke) {
    if (!invoke) return;
    // Listed actions replace the slot tap: when there are any, the list slot is not touched.
    if (!OnButtonTappedEvent.empty()) {
        RunAll(OnButtonTappedEvent);
        return;
    }
    if (ScrollViewSlot* slot = SlotAt(ScrollViewForTap, ScrolLViewSlotForTap)) {
        if (tapButton2)
            slot->Button2Tapped();
        else
            slot->Button1Tapped();
    }
}

void TutorialEntry::OnPerformAction(bool invoke) {
    if (!invoke) return;
    if (!OnEntryFinishEvent.empty()) {
        RunAll(OnEntryFinishEvent);
        return;
    }
    // One kind of action runs at most: the listed ones, else the hero's event, else the airship's.
    // A hero that cannot be found still ends the choice here, and the airship event is not raised.
    if (PlayerEvent && PlayerForEventIndex > 0) {
        if (Character_BM* hero = ActiveHero(PlayerForEventIndex)) PlayerEvent->Raise(hero);
        return;
    }
    if (AirshipEvent) AirshipEvent->Raise(Globals_BM::actualAirship);
}

void StopBattleForTutorial(const std::vector<CharactersRuntimeSet_BM*>& sets, TapManager_BM* tapManager) {
    if (Globals::InGameTime) Globals::InGameTime->Hold(CustomTime::HoldTutorial, 0.0f);
    // Each set is walked on a copy of its collection, so a unit that joins or leaves the set
    // during PauseGame cannot upset the loop.
    for (CharactersRuntimeSet_BM* set : sets)
        if (set)
            for (Character_BM* unit : std::vector<Character_BM*>(set->Collection))
                if (unit) unit->PauseGame();
    if (tapManager) tapManager->StopESC();
}

void ResumeBattleAfterTutorial(const std::vector<CharactersRuntimeSet_BM*>& sets, TapManager_BM* tapManager,
                               InGameMenu_BM* inGameMenu) {
    // The tutorial's own hold ends; a pause or a slowing spell held meanwhile stays.
    if (Globals::InGameTime) Globals::InGameTime->Release(CustomTime::HoldTutorial);
    for (CharactersRuntimeSet_BM* set : sets)
        if (set)
            for (Character_BM* unit : std::vector<Character_BM*>(set->Collection))
                if (unit) unit->UnpauseGame();
    // The lambda keeps the plain menu pointer, so the menu must still exist whenever the tap
    // manager calls it.
    if (tapManager) tapManager->StartESC([inGameMenu] {
            if (inGameMenu) inGameMenu->ShowPauseButton();
        });
}

void TutorialEntry_01_first_ability::Show(GeneralCallback _callback) {
    // The base Show waits for StopBattle, so the callback is kept here until then. Meanwhile
    // Running() stays false and ButtonTapped does nothing.
    ownCallback = std::move(_callback);
    stopped_ = false;
    StartRoutine(WaitForEnemy());
}

engine::Routine TutorialEntry_01_first_ability::WaitForEnemy() {
    // The screen is dimmed only once the battle stops: until then the level plays on as usual.
    Character_BM = Hero ? Hero : (HeroLookup ? HeroLookup() : nullptr);
    if (Character_BM && Character_BM->CharacterStats) {
        const CharacterStats& stats = *Character_BM->CharacterStats;
        // Without a config the pace is 1. The present move and buff coefficients are read and
        // handed back, so this call only means to change the pace.
        const float coef = Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->PlayerSpeedCoef : 1.0f;
        Character_BM->CharacterStats->AdjustSpeed(0, coef, stats.SpeedCoefMoveAdjust(), stats.SpeedCoefBuffs());
    }
    for (;;) {
        // Waiting at the head of the loop lets every continue below pass a frame; otherwise an
        // empty enemy set would spin here for good.
        co_await engine::NextFrame();
        if (!Character_BM || !ActiveEnemies || ActiveEnemies->Collection.empty()) continue;
        const ::Character_BM* first = ActiveEnemies->Collection.front();
        // The test looks at the front of the collection, not the nearest enemy, and the difference
        // is signed. With the hero at x = -3, an enemy at 1.4 is 4.4 away and stops the battle,
        // while one at 1.5 is exactly 4.5 away and does not yet.
        if (first && first->transform().position().x - Character_BM->transform().position().x < StopDistance) break;
    }
    co_await engine::NextFrame();
    StopBattle();
}

void TutorialEntry_01_first_ability::StopBattle() {
    stopped_ = true;
    StopBattleForTutorial({ActiveEnemies}, TapManager);
    // The hero is not in the enemy set, so it is paused here and must be unpaused separately when
    // the battle resumes.
    if (Character_BM) Character_BM->PauseGame();
    TutorialEntry::Show(ownCallback);
}

void TutorialEntry_01_first_ability::OnButtonTapped(bool) {
    // This replaces the base version, so the listed tap actions and the slot tap do not run for
    // this lesson. The battle resumes and the pace returns to 1 before the ability is fired.
    if (stopped_) {
        stopped_ = false;
        if (Character_BM) Character_BM->UnpauseGame();
        ResumeBattleAfterTutorial({ActiveEnemies}, TapManager, InGameMenu);
    }
    if (Character_BM && Character_BM->CharacterStats) {
        const CharacterStats& stats = *Character_BM->CharacterStats;
        Character_BM->CharacterStats->AdjustSpeed(0, 1.0f, stats.SpeedCoefMoveAdjust(), stats.SpeedCoefBuffs());
    }
    if (AbilityButton) AbilityButton->FireAbility();
}

void TutorialEntry_01_first_ability::OnAbandoned() {
    // Gives back what the tap would have given back, the battle and the hero's pace, but fires no
    // ability.
    if (stopped_) {
        stopped_ = false;
        if (Character_BM) Character_BM->UnpauseGame();
        ResumeBattleAfterTutorial({ActiveEnemies}, TapManager, InGameMenu);
    }
    if (Character_BM && Character_BM->CharacterStats) {
        const CharacterStats& stats = *Character_BM->CharacterStats;
        Character_BM->CharacterStats->AdjustSpeed(0, 1.0f, stats.SpeedCoefMoveAdjust(), stats.SpeedCoefBuffs());
    }
}

void TutorialEntry_aiming::OnAbandoned() {
    // If the battle has not been stopped there is no hold to release and no unit to unpause.
    if (!stopped_) return;
    stopped_ = false;
    ResumeBattleAfterTutorial({ActivePlayers, ActiveEnemies}, TapManager, InGameMenu);
}

void TutorialEntry_aiming::Show(GeneralCallback _callback) {
    ownCallback = std::move(_callback);
    stopped_ = false;
    StartRoutine(StopAfterDelay());
}

engine::Routine TutorialEntry_aiming::StopAfterDelay() {
    // Counted on the frame clock, unlike the real-time waits of the base step.
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), StopDelay);
    stopped_ = true;
    // Heroes and enemies are both stopped through their sets, so no unit needs pausing by itself.
    // The base Show follows, and its highlight appears over a battle at rest.
    StopBattleForTutorial({ActivePlayers, ActiveEnemies}, TapManager);
    TutorialEntry::Show(ownCallback);
}

void TutorialEntry_aiming::OnButtonTapped(bool) {
    // Clearing the flag before resuming lets the battle be given back once per stop. A tap and a
    // skip do the same here, as the argument is not used.
    if (!stopped_) return;
    stopped_ = false;
    ResumeBattleAfterTutorial({ActivePlayers, ActiveEnemies}, TapManager, InGameMenu);
}
