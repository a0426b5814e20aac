#pragma once
// How a badge pops in and out. The base does nothing; the scaling effect does the work.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NotificationEffect : public engine::Component {
public:
    NotificationEffect() { SetEnabled(false); }
    virtual void Go(bool _show, bool _immediately, GeneralCallback _callback) {
        (void)_show;
        (void)_immediately;
        (void)_callback;
    }
    virtual void Finish() {}
};

class NotificationEffect_Scale : public NotificationEffect {
public:
    engine::Vec3 StartScale{0, 0, 0};
    engine::Vec3 EndScale{1, 1, 1};
    float Duration = 0.2f;
    float t = 0;
    engine::Vec3 scale, originalScale, startScale, endScale;
    bool showing = false;
    GeneralCallback callback;

    void Go(bool _show, bool _immediately, GeneralCallback _callback) override;
    void Finish() override;
    void Update() override;
};
