#pragma once
// One step of a tutorial sequence: an optional line or two spoken by a hero, then a highlight
// that travels to or closes in on its target (a screen element, a hero, a list slot or the
// airship), the tapping hand and a message box, and the step's action when the player taps
// the highlighted spot. It drives the tutorial manager's shared effects.
//
// Two kinds stop the battle while they wait: the first-ability lesson (until the first enemy
// comes near the hero) and the aiming lesson. Both stop the in-game clock through the
// tutorial's own hold and give it back by ending that hold, so a pause or a slowing spell
// held meanwhile stays in force.

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}  // namespace engine
class AbilityButton_BM;
class AirshipEvent_BM;
class CharacterEvent;
class Character_BM;
class CharactersRuntimeSet_BM;
class InGameMenu_BM;
class ScrollViewController;
class ScrollViewSlot;
class TapManager_BM;

class TutorialEntry : public engine::Component {
public:
    enum class TUTORIAL_SHOW_TYPE { NONE = 0, CIRCLE_SCALE = 1, MOVE_TO_POS = 2 };
    enum class TUTORIAL_HIDE_TYPE { NONE = 0, CIRCLE_SCALE = 1, DO_NOT_HIDE = 2 };
    enum class TUTORIAL_MESSAGE_POS { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    // How far the message box sits from the target, in pixels.
    static constexpr float MessageShiftX = 260, MessageShiftY = 120;

    float StartDelay = 0;  // real seconds before the step begins
    TUTORIAL_SHOW_TYPE ShowEffectType = TUTORIAL_SHOW_TYPE::CIRCLE_SCALE;
    TUTORIAL_HIDE_TYPE HideEffectType = TUTORIAL_HIDE_TYPE::CIRCLE_SCALE;
    bool FinishAfterDialog = false;
    std::vector<std::string> DialogSet;   // line keys of the bubble dialog
    std::vector<std::string> MessageSet;  // the first is the message box's text key
    TUTORIAL_MESSAGE_POS MessagePos = TUTORIAL_MESSAGE_POS::RIGHT;
    // The target, first that applies.
    engine::Transform* TransformForPosition = nullptr;
    int HeroForPosition = 0;
    ScrollViewController* ScrollView = nullptr;
    int ScrollViewSlotIndex = 0;
    bool AirshipPosition = false;
    engine::Vec2 PositionOffset;
    std::vector<std::function<void()>> OnButtonTappedEvent;
    ScrollViewController* ScrollViewForTap = nullptr;
    int ScrolLViewSlotForTap = 0;
    bool tapButton2 = false;
    CharacterEvent* PlayerEvent = nullptr;
    int PlayerForEventIndex = 0;  // heroes count from 1; also the speaker and the hero target
    AirshipEvent_BM* AirshipEvent = nullptr;
    std::vector<std::function<void()>> OnEntryFinishEvent;

    virtual void Show(GeneralCallback callback);
    // The player's tap on the highlighted spot (true), or a skip (false).
    virtual void ButtonTapped(bool invokeDefinedAction);
    virtual void TutorialFinish(bool invokeDefinedAction);
    virtual void OnTutorialStarted() {}
    // Where the highlight goes, in screen pixels from the lower-left corner.
    virtual engine::Vec3 GetPositionForButton() const;
    virtual engine::Vec3 GetPositionForMessage() const { return GetPositionForButton(); }
    virtual Character_BM* GetCharacterForDialog() const;
    virtual Character_BM* GetNPCForDialog() const { return nullptr; }
    virtual void OnShowInfo() {}
    virtual void OnButtonTapped(bool invokeDefinedAction);
    virtual void OnPerformAction(bool invokeDefinedAction);
    virtual engine::Vec3 CalculatePositionForMessage() const;

    // The level it belonged to ended: the step stops where it is, without its action and
    // without reporting to its sequence; a stopped battle is given back.
    void Abandon();
    virtual void OnAbandoned() {}

    // Between Show and the end of the step.
    bool Running() const { return running_; }
    // Waiting for the player's tap on the highlighted spot.
    bool WaitingForTap() const { return waiting_; }

    // The slot at `index` of the list; none (with a warning) for an index outside it.
    static ScrollViewSlot* SlotAt(const ScrollViewController* list, int index);

protected:
    // The highlight, the hand and the message box (after a dialog, or at once without one).
    void PlaceHighlight();
    engine::Routine StepOne();

    GeneralCallback callback;
    bool invokeDefinedAction = false;

private:
    void DialogFinished();
    void WaitForTap();
    engine::Routine AfterDialog();
    engine::Routine FinishAfterCircle(bool invoke);

    bool running_ = false;
    bool waiting_ = false;
    bool circleClosed_ = false;
};

// The first-ability lesson: the hero walks in at an adjusted pace, the battle stops when the
// first enemy comes near, and the tap (or a skip) resumes it and fires the hero's ability.
class TutorialEntry_01_first_ability : public TutorialEntry {
public:
    static constexpr float StopDistance = 4.5f;  // world units from the hero to the first enemy

    ::Character_BM* Hero = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    AbilityButton_BM* AbilityButton = nullptr;
    TapManager_BM* TapManager = nullptr;
    InGameMenu_BM* InGameMenu = nullptr;
    ::Character_BM* Character_BM = nullptr;  // the hero in use
    // The hero when `Hero` is not set: looked up when the step starts (the party is built per level).
    std::function<::Character_BM*()> HeroLookup;

    void Show(GeneralCallback callback) override;
    void OnButtonTapped(bool invokeDefinedAction) override;
    void OnAbandoned() override;

    bool BattleStopped() const { return stopped_; }

private:
    engine::Routine WaitForEnemy();
    void StopBattle();

    GeneralCallback ownCallback;
    bool stopped_ = false;
};

// The aiming lesson: a short moment after the aim button slides in, the battle stops until the tap.
class TutorialEntry_aiming : public TutorialEntry {
public:
    static constexpr double StopDelay = 0.4;  // frame time

    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    TapManager_BM* TapManager = nullptr;
    InGameMenu_BM* InGameMenu = nullptr;

    void Show(GeneralCallback callback) override;
    void OnButtonTapped(bool invokeDefinedAction) override;
    void OnAbandoned() override;

    bool BattleStopped() const { return stopped_; }

private:
    engine::Routine StopAfterDelay();

    GeneralCallback ownCallback;
    bool stopped_ = false;
};

// The battle stopped by the tutorial: the in-game clock held at 0, every unit of the sets
// paused and the back key's watcher stopped; and the reverse.
void StopBattleForTutorial(const std::vector<CharactersRuntimeSet_BM*>& sets, TapManager_BM* tapManager);
void ResumeBattleAfterTutorial(const std::vector<CharactersRuntimeSet_BM*>& sets, TapManager_BM* tapManager,
                               InGameMenu_BM* inGameMenu);
