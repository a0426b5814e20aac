// The registries of what the window backend draws in the world: it walks these, not every
// component of every object.

#include <algorithm>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

template <typename T>
std::vector<T*>& Registry() {
    // Never destroyed: a component may outlive the ends of static objects.
    static auto* all = new std::vector<T*>;
    return *all;
}

template <typename T>
void Leave(T* member) {
    auto& all = Registry<T>();
    // Swapped with the last: the order of the registry means nothing.
    if (auto it = std::find(all.begin(), all.end(), member); it != all.end()) {
        *it = all.back();
        all.pop_back();
    }
}

}  // namespace

SpriteRenderer::SpriteRenderer() { Registry<SpriteRenderer>().push_back(this); }

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), sprite(other.sprite), visible(other.visible), color(other.color), sortingOrder(other.sortingOrder) {
    Registry<SpriteRenderer>().push_back(this);
}

SpriteRenderer::~SpriteRenderer() { Leave(this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry<SpriteRenderer>(); }

ParticleEffect::ParticleEffect() { Registry<ParticleEffect>().push_back(this); }

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other), color(other.color), duration(other.duration), playing_(other.playing_), elapsed_(other.elapsed_) {
    Registry<ParticleEffect>().push_back(this);
}

ParticleEffect::~ParticleEffect() { Leave(this); }

const std::vector<ParticleEffect*>& ParticleEffect::All() { return Registry<ParticleEffect>(); }

}  // namespace engine
