/*
 * Opens and closes a window through the effect it is set to. Show prepares the window, waits if
 * asked, and ShowStep starts the effect, whose end calls ShowFinished; Hide takes the matching
 * path to HideFinished. The close and fader buttons work only between the end of a show and the
 * start of a hide. All windows share a list, used to rank them for the back key, and a count of
 * those open. The count drops when a hide begins, while isShown lasts until the hide has finished.
 */
#include "Scripts/UI/MenuWindow.h"


#include "Scripts/UI/MenuFadeMove.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/MenuFadeScaleMove.h"
#include "Scripts/UI/MenuMove.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/AppNotices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The delay counts real seconds, whereas the effects advance by frame time. The pending flag is
// cleared before ShowStep, so a listener that calls Hide or Show from there does not stop the
// routine it is running in.
engine::Routine MenuWindow::ShowAfterDelay(MenuWindow* window, float delay) {
    co_await engine::WaitRealSeconds(delay);
    window->showPending_ = false;
    window->ShowStep();
}

// The listener captures this and the list holds a bare pointer, so OnDestroy must take back both.
void MenuWindow::Awake() {
    windows_.push_back(this);
    backKeyListener_ = engine::AppNotices::BackKey().Add([this] { BackKeyPressed(); });
}

// Closing goes through the button's own click, so whatever is attached to it runs as for a tap. As
// the button is not interactable during a show or hide effect, the key does nothing then.
void MenuWindow::BackKeyPressed() {
    if (!CloseOnBackKey || !isShown || !CloseButton || !CloseButton->interactable) return;
    if (!IsActiveAndEnabled() || !TopOfBackKeyWindows()) return;
    CloseButton->Click();
}

// Only shown, active windows that themselves close on the back key compete. With orders 10 and 20
// the window at 10 gives way; a covering window that ignores the key does not hold it back. A
// window without a canvas ranks as 0.
bool MenuWindow::TopOfBackKeyWindows() const {
    const int order = Canvas ? Canvas->sortingOrder : 0;
    for (const MenuWindow* other : windows_) {
        if (other == this || !other->CloseOnBackKey || !other->isShown || !other->IsActiveAndEnabled()) continue;
        if ((other->Canvas ? other->Canvas->sortingOrder : 0) > order) return false;
    }
    return true;
}

void MenuWindow::Start() {
    if (Canvas) Canvas->SetEnabled(false);
    // Placed before the effect's Init, which may set a position of its own.
    if (rt) rt->anchoredPosition = PositionHidden;
    SetFaderButtonState(false);
    switch (ShowEffect) {
        case ShowEffectType::fade_scale:
            if (MenuFadeScale) MenuFadeScale->Init();
            break;
        case ShowEffectType::fade_scale_move:
            if (MenuFadeScaleMove) MenuFadeScaleMove->Init(this);
            break;
        case ShowEffectType::FADE_MOVE:
            if (MenuFadeMove) MenuFadeMove->Init(this);
            break;
        case ShowEffectType::immediately:
        case ShowEffectType::move:
            break;
    }
}

void MenuWindow::SetFaderButtonState(bool _state) {
    if (!FaderButton) return;
    FaderButton->interactable = _state;
    if (FaderButton->targetGraphic) FaderButton->targetGraphic->SetEnabled(_state);
    FaderButton->SetEnabled(_state);
}

// The fader and RunBeforeShow act at once, even when the window itself is delayed; a repeated Show
// invokes RunBeforeShow again.
void MenuWindow::Show(float _delay) {
    if (Fader) Fader->SetEnabled(true);
    if (CloseButton) CloseButton->interactable = false;
    SetFaderButtonState(false);
    RunBeforeShow.Invoke();
    if (extendToScreenWidth && WindowBgr && Canvas) {
        const float canvasScaleX = Canvas->transform().localScale().x;
        // Converts the screen's world width to canvas units: a half width of 5 at a canvas scale
        // of 0.01 gives 2 * 5 / 0.01 = 1000. A zero scale leaves the width alone.
        if (auto* bgrRect = WindowBgr->GetComponent<engine::RectTransform>(); bgrRect && canvasScaleX != 0)
            bgrRect->sizeDelta = {2 * Globals_BM::ScreenWorldHalfWidth / canvasScaleX, bgrRect->sizeDelta.y};
    }
    // A second show replaces a waiting one rather than opening the window twice.
    if (showPending_) {
        StopAllRoutines();
        showPending_ = false;
    }
    // An inactive window ignores the delay and shows straight away.
    if (_delay > 0 && IsActiveAndEnabled()) {
        showPending_ = true;
        StartRoutine(ShowAfterDelay(this, _delay));
    } else {
        ShowStep();
    }
}

