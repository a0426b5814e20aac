#pragma once
// The pool of the items that fly into a factory when a production starts; a copy draws
// through the game camera and sleeps when it is made and when it comes back.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/ProduceItemEffect_BM.h"
#include "engine/ui/Canvas.h"

class ProduceItemEffectPool_BM : public PoolRuntimeSet<ProduceItemEffect_BM> {
public:
    // Copies that fly over the menu's screens keep their screen canvas (a world canvas is
    // drawn under every screen); they are still placed through the game camera.
    bool OverTheScreens = false;

    void OnInstanceCreated(PooledObject<ProduceItemEffect_BM>& entry) override {
        if (entry.ObjectInPool->Canvas && !OverTheScreens) entry.ObjectInPool->Canvas->worldCamera = Globals::GameCamera;
        entry.ObjectInPool->Deactivate();
    }
    void ReturnToPoolCustom(ProduceItemEffect_BM* object) override { object->Deactivate(); }
};
