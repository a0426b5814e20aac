#pragma once
// A behaviour attached to a game object. The object owns it; the engine calls its
// lifecycle hooks: Awake once when the object first becomes active, OnEnable/OnDisable as
// it becomes active-and-enabled or stops being so, Start before its first Update, Update
// once per frame while active-and-enabled, OnDestroy when its object is destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component {
public:
    Component() = default;
    // A copy (made when a template object is cloned) keeps the settings but belongs to no
    // object yet and runs nothing.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Starts a timed step owned by this component; it runs at once up to its first wait.
    // Refused (with a log line) when the component is not active and enabled.
    void StartRoutine(Routine routine);
    // Cancels every timed step this component owns.
    void StopAllRoutines();
    int RunningRoutines() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After a clone: points references into the cloned hierarchy (see CloneMap).
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
    std::uint32_t frameListIndex_ = ~std::uint32_t{0};  // where the engine's frame list has it
};

}  // namespace engine

// Component::GetComponent is defined with the game object; bring it along so that every
// user of a component can call it.
#include "engine/core/GameObject.h"
