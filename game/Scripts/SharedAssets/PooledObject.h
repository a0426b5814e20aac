#pragma once
// One copy kept by an object pool: the copy, its component of the pool's element type, the
// pool that made it, and whether it is in the pool and may be handed out.

namespace engine { class GameObject; }
template <class T> class PoolRuntimeSet;

template <class T> class PooledObject {
public:
    T* ObjectInPool = nullptr;                // the element on the copy
    bool Available = true;                    // in the pool, free to be handed out
    engine::GameObject* SceneObject = nullptr;  // the copy itself
    PoolRuntimeSet<T>* Pool = nullptr;        // the pool that made it

    // Only marks the entry available; the pool's own return does the rest.
    void Deactivate() { Available = true; }
};
