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
class Engine;

class Component {
public:
    Component() = default;
    // A copy (made when a template object is cloned) keeps the settings but belongs to no
    // object yet and runs nothing.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    // False only for a component that was never added to an object.
    bool HasObject() const { return owner_ != nullptr; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    inline bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Starts a timed step owned by this component; it runs at once up to its first wait.
    // Refused (with a log line) when the component is not active and enabled.
    void StartRoutine(Routine routine);
    // Cancels every timed step this component owns.
    void StopAllRoutines();
    int RunningRoutines() const;

    // Lifecycle hooks. The empty Update and LateUpdate mark the component as one with nothing
    // to do in that phase, so the engine stops calling it there: an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After a clone: points references into the cloned hierarchy (see CloneMap).
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool noUpdate_ = false;         // its Update is the empty one
    bool noLateUpdate_ = false;     // its LateUpdate is the empty one
    // The engine's frame lists: where it stands in calling order (its scene, then its object
    // and its place on the object), the engine whose lists it joined, and which of them hold it.
    std::uint64_t orderScene_ = 0;
    std::uint64_t orderPlace_ = 0;
    Engine* listedBy_ = nullptr;
    std::uint8_t inLists_ = 0;
};

}  // namespace engine

// Component::GetComponent is defined with the game object; bring it along so that every
// user of a component can call it.
#include "engine/core/GameObject.h"
