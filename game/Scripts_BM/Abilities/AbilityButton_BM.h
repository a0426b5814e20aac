#pragma once
// Seam: the in-level ability button, as far as the abilities and the hero need it: its
// ready state, its countdown and the notices of its hero's death and walking. The UI builds
// the real button (slide, counter texts, ready-wait ring); this one only records what it was
// told so that the firing rules can be checked.

#include "engine/core/Component.h"

class AbilityButton_BM : public engine::Component {
public:
    float Cooldown = 0.0f;

    void StartCountDown() {
        ++countdownsStarted;
        counting = true;
    }
    void SetReadyState(bool state) { ready = state; }
    void CharacterDied() { available = false; }
    // The hero has just started walking: an ability whose release started no countdown
    // comes back here.
    void CheckAndBringOnline() {
        if (!ready && available && !counting) ready = true;
    }
    // The end of the countdown.
    void CountdownFinished() {
        counting = false;
        ready = true;
    }

    bool Ready() const { return ready; }
    bool Available() const { return available; }
    bool Counting() const { return counting; }
    int CountdownsStarted() const { return countdownsStarted; }

private:
    bool ready = true;
    bool available = true;
    bool counting = false;
    int countdownsStarted = 0;
};
