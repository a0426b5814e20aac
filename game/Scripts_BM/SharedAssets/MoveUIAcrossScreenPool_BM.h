#pragma once
// The pool of the icons that fly across the screen; a copy draws through the game camera
// and sleeps when it is made and when it comes back.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Effects/MoveUIAcrossScreen_BM.h"
#include "engine/ui/Canvas.h"

class MoveUIAcrossScreenPool_BM : public PoolRuntimeSet<MoveUIAcrossScreen_BM> {
public:
    // Copies that fly over the menu's screens keep their screen canvas (a world canvas is
    // drawn under every screen); they are still placed through the game camera.
    bool OverTheScreens = false;

    void OnInstanceCreated(PooledObject<MoveUIAcrossScreen_BM>& entry) override {
        if (entry.ObjectInPool->Canvas && !OverTheScreens) entry.ObjectInPool->Canvas->worldCamera = Globals::GameCamera;
        entry.ObjectInPool->Deactivate();
    }
    void ReturnToPoolCustom(MoveUIAcrossScreen_BM* object) override { object->Deactivate(); }
};
