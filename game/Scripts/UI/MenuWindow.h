#pragma once
// Every dialog and screen of the game: a canvas holding a panel, a dimming image behind it,
// optional close and dimmed-area buttons and a title. It appears and disappears through one
// of five effects, and lets each screen hook its own code into the four moments of showing
// and hiding. A shared count of shown windows tells the main menu whether the back key may
// open the quit dialog.

#include <functional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class MenuMove;
class MenuFadeScale;
class MenuFadeScaleMove;
class MenuFadeMove;

class MenuWindow : public engine::Component {
public:
    enum class ShowEffectType { immediately = 0, move = 1, fade_scale = 2, fade_scale_move = 3, FADE_MOVE = 4 };

    // Listeners bound in scene data, run in the order they were added.
    using ResponseList = ::ResponseList<>;

    // Parts, all set in scene data. Every one but rt may be absent and is then skipped.
    engine::Canvas* Canvas = nullptr;        // drawn only while the window is shown
    engine::Image* Fader = nullptr;          // the dimming image behind the panel
    engine::Button* FaderButton = nullptr;   // a button over the dimmed area
    engine::RectTransform* rt = nullptr;     // the panel
    engine::Button* CloseButton = nullptr;
    engine::Image* WindowBgr = nullptr;      // the panel's background, widened by extendToScreenWidth
    engine::Text* TitleText = nullptr;
    engine::Image* TitleBgr = nullptr;
    // Only the one ShowEffect selects is used.
    ::MenuMove* MenuMove = nullptr;
    ::MenuFadeScale* MenuFadeScale = nullptr;
    ::MenuFadeScaleMove* MenuFadeScaleMove = nullptr;
    ::MenuFadeMove* MenuFadeMove = nullptr;
    engine::AudioClip* MoveSound = nullptr;  // played when a moving effect starts to show the window

    ShowEffectType ShowEffect = ShowEffectType::immediately;
    engine::Vec2 PositionHidden;             // anchored positions of rt
    engine::Vec2 PositionShown;
    bool HideFaderImmediately = false;       // drop the dimming at the start of a hide, not its end
    bool extendToScreenWidth = false;        // widen WindowBgr to the screen on every show
    // The back key presses CloseButton (the window's close or continue control) while this
    // is the topmost shown window that takes the back key, so a dialog can always be left.
    bool CloseOnBackKey = false;

    ResponseList RunBeforeShow;
    ResponseList RunAfterShow;
    ResponseList RunBeforeHide;
    ResponseList RunAfterHide;

    // True from the start of the show effect until the hide has finished.
    bool isShown = false;
    // The windows open now: each window counts once from the end of its show delay until
    // its hide, however often it is shown or hidden, and stops counting when it goes with
    // its scene. So the count never runs above the number of windows nor below 0.
    static inline int windowsShown = 0;

    bool IsShown() const { return isShown; }
    void SetIsShown(bool shown) { isShown = shown; }
    static int WindowsShown() { return windowsShown; }
    static void SetWindowsShown(int count) { windowsShown = count; }

    // Opens the window after `_delay` seconds of real time; 0 or less opens it within the call.
    // A Hide during the delay cancels the show: a closed window does not open later by itself.
    void Show(float _delay);
    // Closes the window with the reverse of its effect.
    void Hide();
    // An empty text hides the title and its background.
    void SetTitleText(const std::string& _text);
    // Button listener: plays the shared tap sound. The name is not used.
    void PlayTapSound(const std::string& _soundName);

    // Completion steps, handed to the effects.
    void ShowFinished();
    void HideFinished();
    void SetFaderButtonState(bool _state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BackKeyPressed();
    // Whether no other shown window that takes the back key lies over this one.
    bool TopOfBackKeyWindows() const;
    // The show itself, once its delay is over.
    void ShowStep();
    static engine::Routine ShowAfterDelay(MenuWindow* window, float delay);
    void PlayMoveSound() const;
    void ReportMissingEffect(const char* effectName) const;

    bool counted_ = false;      // this window is in windowsShown
    bool showPending_ = false;  // a delayed show is waiting
    int backKeyListener_ = 0;
    // Every window of the loaded scenes, for finding the topmost one on a back key.
    static inline std::vector<MenuWindow*> windows_;
};