// The effect is started before the canvas goes on, so a fading panel is already transparent when
// it appears. A fade effect that snaps calls ShowFinished from inside Go, again before isShown is
// set.
void MenuWindow::ShowStep() {
    switch (ShowEffect) {
        case ShowEffectType::immediately:
            if (rt) rt->anchoredPosition = PositionShown;
            // Runs RunAfterShow before the canvas goes on and the window counts as shown.
            ShowFinished();
            break;
        case ShowEffectType::move:
            PlayMoveSound();
            if (MenuMove)
                MenuMove->Go(this, true, [this] { ShowFinished(); });
            else
                ReportMissingEffect("MenuMove");
            break;
        case ShowEffectType::fade_scale:
            if (MenuFadeScale)
                MenuFadeScale->Go(true, false, [this] { ShowFinished(); });
            else
                ReportMissingEffect("MenuFadeScale");
            break;
        case ShowEffectType::fade_scale_move:
            PlayMoveSound();
            if (MenuFadeScaleMove)
                MenuFadeScaleMove->Go(true, false, [this] { ShowFinished(); });
            else
                ReportMissingEffect("MenuFadeScaleMove");
            break;
        case ShowEffectType::FADE_MOVE:
            PlayMoveSound();
            if (MenuFadeMove)
                MenuFadeMove->Go(true, false, [this] { ShowFinished(); });
            else
                ReportMissingEffect("MenuFadeMove");
            break;
    }
    if (Canvas) Canvas->SetEnabled(true);
    isShown = true;
    // Showing a window that is already open must not count it twice, or a single hide would leave
    // windowsShown too high.
    if (!counted_) {
        counted_ = true;
        ++windowsShown;
    }
}

void MenuWindow::OnDestroy() {
    // A window destroyed while open never reaches Hide, so its share of the count is given back
    // here.
    if (counted_) --windowsShown;
    counted_ = false;
    engine::AppNotices::BackKey().Remove(backKeyListener_);
    std::erase(windows_, this);
}

void MenuWindow::ShowFinished() {
    if (CloseButton) CloseButton->interactable = true;
    SetFaderButtonState(true);
    RunAfterShow.Invoke();
}

// A hide during a running show restarts the same effect component and replaces its callback, so
// that show never reaches ShowFinished. Hiding a window that is still waiting cancels the wait,
// then runs the hide events and effect as usual.
void MenuWindow::Hide() {
    if (showPending_) {
        StopAllRoutines();
        showPending_ = false;
    }
    if (CloseButton) CloseButton->interactable = false;
    SetFaderButtonState(false);
    // Otherwise the fader stays on until HideFinished.
    if (HideFaderImmediately && Fader) Fader->SetEnabled(false);
    RunBeforeHide.Invoke();
    switch (ShowEffect) {
        case ShowEffectType::immediately:
            if (rt) rt->anchoredPosition = PositionHidden;
            HideFinished();
            break;
        case ShowEffectType::move:
            if (MenuMove)
                MenuMove->Go(this, false, [this] { HideFinished(); });
            else
                ReportMissingEffect("MenuMove");
            break;
        case ShowEffectType::fade_scale:
            if (MenuFadeScale)
                MenuFadeScale->Go(false, false, [this] { HideFinished(); });
            else
                ReportMissingEffect("MenuFadeScale");
            break;
        case ShowEffectType::fade_scale_move:
            if (MenuFadeScaleMove)
                MenuFadeScaleMove->Go(false, false, [this] { HideFinished(); });
            else
                ReportMissingEffect("MenuFadeScaleMove");
            break;
        case ShowEffectType::FADE_MOVE:
            if (MenuFadeMove)
                MenuFadeMove->Go(false, false, [this] { HideFinished(); });
            else
                ReportMissingEffect("MenuFadeMove");
            break;
    }
    // Uncounted at once; a window that was not counted takes nothing off the others.
    if (counted_) {
        counted_ = false;
        --windowsShown;
    }
}

// The state is cleared before RunAfterHide, so a listener that shows the window again does not
// have its canvas and fader switched off afterwards.
void MenuWindow::HideFinished() {
    isShown = false;
    if (Fader) Fader->SetEnabled(false);
    if (Canvas) Canvas->SetEnabled(false);
    RunAfterHide.Invoke();
}

// An empty text hides the title and its background and leaves the old string in place.
void MenuWindow::SetTitleText(const std::string& _text) {
    const bool visible = !_text.empty();
    if (visible && TitleText) TitleText->text = _text;
    if (TitleText) TitleText->SetEnabled(visible);
    if (TitleBgr) TitleBgr->SetEnabled(visible);
}

// The name is ignored; every call plays the common tap sound.
void MenuWindow::PlayTapSound(const std::string& /*_soundName*/) { Globals::PlayTapSound(); }

void MenuWindow::PlayMoveSound() const { Globals::PlaySound(MoveSound); }

void MenuWindow::ReportMissingEffect(const char* effectName) const {
    engine::Log::Error("Window '" + gameObject().name() + "' shows with " + effectName + " but has none");
}
