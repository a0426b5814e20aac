#pragma once
// Scenes by build index. Loads and unloads requested during a frame are carried out at the
// end of that frame, in the order asked; each completion is announced to the subscribers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous load or unload.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    // Runs once the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedListener = std::function<void(int buildIndex)>;

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const;

    // Replaces every loaded scene with this one.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    Scene* GetSceneByBuildIndex(int buildIndex) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }

    int SubscribeLoaded(LoadedListener listener);
    void UnsubscribeLoaded(int token);
    int SubscribeUnloaded(UnloadedListener listener);
    void UnsubscribeUnloaded(int token);

    // Carries out the pending loads and unloads (the engine calls this at the end of a frame).
    void ProcessPending();
    bool HasPending() const { return !pending_.empty(); }
    // Destroys every loaded scene at once (shutdown).
    void UnloadAll();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    void DoLoad(const Request& r);
    void DoUnload(int buildIndex);
    void DestroyScene(std::size_t at);

    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Request> pending_;
    std::vector<std::pair<int, LoadedListener>> loadedListeners_;
    std::vector<std::pair<int, UnloadedListener>> unloadedListeners_;
    int nextToken_ = 1;
};

}  // namespace engine
