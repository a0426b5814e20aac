#pragma once
// A coefficient clock over the plain frame time. The in-game clock (0 in pause, 0.5 under
// the time-distortion spell) and the interface clock (always 1) are two of them.
//
// Whoever slows or stops the clock does it through a named hold: the clock runs at the
// lowest coefficient held (and its base coefficient), so one party ending its hold never
// undoes another's. A pause over a slowing spell stays stopped when the spell ends, and a
// pause ending over it leaves the clock slow, not at full pace.

#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Clock.h"

class CustomTime : public engine::Asset, public engine::Clock {
public:
    // The holders of the in-game clock.
    static constexpr const char* HoldPause = "Pause";
    static constexpr const char* HoldTutorial = "Tutorial";
    static constexpr const char* HoldTimeDistortion = "TimeDistortion";

    // The coefficient the clock runs at now.
    float timeCoef = 1.0f;

    float TimeCoef() const { return timeCoef; }
    // The base coefficient, under every hold.
    void SetTimeCoef(float coef);

    // Holds the clock at `coef` or below under `holder`; a second hold by the same holder
    // replaces its first.
    void Hold(const std::string& holder, float coef);
    // Ends the hold of `holder`; nothing when it holds nothing.
    void Release(const std::string& holder);
    // Ends every hold and sets the base back to 1 (leaving a level).
    void ReleaseAll();
    bool IsHeld(const std::string& holder) const { return holds_.contains(holder); }

    // The frame time itself when the coefficient is exactly 1, else scaled by it.
    float DeltaTime() const override;

    // Every load starts the clock at coefficient 1 with nothing held.
    void OnEnable() override { ReleaseAll(); }

private:
    void Recompute();
    float base_ = 1.0f;
    std::map<std::string, float> holds_;
};

// The in-game frame time (0 in a pause, halved under a time distortion); the plain frame
// time while no in-game clock is set.
float InGameDeltaTime();
