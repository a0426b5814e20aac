/*
 * Notes a back-key press in the listener and acts on it in the next Update; StartESC arms it and
 * drops any earlier press.
 */
#include "Scripts_BM/UI/TapManager_BM.h"

#include <utility>

#include "engine/core/AppNotices.h"

void TapManager_BM::Awake() {
    listenerId_ = engine::AppNotices::BackKey().Add([this] {
        if (IsActiveAndEnabled()) pressed_ = true;
    });
}

void TapManager_BM::OnDestroy() { engine::AppNotices::BackKey().Remove(listenerId_); }

void TapManager_BM::StartESC(GeneralCallback _callback) {
    Callback = std::move(_callback);
    pressed_ = false;
    SetEnabled(true);
}

void TapManager_BM::StopESC() { SetEnabled(false); }

void TapManager_BM::Update() {
    if (!pressed_) return;
    pressed_ = false;
    // Disarmed before the call, so a StartESC inside the callback stays in force.
    SetEnabled(false);
    // A copy: the callback may arm the catcher again with another one.
    const GeneralCallback callback = Callback;
    if (callback) callback();
}
