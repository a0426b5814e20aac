#pragma once
// The completion callback of windows, tweens, effects and delays: no arguments, no result.
// An absent callback is simply not called.

#include <functional>

using GeneralCallback = std::function<void()>;
