#pragma once
// The post box of the main menu: open (with a letter showing) while side quests wait, shut
// when none does, with a locked lever until side quests are unlocked. A scroll icon per
// waiting quest (QuestMenuItem) stands beside it. The side-quest manager drives all three.

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine
class QuestParameters;

class PostBoxLever : public engine::Component {
public:
    engine::Image* LeverImage = nullptr;
    engine::Image* LockImage = nullptr;  // not used
    const engine::Sprite* LeverSpriteUnlocked = nullptr;
    const engine::Sprite* LeverSpriteLocked = nullptr;
    bool isOpen = true;

    // Upright when open, turned down a quarter when shut.
    void SetOpenStatus(bool _open);
    void SetVisualStatus(bool _state, bool _locked);
};

class PostBoxController : public engine::Component {
public:
    ::PostBoxLever* PostBoxLever = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::Image* PostBoxImageOpen = nullptr;
    engine::Image* PostBoxImageOpenOverlay = nullptr;
    engine::Image* PostBoxImageClosed = nullptr;
    engine::Image* PostBoxStand = nullptr;

    void Initialize();
    void Show(bool _open, bool _locked) { SetVisualStatus(true, _open, _locked); }
    void Hide();
    void SetVisualStatus(bool _show, bool _open, bool _locked);
    bool Shown() const { return shown; }

private:
    bool shown = false;
};

class QuestMenuItem : public engine::Component {
public:
    int Index = 1;
    QuestParameters* questParameters = nullptr;
    engine::Image* ScrollImage = nullptr;

    void Initialize() { HideMenuItem(); }
    // Remembers the quest; its scroll shows exactly when the quest waits.
    void Refresh(QuestParameters* _questParameters);
    void ShowMenuItem();
    void HideMenuItem();
    bool Shown() const;
};
