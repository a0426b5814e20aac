#pragma once
// The bubble dialog: a conversation shown one line at a time as a speech bubble over the
// speaker. The bubble grows out of two smaller bubbles, a tap anywhere goes on (0.25 s after
// a line appears), and after the last line the bubble shrinks away and the caller's callback
// runs. A line may name its speaker: "[NPC]" for the visiting character, "[PL" + a hero's
// digit + one character for that hero; other lines are spoken by the hero given to Show.
// The story encounters and the tutorial reach the one dialog through the run state.

#include <string>
#include <vector>

#include "Scripts/Localization/LOCALIZATION_STRUCTURE.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
class Text;
class Button;
class Image;
class Animator;
class AudioClip;
}  // namespace engine
class MenuFadeScale;
class CharactersRuntimeSet_BM;

class Dialog_BM : public engine::Component {
public:
    static constexpr double TapLockSeconds = 0.25;  // real time after each line

    engine::Canvas* DialogCanvas = nullptr;
    engine::Canvas* FaderCanvas = nullptr;
    // The bubble's root, anchored at the dialog canvas's lower-left corner: its anchored
    // position is the speaker's point on the screen in pixels.
    engine::RectTransform* DialogRoot = nullptr;
    engine::RectTransform* SpeechBubble = nullptr;  // sized to the line (optional)
    engine::Text* SpeakerName = nullptr;            // the speaker's name over the line (optional)
    engine::Transform* TextTransform = nullptr;
    engine::Text* DialogText = nullptr;
    engine::Button* AllScreenButton = nullptr;
    MenuFadeScale* ShowEffectPart1 = nullptr;  // the small bubble
    MenuFadeScale* ShowEffectPart2 = nullptr;  // the middle bubble
    MenuFadeScale* ShowEffectPart3 = nullptr;  // the speech bubble
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    engine::AudioClip* PopUpSound = nullptr;
    engine::Transform* ContinueRoot = nullptr;
    engine::Image* ContinueArrow = nullptr;
    engine::Animator* ContinueArrowAnim = nullptr;
    float BubblesDelay = 0.1f;  // frame time between two bubble parts
    bool ShowBubbles = true;

    int TextIndex = 0;
    std::vector<std::string> DialogSet;
    GeneralCallback Callback;
    engine::Transform* DefaultPlayerTransform = nullptr;
    engine::Transform* NPCTransform = nullptr;
    engine::Vec3 flipVector{-1, 1, 1};
    LOCALIZATION_STRUCTURE structure = LOCALIZATION_STRUCTURE::DEFAULT;

    // Hidden, not interactable, the continue arrow off (the initialiser's main list).
    void Inititalize();
    // Starts a dialog; `NPC` may be none, then the visiting character's lines sit at `player`.
    void Show(LOCALIZATION_STRUCTURE dialogStructure, const std::vector<std::string>& dialogSet,
              engine::Transform* player, engine::Transform* NPC, GeneralCallback callback);
    // The full-screen button's handler: the next line, or the close after the last one.
    void Tapped();
    // Drops the dialog at once, without its callback: the level it belonged to was left.
    void Abandon();
    // Plays the tap sound when the audio is set up; no step of the dialog calls it.
    void PlayTapSoubnd();

    // The line being shown and who speaks it (read by tests and the tutorial).
    const std::string& ShownText() const;
    engine::Transform* Speaker() const { return speaker_; }
    bool IsShowing() const { return showing_; }

    void SetState(bool visible, bool interactable);
    void SetContinueState(bool on);
    void ShowHideComponents(bool show, GeneralCallback callback);
    void InitDialogText();
    void ShowFinished();
    void ShowText(bool setPosition);
    void Finish();
    void FinishFinished();
    // True when the speaker stands in the right half of the screen.
    bool FlipDialog(const engine::Transform* speaker) const;
    // Where a world point shows on the screen, in pixels from the lower-left corner: through
    // the game camera (the UI camera when there is none) as the world is drawn.
    static engine::Vec2 ScreenPoint(engine::Vec3 world);

    // The margins of the speech bubble around its line, in pixels, and the widest line.
    static constexpr float BubblePaddingX = 48, BubblePaddingY = 40, NameHeight = 26, MaxLineWidth = 440;

private:
    engine::Routine GrowOrShrink(bool show, GeneralCallback callback);
    engine::Routine UnlockTapAfterDelay();
    void PlayPopUp();
    void PlaceBubble(bool mirrored);
    void SizeBubble(const std::string& name);
    void ShowLine(bool shown);

    engine::Transform* speaker_ = nullptr;
    std::string lineText_;
    bool showing_ = false;
};
