#pragma once
// The pool of one kind of particle effect (hits, destructions). A copy is free again as
// soon as its effect has stopped playing, returned or not; returning one stops it.

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "engine/render/ParticleEffect.h"

class ParticlesPool : public PoolRuntimeSet<engine::ParticleEffect> {
public:
    bool IsAvailable(const PooledObject<engine::ParticleEffect>& entry) const override {
        return entry.ObjectInPool && !entry.ObjectInPool->IsPlaying();
    }
    void ReturnToPoolCustom(engine::ParticleEffect* object) override { object->Stop(); }
};
