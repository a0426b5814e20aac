#pragma once
// The pool of one kind of unit (enemies and plastic monsters, or bosses). A new copy is
// bound to its own scripts once and parked at once; a returned unit is parked again with
// its sprites cleared. The scene may hook each new copy, to wire the unit's own channels.

#include <functional>

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

class CharactersPool_BM : public PoolRuntimeSet<Character_BM> {
public:
    // Runs on each new copy before it is initialised.
    std::function<void(Character_BM&)> InstanceCreated;

    void OnInstanceCreated(PooledObject<Character_BM>& entry) override {
        // The template is kept inactive so that it never acts; its copies do.
        if (entry.SceneObject) entry.SceneObject->SetActive(true);
        Character_BM* unit = entry.ObjectInPool;
        if (!unit) return;
        if (InstanceCreated) InstanceCreated(*unit);
        unit->Initialize();
        unit->Deactivate(true);
    }

    void ReturnToPoolCustom(Character_BM* object) override {
        if (object) object->Deactivate(true);
    }
};
