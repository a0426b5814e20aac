#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        if (&parent->gameObject().scene() == this)
            raw->transform().SetParent(parent, false);
        else
            Log::Error("'" + raw->name() + "' was given a parent from another scene; it stays at the root");
    }
    return raw;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->IsDestroyed() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::FinishBuild() {
    building_ = false;
    // Index loop: waking hooks may create further objects, which wake as they are made.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.IsDestroyed() && o.activeInHierarchy()) o.Wake();
    }
}

void Scene::RemoveDestroyed() {
    if (!destroysPending_) return;
    // Hooks run here may mark further objects; those are seen this time when they come later
    // in the list, else on the next call.
    destroysPending_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->destroyRequested_ && !objects_[i]->destroyed_) objects_[i]->DestroyNow();
    auto gone = [](const Component* c) { return c->owner_->destroyed_; };
    std::erase_if(joining_, gone);
    std::erase_if(activatedComponents_, gone);
    std::erase_if(activatedObjects_, [](const GameObject* o) { return o->destroyed_; });
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
                   objects_.end());
}

void Scene::DestroyAll() {
    for (std::size_t i = 0; i < objects_.size(); ++i) GameObject::Destroy(objects_[i].get());
    RemoveDestroyed();
}

}  // namespace engine
