#pragma once
// The framework's audio configuration.

#include "engine/core/Asset.h"

namespace engine { class AudioClip; }

class Config_audio : public engine::Asset {
public:
    engine::AudioClip* TapClip = nullptr;  // sound of a tap on a button
};
