#pragma once
// The button that fires the ability of one hero or of the airship in a level.
// Seam: what the in-level menu and the abilities drive: its hero and airship, whether it is
// out, its ready state, its countdown and the notices of its hero's death and walking. The
// real button (slide, counter texts, ready-wait ring, firing on a tap) comes with the ability
// buttons; this one records what it was told so that the menu and firing rules can be checked.

#include "engine/core/Component.h"

class Character_BM;
class Airship_BM;

class AbilityButton_BM : public engine::Component {
public:
    Character_BM* Hero = nullptr;
    Airship_BM* Airship = nullptr;
    bool shown = false;
    float Cooldown = 0.0f;

    void Initialize() { shown = false; }
    // A level starts: an unlocked hero takes the button (and its ability's cooldown) and binds
    // it, so that its firing and its state changes reach the button; otherwise the airship.
    void NewGameInit(Character_BM* _hero, Airship_BM* _airship);
    void Show() { shown = true; }
    void Hide() { shown = false; }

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
