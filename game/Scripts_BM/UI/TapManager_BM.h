#pragma once
// A one-shot back-key catcher: armed with StartESC, it calls back on the next press of the
// back key and disarms itself, so each arming yields at most one call. A press while it is
// disarmed is forgotten, not kept for the next arming.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class TapManager_BM : public engine::Component {
public:
    TapManager_BM() { SetEnabled(false); }
    TapManager_BM(const TapManager_BM& other) : Component(other) {}

    GeneralCallback Callback;

    void StartESC(GeneralCallback _callback);
    void StopESC();
    bool Armed() const { return enabled(); }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { pressed_ = false; }
    void Update() override;

private:
    int listenerId_ = 0;
    bool pressed_ = false;  // the back key went down since the last frame, while armed
};
