/*
 * Queues scene loads and unloads and carries them out later in ProcessPending, which finishes each
 * request by completing its operation. A load builds the scene, wakes its objects and then tells
 * the loaded listeners; a removal destroys the objects before it tells the unloaded listeners.
 * Requests only touch the queue, so the list of loaded scenes stays as it is until ProcessPending
 * or UnloadAll runs.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_)
        callback();
    else
        callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    // Set before the callbacks run, so one that calls OnCompleted again is served at once rather
    // than stored in a list nobody will run.
    done_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb();
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    registry_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) const { return registry_.count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    pending_.push_back({Request::Kind::Load, buildIndex, LoadSceneMode::Single, std::make_shared<AsyncOperation>()});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Request::Kind::Load, buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Request::Kind::Unload, buildIndex, LoadSceneMode::Single, op});
    return op;
}

// Gives the earliest loaded match, as additive loads can put the same index in the list twice.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

int SceneManager::SubscribeLoaded(LoadedListener listener) {
    loadedListeners_.emplace_back(nextToken_, std::move(listener));
    // Both kinds of listener draw on this counter, so a token is never shared between them.
    return nextToken_++;
}

void SceneManager::UnsubscribeLoaded(int token) {
    std::erase_if(loadedListeners_, [token](const auto& p) { return p.first == token; });
}

int SceneManager::SubscribeUnloaded(UnloadedListener listener) {
    unloadedListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void SceneManager::UnsubscribeUnloaded(int token) {
    std::erase_if(unloadedListeners_, [token](const auto& p) { return p.first == token; });
}

void SceneManager::ProcessPending() {
    // Requests made while these run (from the new scenes' hooks) wait for the next frame.
    auto requests = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before hooks add
    // to it.
    pending_.clear();
    for (const auto& r : requests) {
        if (r.kind == Request::Kind::Load)
            DoLoad(r);
        else
            DoUnload(r.buildIndex);
        // Completion means the request was handled: it also comes after an unknown index or a
        // scene that was not loaded.
        r.operation->Complete();
    }
}

void SceneManager::DoLoad(const Request& r) {
    auto it = registry_.find(r.buildIndex);
    // Checked before anything is destroyed, so an unknown index leaves the loaded scenes in place.
    if (it == registry_.end()) {
        Log::Error("No scene has build index " + std::to_string(r.buildIndex));
        return;
    }
    if (r.mode == LoadSceneMode::Single)
        while (!loaded_.empty()) DestroyScene(loaded_.size() - 1);

    loaded_.push_back(std::make_unique<Scene>(r.buildIndex, it->second.name));
    Engine::NoteComponentsChanged();
    Scene& scene = *loaded_.back();
    // Held true while the builder runs; FinishBuild clears it and then wakes the active objects,
    // so they wake with the whole scene in place.
    scene.building_ = true;
    it->second.builder(scene);
    scene.FinishBuild();

    // Copy: a listener may unsubscribe itself.
    const auto listeners = loadedListeners_;
    for (const auto& [token, listener] : listeners) {
        // Looks in the live list, since an earlier listener in this round may have removed this
        // one.
        const bool stillSubscribed = std::any_of(loadedListeners_.begin(), loadedListeners_.end(),
                                                 [t = token](const auto& p) { return p.first == t; });
        if (stillSubscribed) listener(scene, r.mode);
    }
}

void SceneManager::DoUnload(int buildIndex) {
    for (std::size_t i = 0; i < loaded_.size(); ++i)
        if (loaded_[i]->buildIndex() == buildIndex) {
            DestroyScene(i);
            return;
        }
    Log::Warning("Scene " + std::to_string(buildIndex) + " is not loaded; nothing to unload");
}

void SceneManager::DestroyScene(std::size_t at) {
    // Read now because the scene is gone by the time the listeners are given its index.
    const int index = loaded_[at]->buildIndex();
    // Runs while the scene is still in `loaded_`, so destroy hooks can still find it by index.
    loaded_[at]->DestroyAll();
    loaded_.erase(loaded_.begin() + static_cast<std::ptrdiff_t>(at));
    Engine::NoteComponentsChanged();
    const auto listeners = unloadedListeners_;
    for (const auto& [token, listener] : listeners) listener(index);
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!loaded_.empty()) DestroyScene(loaded_.size() - 1);
}

}  // namespace engine
