#pragma once
// Shared assets: objects that live for the whole run outside every scene (channels,
// configuration, catalogue items, clocks). One registry owns them all; everything else
// refers to them by plain pointer. A reset (between tests, or before the scenes are built
// again) destroys them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Runs when the asset is loaded (created by the registry).
    virtual void OnEnable() {}

private:
    std::string name_;
};

class AssetRegistry {
public:
    // The registry of this process.
    static AssetRegistry& Instance();

    template <class T, class... Args> T* Create(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<Asset, T>, "shared assets derive from engine::Asset");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = asset.get();
        raw->SetName(std::move(name));
        assets_.push_back(std::move(asset));
        raw->OnEnable();
        return raw;
    }

    // The first asset of type T with that name, or nullptr.
    template <class T> T* Find(std::string_view name) const {
        for (const auto& a : assets_)
            if (a->name() == name)
                if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }

    template <class T> std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) found.push_back(t);
        return found;
    }

    std::size_t size() const { return assets_.size(); }
    // Destroys every asset, newest first.
    void Clear() {
        while (!assets_.empty()) assets_.pop_back();
    }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
