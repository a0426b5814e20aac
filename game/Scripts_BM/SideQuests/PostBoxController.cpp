/*
 * Turns the state of the post box into pictures switched on or off. Show and Hide both end in
 * PostBoxController::SetVisualStatus, which passes the open and locked states on to the lever,
 * while a quest icon follows the Active flag of the quest last handed to it.
 */
#include "Scripts_BM/SideQuests/PostBoxController.h"

#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}
}  // namespace

void PostBoxLever::SetOpenStatus(bool _open) {
    // Opening and shutting both swap width and height, so a repeated call must stop here: a 20 by
    // 60 lever becomes 60 by 20, and a second swap would stand it up again.
    if (_open == isOpen) return;
    if (LeverImage) {
        LeverImage->transform().SetLocalRotation(_open ? 0.0f : 90.0f);
        // Pictures on a canvas are drawn unturned: the lever's rectangle lies down instead.
        if (auto* rt = LeverImage->GetComponent<engine::RectTransform>())
            rt->sizeDelta = {rt->sizeDelta.y, rt->sizeDelta.x};
    }
    isOpen = _open;
}

void PostBoxLever::SetVisualStatus(bool _state, bool _locked) {
    if (!LeverImage) return;
    LeverImage->sprite = _locked ? LeverSpriteLocked : LeverSpriteUnlocked;
    SetShown(LeverImage, _state);
}

void PostBoxController::Initialize() {
    if (rt) rt->anchoredPosition = {0, 0};
}

void PostBoxController::Hide() { SetVisualStatus(false, false, !SideQuestsManager::QuestsUnlocked()); }

void PostBoxController::SetVisualStatus(bool _show, bool _open, bool _locked) {
    shown = _show;
    SetShown(PostBoxImageOpen, _show && _open);
    SetShown(PostBoxImageOpenOverlay, _show && _open);
    SetShown(PostBoxImageClosed, _show && !_open);
    SetShown(PostBoxStand, _show);
    // A hidden box leaves the lever as it was; the next show turns it only if the state differs.
    if (_show && PostBoxLever) PostBoxLever->SetOpenStatus(_open);
    if (PostBoxLever) PostBoxLever->SetVisualStatus(_show, _locked);
}

void QuestMenuItem::Refresh(QuestParameters* _questParameters) {
    questParameters = _questParameters;
    if (questParameters && questParameters->Active)
        ShowMenuItem();
    else
        HideMenuItem();
}

void QuestMenuItem::ShowMenuItem() { SetShown(ScrollImage, true); }

void QuestMenuItem::HideMenuItem() { SetShown(ScrollImage, false); }

bool QuestMenuItem::Shown() const { return ScrollImage && ScrollImage->gameObject().activeSelf(); }
