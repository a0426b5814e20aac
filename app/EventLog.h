#pragma once
// The --events stream: one JSON object per line on stdout, each with the frame number.

#include <cstdio>
#include <string_view>

#include "Scripts/Variables/GAME_STATE.h"

class EventLog {
public:
    explicit EventLog(std::FILE* out) : out_(out) {}
    void SceneLoaded(long long frame, int buildIndex);
    void SceneUnloaded(long long frame, int buildIndex);
    void StateChanged(long long frame, GAME_STATE from, GAME_STATE to);
    void Flushed(long long frame);
    // The autopilot's lines.
    void LocationStarted(long long frame, int location);
    void LocationEnded(long long frame, int location, bool won, int waves);
    void WaveStarted(long long frame, int wave);
    void HeroDied(long long frame, int hero);
    void StoryDone(long long frame);
    // A hero fired its ability through its button (a tap, or the hero's wait for one).
    void AbilityFired(long long frame, int hero, int ability, int level);

private:
    std::FILE* out_;
};
