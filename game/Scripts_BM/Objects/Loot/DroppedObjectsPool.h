#pragma once
// The pool of the loot and bones that defeated units drop; a copy is stopped when it is
// made and when it comes back.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"

class DroppedObjectsPool : public PoolRuntimeSet<DroppedObject_BM> {
public:
    void OnInstanceCreated(PooledObject<DroppedObject_BM>& entry) override { entry.ObjectInPool->Deactivate(); }
    void ReturnToPoolCustom(DroppedObject_BM* object) override { object->Deactivate(); }
};
