#pragma once
// A sound asset: where it is stored and how long it plays. Players refer to it by pointer.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public engine::Asset {
public:
    float length = 0;  // seconds
    std::string path;
};

}  // namespace engine
