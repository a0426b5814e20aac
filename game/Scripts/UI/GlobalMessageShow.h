#pragma once
// The animation of the toast box: the base only remembers what it was asked; the fade-move
// effect below does the work.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class GlobalMessageShow : public engine::Component {
public:
    GeneralCallback Callback;
    bool Showing = false;

    GlobalMessageShow() { SetEnabled(false); }
    virtual void Initialize() {}
    virtual void Go(bool _showing, bool _showFromScratch, GeneralCallback _callback) {
        (void)_showFromScratch;
        Callback = std::move(_callback);
        Showing = _showing;
    }
    virtual void Finish() {}
};
