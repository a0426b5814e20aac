#pragma once
// The pool of the nets that carry an item to the collectors; a copy is stopped and hidden
// when it is made and when it comes back.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"

class CaughtCharactersPool : public PoolRuntimeSet<CollectCaughtCharacter> {
public:
    void OnInstanceCreated(PooledObject<CollectCaughtCharacter>& entry) override { entry.ObjectInPool->Deactivate(); }
    void ReturnToPoolCustom(CollectCaughtCharacter* object) override { object->Deactivate(); }
};
