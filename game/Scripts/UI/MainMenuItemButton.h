#pragma once
// A main-menu item: a button that comes in with its tween after a delay, and shows a locked
// look with a message naming the location that unlocks it.

#include <string>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
class RectTransformMove;
class RectTransformScale;

class MainMenuItemButton : public engine::Component {
public:
    enum class MENU_TWEEN_TYPES { NONE = 0, MOVE = 1, MOVE_SCALE = 2, FADE = 3, MOVE_INSTANT = 4 };

    engine::Button* Button = nullptr;
    engine::Image* IconImage = nullptr;
    RectTransformMove* MoveScript = nullptr;
    RectTransformScale* ScaleScript = nullptr;
    const engine::Sprite* BgrNormal = nullptr;
    const engine::Sprite* BgrDisabled = nullptr;
    const engine::Sprite* IconNormal = nullptr;
    const engine::Sprite* IconDisabled = nullptr;
    engine::Image* LockImage = nullptr;
    engine::Text* MessageText = nullptr;
    float Delay = 0;  // seconds of frame time
    float IconOriginalSize = 55;
    MENU_TWEEN_TYPES TweenType = MENU_TWEEN_TYPES::MOVE;
    GeneralCallback callback;
    bool shown = false, unlocked = false, interactable = false;
    std::string lockMessage;

    bool Shown() const { return shown; }
    bool Unlocked() const { return unlocked; }
    bool Interactable() const { return interactable; }

    void Awake() override { SetStatus(false); }
    // A negative location keeps the former lock message.
    void Show(bool _interactable, bool _unlocked, int _locationIndexForMessage, GeneralCallback _callback);
    void Hide();
    void SetStatus(bool _interactable);
    void ShowFinished();

private:
    int pendingTweens = 0;  // tweens of the current show still running
    int showSerial = 0;     // which show a tween's end belongs to
    engine::Routine ShowStep();
    engine::Routine HideStep();
};
