#pragma once
// An object pool: keeps copies of one template scene object and hands them out and takes
// them back, so that units, projectiles, loot, labels and effects are made once and reused
// for the whole run, never destroyed. Searches run in list order, so the oldest copies are
// reused first. A concrete pool fixes the element type and the hooks: what a new copy does
// when made, when an entry counts as available, and what a returned element does.
//
// The pool owns its entries; the copies belong to their scene. Callers keep the element
// (`ObjectInPool`), not the entry: `Initialize` drops the entries it had.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Scripts/SharedAssets/PooledObject.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

template <class T> class PoolRuntimeSet : public engine::Asset {
public:
    std::vector<std::unique_ptr<PooledObject<T>>> Pool;
    engine::GameObject* Template = nullptr;  // copied for each new entry; it must carry a T
    int HowManyInit = 1;                     // copies made by Initialize
    engine::Vec3 InitPosition{100, 100, 0};  // world position of each new copy
    engine::Transform* Root = nullptr;       // parent of the copies (none before Initialize)

    PoolRuntimeSet() { Pool.reserve(20); }

    // Forgets every entry (earlier copies stay in their scene, untracked), keeps `root` as
    // the parent of new copies and makes HowManyInit of them.
    void Initialize(engine::Transform* root) {
        Pool.clear();
        Root = root;
        for (int i = 0; i < HowManyInit; ++i) CreateInstance();
    }

    // Copies the template at InitPosition, with the template's rotation, under Root; runs
    // OnInstanceCreated on the new entry and appends it, available. Null (logged) when the
    // template is missing or carries no element.
    PooledObject<T>* CreateInstance() {
        static_assert(std::is_copy_constructible_v<T>, "a pooled element is copied with its template");
        if (!Template || !Template->GetComponent<T>()) {
            engine::Log::Error("Pool '" + name() + "' has " + (Template ? "a template without its element" : "no template") +
                               "; no copy is made");
            return nullptr;
        }
        engine::GameObject* copy = engine::GameObject::Instantiate(*Template, Root);
        copy->transform().SetPosition(InitPosition);
        copy->transform().SetRotation(Template->transform().rotation());

        auto entry = std::make_unique<PooledObject<T>>();
        entry->ObjectInPool = copy->GetComponent<T>();
        entry->SceneObject = copy;
        entry->Pool = this;
        entry->Available = true;
        OnInstanceCreated(*entry);
        Pool.push_back(std::move(entry));
        return Pool.back().get();
    }

    // The first entry in list order that IsAvailable accepts, else a new copy (reported
    // through `newInstanceCreated`); the entry is handed out unavailable. The caller shows,
    // places and starts the element.
    PooledObject<T>* GetInstance(bool& newInstanceCreated) {
        newInstanceCreated = false;
        PooledObject<T>* found = nullptr;
        for (const auto& entry : Pool)
            if (IsAvailable(*entry)) {
                found = entry.get();
                break;
            }
        if (!found) {
            newInstanceCreated = true;
            found = CreateInstance();
            if (!found) return nullptr;
        }
        found->Available = false;
        return found;
    }

    // Takes the element back: its entry becomes available and ReturnToPoolCustom runs, also
    // for an entry that was already available. An element of no entry is ignored.
    void ReturnToPool(T* object) {
        for (const auto& entry : Pool)
            if (entry->ObjectInPool == object) {
                entry->Available = true;
                ReturnToPoolCustom(entry->ObjectInPool);
                return;
            }
    }

    // Takes back every entry that is handed out (by the flag, whatever IsAvailable says).
    void ClearPool() {
        // Index loop: a return hook may make further copies.
        for (std::size_t i = 0; i < Pool.size(); ++i)
            if (!Pool[i]->Available) ReturnToPool(Pool[i]->ObjectInPool);
    }

    virtual void OnInstanceCreated(PooledObject<T>& /*entry*/) {}
    virtual bool IsAvailable(const PooledObject<T>& entry) const { return entry.Available; }
    virtual void ReturnToPoolCustom(T* object) = 0;
};
