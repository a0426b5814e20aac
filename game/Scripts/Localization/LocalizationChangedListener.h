#pragma once
// Runs `OnLocalizationChanged` whenever the language in use changes, for a text the code
// writes itself (a location's name, a composed message) rather than a `LocalizedText` key.
// It listens from before its first frame until it is destroyed.

#include <functional>

#include "engine/core/Component.h"

class LocalizationChangedListener : public engine::Component {
public:
    std::function<void()> OnLocalizationChanged;

    void Start() override;
    void OnDestroy() override;
};
