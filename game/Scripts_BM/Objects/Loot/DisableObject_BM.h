#pragma once
// How long a dropped object may lie untaken: after Duration seconds of in-game time it calls
// back once.

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class DisableObject_BM : public engine::Component {
public:
    DisableObject_BM() { SetEnabled(false); }
    DisableObject_BM(const DisableObject_BM&) = default;

    float Duration = 2;
    GeneralCallback Callback;
    float t = 0;

    void Go(GeneralCallback callback) {
        Callback = std::move(callback);
        t = 0;
        SetEnabled(true);
    }
    void Stop() { SetEnabled(false); }

    void Update() override {
        if (t >= Duration) {
            SetEnabled(false);
            if (Callback) Callback();
            return;
        }
        t += InGameDeltaTime();
    }
};
