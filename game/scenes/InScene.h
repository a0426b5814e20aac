#pragma once
// A scene's component of a kind, found while the scene is being built: its objects wake, and
// publish their instances, only once the scene is built.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

template <class T> T* FirstInScene(const engine::Scene& scene) {
    for (const auto& object : scene.objects())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}
