#pragma once
// A thing in a scene: a name, a tag, a transform and the components that give it behaviour.
// A scene owns its objects and an object owns its components; everyone else holds plain
// pointers to objects that live as long as they need, or an ObjectRef to one that may be
// destroyed. Destruction happens at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Maps the parts of a cloned template to their copies. References that point outside the
// template are left as they were.
class CloneMap {
public:
    template <class T> T* Remap(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            auto it = components_.find(original);
            return it == components_.end() ? original : static_cast<T*>(it->second);
        } else if constexpr (std::is_same_v<T, GameObject>) {
            auto it = objects_.find(original);
            return it == objects_.end() ? original : it->second;
        } else {
            return original;
        }
    }
    Transform* Remap(Transform* original) const;

private:
    friend class GameObject;
    std::unordered_map<const Component*, Component*> components_;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::vector<Component*> order_;  // the copies, in the order they were made
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // Grows with every object made: objects made later stand later in their scene's list.
    std::uint64_t creationOrder() const { return serial_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and re-parenting, so reading it walks nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component. Outside a scene build it wakes at once (Awake, then OnEnable) when
    // the object is active; during a build every object wakes when the build ends.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object and its children for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    bool IsDestroyed() const { return destroyRequested_; }

    // The first active object with the tag in any loaded scene, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);

    // Copies `original` and its children under `parent` (in the parent's scene, else the
    // original's), then wakes the copy if it is active.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Reads as expired once the object has been destroyed.
    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;

    void Adopt(std::unique_ptr<Component> component, std::function<std::unique_ptr<Component>(const Component&)> cloner);
    bool Waking() const;
    void Wake();                    // Awake + OnEnable of components not yet woken
    void PropagateActive(bool nowActive);
    // Recomputes activeInHierarchy_ from activeSelf_ and the parent, and the children's when
    // it changed. Called whenever activeSelf_ or the parent changes.
    void RefreshActiveInHierarchy();
    void NotifyEnabled(Component& c);
    void NotifyDisabled(Component& c);
    void DestroyNow();              // called by the scene at the end of the frame
    GameObject* CloneInto(Scene& scene, Transform* parent, CloneMap& map) const;

    Scene* scene_;
    std::uint64_t serial_;  // creation order: the order of the scene's object list
    std::string name_;
    std::string tag_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::function<std::unique_ptr<Component>(const Component&)>> cloners_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    inline static std::uint64_t lastSerial_ = 0;
};

// A reference to an object (or one of its components) that may be destroyed: reads as
// nullptr once its object is gone.
template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target) { Set(target); }  // NOLINT: implicit on purpose
    void Set(T* target) {
        target_ = target;
        if constexpr (std::is_same_v<T, GameObject>)
            life_ = target ? target->LifeToken() : std::weak_ptr<void>();
        else
            life_ = target ? target->gameObject().LifeToken() : std::weak_ptr<void>();
    }
    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

// ---- templates ----

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    std::function<std::unique_ptr<Component>(const Component&)> cloner;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
    Adopt(std::move(component), std::move(cloner));
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->destroyed_ && owner_->activeInHierarchy_;
}

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

}  // namespace engine
