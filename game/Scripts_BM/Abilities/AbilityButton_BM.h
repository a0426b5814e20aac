#pragma once
// The in-level button that fires the ability of one hero or of the airship. It is bound to
// its owner when a level starts, slides in and out with the in-level menu, is greyed while
// the ability cannot be fired, counts the cooldown down on the in-game clock and, when the
// player taps while the hero is busy, keeps the request alive for a short while with a
// filling ring (the hero fires as soon as it decides what to do next).
// The airship's button is bound when the flying level carries an ability; its tap makes
// the vessel fire it.

#include <functional>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Character_BM;
class Airship_BM;
class AbilityButton_BM;
class ObjectFader;
class RectTransformMove;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The cooldown counter on the button: whole seconds, a point and tenths.
class AbilityButtonCounter_BM : public engine::Component {
public:
    AbilityButtonCounter_BM() { SetEnabled(false); }

    engine::Text* Countertext_min = nullptr;
    engine::Text* Countertext_dot = nullptr;
    engine::Text* Countertext_sec = nullptr;
    float Duration = 0.0f;  // seconds left
    GeneralCallback GetReadyCallback;

    void Initialize(AbilityButton_BM* abilityButton, GeneralCallback getReadyCallback);
    void ResetCounter();
    void Go(float duration);
    // Shows the number (texts hidden at 0 and below): 7.46 reads 7, the point and 4.
    void SetText(float number);
    bool Running() const { return enabled(); }
    void Stop();
    void Update() override;

private:
    AbilityButton_BM* abilityButton_ = nullptr;
};

// The ring that fills while a tap made when the hero was busy stays valid.
class AbilityButtonReadyWait_BM : public engine::Component {
public:
    AbilityButtonReadyWait_BM() { SetEnabled(false); }

    engine::Image* filledImage = nullptr;
    float t = 0.0f;
    float Duration = 1.0f;
    AbilityButton_BM* AbilityButton = nullptr;
    GeneralCallback IsReadyCallback;     // stored, never invoked
    GeneralCallback IsNotReadyCallback;  // the tap has lapsed

    void Initialize(AbilityButton_BM* abilityButton, GeneralCallback isReadyCallback,
                    GeneralCallback isNotReadyCallback);
    void ResetFiller();
    void Go(float duration);
    void SetFill(float amount);
    void NewGameInit();
    bool Running() const { return enabled(); }
    // Switched off and emptied.
    void Stop();
    void Update() override;
};

class AbilityButton_BM : public engine::Component {
public:
    RectTransformMove* ButtonTransformMove = nullptr;  // slides the button in and out
    engine::Button* FireButton = nullptr;
    engine::Image* IconImage = nullptr;
    ObjectFader* ShineEffect = nullptr;  // optional
    AbilityButtonReadyWait_BM* ReadyWaitFiller = nullptr;
    AbilityButtonCounter_BM* ButtonCounter = nullptr;
    engine::Color DisabledMaterial{0.45f, 0.45f, 0.45f, 1.0f};  // the icon's tint while not ready
    float WaitForReadyTime = 1.0f;

    Character_BM* AssignedHero = nullptr;
    Airship_BM* AssignedAirship = nullptr;
    bool isAvailable = false;
    bool isShown = false;
    bool isReady = false;
    float Cooldown = 8.0f;  // -1 without an owner

    bool IsAvailable() const { return isAvailable; }
    bool IsShown() const { return isShown; }
    bool IsReady() const { return isReady; }

    void Initialize();
    // A level starts: an unlocked hero takes the button (and its ability's cooldown) and
    // binds it; otherwise the airship, when its vessel carries an ability.
    void NewGameInit(Character_BM* assignedCharacter, Airship_BM* airship);
    void Show();
    void Hide();
    // The tap.
    void FireAbility();
    void StartCountDown();
    void SetReadyState(bool state);
    void CharacterDied();
    // The hero has just started walking: an ability whose release started no countdown
    // comes back here, and so does a hero that fired while a ready-wait was pending.
    void CheckAndBringOnline();
    void Deactivate();
    // Takes up the owner's state again after CharacterDied or Deactivate.
    void RefreshAvailability();
    bool IsButtonAvailable() const;
    bool CanBeShown() const;
    bool CanBeFired() const;
    void ShowFinished();
    // The end of the countdown or of the ready-wait.
    void SetButtonReady();
    void DisableButton() { SetReadyState(false); }

    // The hero counts as waiting to fire while the ring runs.
    bool WaitingToFire() const;
    bool Counting() const;
    // How many countdowns were started since the level began (the events log and tests).
    int CountdownsStarted() const { return countdownsStarted_; }

    // Who hears of every firing of a hero's ability through its button (the events log).
    using FiredObserver = std::function<void(const Character_BM& hero, int abilityIndex, int level)>;
    static void SetFiredObserver(FiredObserver observer);
    static void NotifyFired(const Character_BM& hero, int abilityIndex, int level);

    // Kept for the callers that read the state by these names.
    bool Ready() const { return isReady; }
    bool Available() const { return isAvailable; }

private:
    void RefreshIcon();
    int countdownsStarted_ = 0;
    bool initialized_ = false;
};
