#pragma once
// The pool of one projectile template. Every copy is switched off when it is made and when
// it comes back.

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/PoolRuntimeSet.h"

class ProjectileControllersPool : public PoolRuntimeSet<ProjectileController> {
public:
    void OnInstanceCreated(PooledObject<ProjectileController>& entry) override {
        if (entry.ObjectInPool) entry.ObjectInPool->Deactivate();
    }
    void ReturnToPoolCustom(ProjectileController* object) override {
        if (object) object->Deactivate();
    }
};
