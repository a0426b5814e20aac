#pragma once
// A loaded scene: the objects one scene builder made, addressed by build index.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {


class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // Creates an active object, under `parent` when given (which must belong to this scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;
    // True while its builder runs: objects wake only when the build ends.
    bool building() const { return building_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> object);
    void FinishBuild();
    void RemoveDestroyed();
    void DestroyAll();

    // Load order: the order of the scene manager's list.
    inline static std::uint64_t lastSerial_ = 0;
    std::uint64_t serial_ = ++lastSerial_;
    int buildIndex_;
    std::string name_;
    bool building_ = false;
    int wakeSuspended_ = 0;  // while a template is being copied
    bool destroysPending_ = false;  // an object was marked for destruction since the last removal
    std::vector<std::unique_ptr<GameObject>> objects_;
    // For the engine's frame lists: components added since it last looked, and objects and
    // components that may have become active and enabled since then.
    std::vector<Component*> joining_;
    std::vector<GameObject*> activatedObjects_;
    std::vector<Component*> activatedComponents_;
};

}  // namespace engine
