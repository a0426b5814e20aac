#pragma once
// The game's tutorial configuration.

#include "engine/core/Asset.h"

class IntEvent;

class Config_tutorial_BM : public engine::Asset {
public:
    IntEvent* TutorialShowEvent = nullptr;  // raised with n, asks for tutorial entry n
};
