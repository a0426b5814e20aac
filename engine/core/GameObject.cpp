/*
 * Runs an object's life from adopting components, through waking and switching on and off, to
 * destruction and cloning. Active flags for a whole subtree are settled first and hooks are called
 * afterwards, so a hook reads final flags. Waking is the shared gate: a scene under construction,
 * a suspended wake or a destroyed object holds Awake and OnEnable back until a later Wake. Hooks
 * may change the tree or the component list while these methods walk them, which is why the loops
 * use indexes or copies and check state again after each call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Goes through the object map, since a transform is part of its object and has no entry of its
// own.
Transform* CloneMap::Remap(Transform* original) const {
    if (!original) return nullptr;
    auto it = objects_.find(&original->gameObject());
    return it == objects_.end() ? original : &it->second->transform();
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), serial_(++lastSerial_), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk: children depend on this value and their own flag, so
    // theirs cannot have changed either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) Engine::NoteActivation(*this);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

bool GameObject::Waking() const {
    return !scene_->building_ && scene_->wakeSuspended_ == 0 && !destroyed_ && activeInHierarchy();
}

void GameObject::Adopt(std::unique_ptr<Component> component,
                       std::function<std::unique_ptr<Component>(const Component&)> cloner) {
    component->owner_ = this;
    Component& c = *component;
    c.orderScene_ = scene_->serial_;
    // The object's serial fills the high bits and the component's index the low 20, so sorting
    // goes by object, then by position. The third component (index 2) of object 3 gets 3 * 1048576
    // + 2 = 3145730. The index must be read before push_back.
    c.orderPlace_ = (serial_ << 20) | components_.size();
    components_.push_back(std::move(component));
    cloners_.push_back(std::move(cloner));
    scene_->joining_.push_back(&c);
    Engine::NoteComponentsChanged();
    if (Waking()) {
        c.awakened_ = true;
        c.Awake();
        // Awake may have disabled the component or switched its object off, so both are checked
        // again.
        if (c.enabled_ && Waking()) NotifyEnabled(c);
    }
}

void GameObject::Wake() {
    // Index loop: an Awake may add components to its own object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // An Awake or OnEnable that deactivates the object stops the loop; components not reached
        // keep awakened_ false and wake on the next activation.
        if (!Waking()) return;
        Component& c = *components_[i];
        if (!c.awakened_) {
            // Set before the call, so an Awake that toggles its own object cannot be entered
            // twice.
            c.awakened_ = true;
            c.Awake();
        }
        if (c.enabled_ && Waking()) NotifyEnabled(c);
    }
}

void GameObject::NotifyEnabled(Component& c) {
    // The flag pairs the hooks: OnEnable is not repeated without an OnDisable between, and
    // OnDisable is skipped when no OnEnable came before.
    if (c.enabledNotified_) return;
    c.enabledNotified_ = true;
    c.OnEnable();
}

void GameObject::NotifyDisabled(Component& c) {
    Engine::Current().CancelRoutines(c);
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    c.OnDisable();
}

void GameObject::PropagateActive(bool nowActive) {
    if (nowActive) {
        Wake();
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (components_[i]->awakened_) NotifyDisabled(*components_[i]);
    }
    // Copy: a hook may re-parent a child.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        // A child switched off by itself is skipped with its subtree, as is one whose state an
        // earlier hook has already turned the other way.
        if (o.activeSelf_ && o.activeInHierarchy() == nowActive) o.PropagateActive(nowActive);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !destroyed_) PropagateActive(nowActive);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    // Only marks; the hooks run later in DestroyNow. Setting the mark before descending lets a
    // repeated call return at once.
    object->destroyRequested_ = true;
    object->scene_->destroysPending_ = true;
    for (Transform* child : object->transform_.children()) Destroy(&child->gameObject());
}

void GameObject::DestroyNow() {
    if (destroyed_) return;
    // Children go first, then this object's hooks, then the links.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().DestroyNow();
    // Every OnDisable runs before the first OnDestroy, so a component's OnDestroy finds its
    // siblings still present but already disabled.
    for (auto& c : components_)
        if (c->awakened_) NotifyDisabled(*c);
    for (auto& c : components_)
        if (c->awakened_) c->OnDestroy();
    // Catches routines that an OnDestroy started and those of components that never woke.
    for (auto& c : components_) Engine::Current().CancelRoutines(*c);
    destroyed_ = true;
    destroyRequested_ = true;
    Engine::NoteComponentsChanged();
    // Expires every ObjectRef to this object and its components. It comes after the hooks, so such
    // references still resolve inside them.
    life_.reset();
    transform_.Detach();
    transform_.children_.clear();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& scene : Engine::Current().scenes().loadedScenes())
        for (const auto& o : scene->objects())
            if (!o->destroyRequested_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* GameObject::CloneInto(Scene& scene, Transform* parent, CloneMap& map) const {
    GameObject* copy = scene.CreateObject(name_, parent);
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    copy->RefreshActiveInHierarchy();
    copy->transform_.SetLocalPosition(transform_.localPosition());
    copy->transform_.SetLocalRotation(transform_.localRotation());
    copy->transform_.SetLocalScale(transform_.localScale());
    // Recorded even for objects without components, so that references to them can be remapped.
    map.objects_[this] = copy;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!cloners_[i]) {
            Log::Error("A component of '" + name_ + "' cannot be copied; the clone lacks it");
            continue;
        }
        auto component = cloners_[i](*components_[i]);
        map.components_[components_[i].get()] = component.get();
        map.order_.push_back(component.get());
        copy->Adopt(std::move(component), cloners_[i]);
    }
    for (Transform* child : transform_.children()) child->gameObject().CloneInto(scene, &copy->transform_, map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : original.scene();
    CloneMap map;
    // Holds back waking while the copy is incomplete. OnCloned runs once the whole tree is mapped,
    // so a component can remap a reference to a part copied after it, and Awake then sees the
    // remapped references.
    ++scene.wakeSuspended_;
    GameObject* copy = original.CloneInto(scene, parent, map);
    for (Component* c : map.order_) c->OnCloned(map);
    --scene.wakeSuspended_;
    if (copy->Waking()) copy->PropagateActive(true);
    return copy;
}

}  // namespace engine
