#pragma once
// Puts the text of `LocalizationKey` into the text element on the same object, once before
// its first frame, and again whenever `LocalizationManager::LocalizationChanged` is raised.

#include <string>

#include "engine/core/Component.h"

class LocalizedText : public engine::Component {
public:
    std::string LocalizationKey;

    LocalizedText() = default;
    // A copy registers on its own when it starts.
    LocalizedText(const LocalizedText& other) : engine::Component(other), LocalizationKey(other.LocalizationKey) {}

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
};
