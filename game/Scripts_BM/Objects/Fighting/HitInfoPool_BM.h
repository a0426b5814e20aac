#pragma once
// The pool of floating hit numbers and buff messages; each copy is initialised once when
// made and returns itself when it has faded.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts_BM/Objects/Fighting/HitInfo_BM.h"

class HitInfoPool_BM : public PoolRuntimeSet<HitInfo_BM> {
public:
    void OnInstanceCreated(PooledObject<HitInfo_BM>& entry) override { entry.ObjectInPool->Initialize(); }
    void ReturnToPoolCustom(HitInfo_BM*) override {}
};
