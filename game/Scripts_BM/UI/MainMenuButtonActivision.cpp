/*
 * Slides a tab's background between its resting place and a point OffsetY away from it. Go picks
 * the two ends and enables the component, Update blends from one to the other, and the last frame
 * disables it before handing the tab to the callback. Initialize has to come first, since both
 * ends derive from originalPos.
 */
#include "Scripts_BM/UI/MainMenuButtonActivision.h"

#include <algorithm>
#include <utility>

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void MainMenuButtonActivision::Initialize(MenuMainButton* button) {
    menuButton = button;
    if (!rt && button && button->BgrImage) rt = button->BgrImage->GetComponent<engine::RectTransform>();
    if (rt) originalPos = rt->anchoredPosition;
}

void MainMenuButtonActivision::Go(bool _activate, OnButtonActivated _callback) {
    activate = _activate;
    callback = std::move(_callback);
    startPos = destPos = originalPos;
    if (activate)
        destPos.y += OffsetY;
    else
        startPos.y += OffsetY;
    pos = startPos;
    t = 0;
    if (rt) rt->anchoredPosition = pos;
    SetEnabled(true);
}

void MainMenuButtonActivision::SetPosition(engine::Vec2 position) {
    pos = position;
    if (rt) rt->anchoredPosition = pos;
}

void MainMenuButtonActivision::Update() {
    // A Duration of 0 or less adds 2, which passes the test below, so such a move ends on its
    // first frame.
    t += Duration > 0 ? Globals::UIDeltaTime() / Duration : 2.0f;
    const bool done = t > 1;
    pos = done ? destPos : startPos + (destPos - startPos) * std::max(t, 0.0f);
    if (rt) rt->anchoredPosition = pos;
    if (!done) return;
    SetEnabled(false);
    // A copy: the callback may start the next move.
    const OnButtonActivated finished = callback;
    callback = nullptr;
    if (finished) finished(menuButton);
}
