/*
 * Moves the in-level button between ready, waiting and counting down. NewGameInit binds one owner,
 * Show slides the button in and makes it ready, and FireAbility passes the tap to the hero or
 * vessel, or starts the ring when the hero is busy. StartCountDown greys the button and runs the
 * counter. The ring and the counter both end in SetButtonReady, through callbacks that Initialize
 * installs, so Initialize has to run before either of them is started. Each helper uses its own
 * enabled flag as its running state.
 */
#include "Scripts_BM/Abilities/AbilityButton_BM.h"

#include <cmath>
#include <string>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// One observer shared by all buttons. Being a function-local static, it is built on first use, so
// it can be set at any point of start-up.
AbilityButton_BM::FiredObserver& FiredObserverSlot() {
    static AbilityButton_BM::FiredObserver observer;
    return observer;
}

void ShowText(engine::Text* text, bool shown) {
    if (text) text->SetEnabled(shown);
}

const AbilityController_BM* HeroAbility(const Character_BM* hero) {
    return hero && hero->CharacterAbilities ? hero->CharacterAbilities->ActualAbility() : nullptr;
}

// The ability of the airship's flying level, or none.
const AbilityController_BM* AirshipAbility(const Airship_BM* airship) {
    const AirshipVessel* vessel = airship ? airship->ActualInstance() : nullptr;
    return vessel ? vessel->Ability : nullptr;
}
}  // namespace

// --- Counter

void AbilityButtonCounter_BM::Initialize(AbilityButton_BM* abilityButton, GeneralCallback getReadyCallback) {
    abilityButton_ = abilityButton;
    GetReadyCallback = std::move(getReadyCallback);
    Stop();
}

void AbilityButtonCounter_BM::ResetCounter() { Stop(); }

// Calling this while a countdown runs restarts it from the new duration. Enabling the component is
// what makes Running() true.
void AbilityButtonCounter_BM::Go(float duration) {
    Duration = duration;
    SetText(Duration);
    SetEnabled(true);
}

void AbilityButtonCounter_BM::Stop() {
    SetEnabled(false);
    SetText(0.0f);
}

void AbilityButtonCounter_BM::SetText(float number) {
    const bool shown = number > 0.0f;
    ShowText(Countertext_min, shown);
    ShowText(Countertext_dot, shown);
    ShowText(Countertext_sec, shown);
    if (!shown) return;
    // Both parts are cut, not rounded, so the display never shows more time than is left: 0.05
    // gives whole 0 and tenths 0, and reads 0.0 while the counter is still running.
    const float whole = std::trunc(number);
    const int tenths = static_cast<int>(std::trunc((number - whole) * 10.0f));
    if (Countertext_min) Countertext_min->text = std::to_string(static_cast<int>(whole));
    if (Countertext_dot) Countertext_dot->text = ".";
    if (Countertext_sec) Countertext_sec->text = std::to_string(tenths);
}

void AbilityButtonCounter_BM::Update() {
    Duration -= InGameDeltaTime();
    // Ends only below zero: at exactly 0 the texts are already hidden and the next step with time
    // passing finishes it. A negative duration, such as the -1 of a button without an owner's
    // cooldown, ends at the first update.
    if (Duration < 0.0f) {
        // Stopped before the callback, so Counting() is already false inside it and a countdown
        // started from there would not be cancelled.
        Stop();
        if (GetReadyCallback) GetReadyCallback();
        return;
    }
    SetText(Duration);
}

// --- Ready-wait ring

void AbilityButtonReadyWait_BM::Initialize(AbilityButton_BM* abilityButton, GeneralCallback isReadyCallback,
                                           GeneralCallback isNotReadyCallback) {
    AbilityButton = abilityButton;
    IsReadyCallback = std::move(isReadyCallback);
    IsNotReadyCallback = std::move(isNotReadyCallback);
    Stop();
}

void AbilityButtonReadyWait_BM::ResetFiller() { Stop(); }

void AbilityButtonReadyWait_BM::Go(float duration) {
    Duration = duration;
    t = 0.0f;
    SetFill(0.0f);
    SetEnabled(true);
}

void AbilityButtonReadyWait_BM::Stop() {
    SetEnabled(false);
    t = 0.0f;
    SetFill(0.0f);
}

void AbilityButtonReadyWait_BM::SetFill(float amount) {
    if (!filledImage) return;
    filledImage->fillAmount = amount;
    // An empty ring is switched off entirely instead of being drawn with a fill of 0.
    filledImage->SetEnabled(amount > 0.0f);
}

void AbilityButtonReadyWait_BM::NewGameInit() { Stop(); }

void AbilityButtonReadyWait_BM::Update() {
    // t is the elapsed share of Duration. With Duration 1 and steps of 0.25 it reaches exactly 1.0
    // on the fourth update, which still counts as running, and lapses on the fifth. A zero or
    // negative Duration adds 2, which avoids the division and lapses at once.
    t += Duration > 0.0f ? InGameDeltaTime() / Duration : 2.0f;
    if (t > 1.0f) {
        // Stop also resets t, so it has to come before the callback; afterwards it would wipe out
        // a wait that the callback had started.
        Stop();
        if (IsNotReadyCallback) IsNotReadyCallback();
        return;
    }
    SetFill(t);
}

// --- Button

void AbilityButton_BM::SetFiredObserver(FiredObserver observer) { FiredObserverSlot() = std::move(observer); }

// Does nothing while no observer is set. Setting another observer replaces the former one.
void AbilityButton_BM::NotifyFired(const Character_BM& hero, int abilityIndex, int level) {
    if (FiredObserverSlot()) FiredObserverSlot()(hero, abilityIndex, level);
}

void AbilityButton_BM::Initialize() {
    initialized_ = true;
    SetReadyState(false);
    // The callbacks capture this button, so it must outlive its ring and counter. When the ring
    // lapses without a shot, the button becomes ready again and the player can tap once more.
    if (ReadyWaitFiller)
        ReadyWaitFiller->Initialize(this, [this] { FireAbility(); }, [this] { SetButtonReady(); });
    if (ButtonCounter) ButtonCounter->Initialize(this, [this] { SetButtonReady(); });
}

void AbilityButton_BM::NewGameInit(Character_BM* assignedCharacter, Airship_BM* airship) {
    // Both owners are cleared first, so at most one of them is set afterwards; the other methods
    // test the hero first and rely on that.
    AssignedHero = nullptr;
    AssignedAirship = nullptr;
    Cooldown = -1.0f;
    countdownsStarted_ = 0;
    const bool unlocked =
        assignedCharacter && assignedCharacter->CharacterStats && assignedCharacter->CharacterStats->Unlocked();
    // An unlocked hero takes the button even without an ability. The airship is then not
    // considered, Cooldown stays at -1 and the button is unavailable.
    if (unlocked) {
        AssignedHero = assignedCharacter;
        if (const AbilityController_BM* ability = HeroAbility(assignedCharacter)) Cooldown = ability->Cooldown;
        if (assignedCharacter->CharacterAbilities) assignedCharacter->CharacterAbilities->ConnectAbilityButton(this);
    } else if (const AbilityController_BM* ability = AirshipAbility(airship)) {
        AssignedAirship = airship;
        Cooldown = ability->Cooldown;
    }
    // Has to follow the binding, since availability is worked out from the assigned owner.
    isAvailable = IsButtonAvailable();
    RefreshIcon();
    if (ReadyWaitFiller) ReadyWaitFiller->NewGameInit();
    if (ButtonCounter) ButtonCounter->Stop();
}

void AbilityButton_BM::RefreshIcon() {
    if (!IconImage) return;
    const engine::Sprite* sprite = nullptr;
    if (const AbilityController_BM* ability = HeroAbility(AssignedHero)) {
        if (ability->Icon) sprite = ability->Icon->sprite;
        // Abilities drawn by their artefact: the hero's equipped artefact stands for it.
        if (!sprite && AssignedHero->EquippedArtefact()) sprite = AssignedHero->EquippedArtefact()->Icon;
    } else if (const AbilityController_BM* airshipAbility = AirshipAbility(AssignedAirship)) {
        if (airshipAbility->Icon) sprite = airshipAbility->Icon->sprite;
    }
    // Without an ability the sprite is null, which clears the icon of the previous owner. The ring
    // gets the same sprite so that it fills over the matching picture.
    IconImage->sprite = sprite;
    if (ReadyWaitFiller && ReadyWaitFiller->filledImage) ReadyWaitFiller->filledImage->sprite = sprite;
}

bool AbilityButton_BM::IsButtonAvailable() const {
    if (AssignedHero) {
        const AbilityController_BM* ability = HeroAbility(AssignedHero);
        // A passive ability is not fired by a tap, so its hero gets no usable button.
        return ability && !ability->Passive();
    }
    return AirshipAbility(AssignedAirship) != nullptr;
}

// Asks only for a living owner, while CanBeFired also asks whether the hero is free. A busy hero
// therefore keeps its button on screen.
bool AbilityButton_BM::CanBeShown() const {
    if (!isAvailable) return false;
    if (AssignedHero) return AssignedHero->IsAlive();
    if (AirshipAbility(AssignedAirship)) return AssignedAirship->IsAlive();
    return false;
}

bool AbilityButton_BM::CanBeFired() const {
    if (!isAvailable) return false;
    if (AssignedHero) return AssignedHero->IsAlive() && AssignedHero->CanFireAbility();
    if (AssignedAirship) return AssignedAirship->IsAlive();
    return false;
}

void AbilityButton_BM::Show() {
    // A button already out stays as it is: a second slide would make it ready mid-countdown.
    if (isShown || !CanBeShown()) return;
    // Set before the slide starts, because SetButtonReady and CheckAndBringOnline ignore a button
    // that is not shown and may be called while it is still moving.
    isShown = true;
    if (ButtonTransformMove)
        ButtonTransformMove->Go(true, false, [this] { ShowFinished(); });
    else
        ShowFinished();
}

// A tap made during the slide (the hero walked and brought the button online) has started a
// countdown that the end of the slide must not cut short.
void AbilityButton_BM::ShowFinished() {
    if (!Counting() && !WaitingToFire()) SetReadyState(true);
}

// Stops the ring and the countdown as well, so the next Show brings the button back ready, not
// partly cooled down.
void AbilityButton_BM::Hide() {
    if (!isShown) return;
    SetReadyState(false);
    isShown = false;
    if (ButtonTransformMove) ButtonTransformMove->Go(false, false, nullptr);
    if (ButtonCounter) ButtonCounter->Stop();
}

void AbilityButton_BM::SetReadyState(bool state) {
    isReady = state;
    // Leaving the ready state cancels a pending wait. Code that wants the ring running must
    // therefore start it after this call, as FireAbility does.
    if (!state && ReadyWaitFiller) ReadyWaitFiller->Stop();
    if (FireButton) FireButton->interactable = state;
    if (IconImage) IconImage->color = state ? engine::Color{1, 1, 1, 1} : DisabledMaterial;
}

// Starts no cooldown itself; that happens when StartCountDown is called. An Instant ability skips
// the busy check and goes straight to the hero.
void AbilityButton_BM::FireAbility() {
    if (AssignedHero) {
        const AbilityController_BM* ability = HeroAbility(AssignedHero);
        if (ability && !ability->Instant && !CanBeFired()) {
            // The hero is busy: keep the request alive for a moment; its AI fires it when free.
            SetReadyState(false);
            if (ReadyWaitFiller) ReadyWaitFiller->Go(WaitForReadyTime);
            return;
        }
        AssignedHero->FireActiveAbility();
        return;
    }
    // The vessel receives this button along with the request, so it can act on the button that was
    // tapped.
    if (AirshipAbility(AssignedAirship)) AssignedAirship->ActualInstance()->FireAbility(this);
}

void AbilityButton_BM::StartCountDown() {
    SetReadyState(false);
    // Counted even when no counter is attached, so the number reflects calls and not visible
    // countdowns.
    ++countdownsStarted_;
    if (ButtonCounter) ButtonCounter->Go(Cooldown);
}

void AbilityButton_BM::SetButtonReady() {
    // A callback arriving after the button was hidden must not make it ready off screen.
    if (!isShown) return;
    // The fader is captured by value, so the fade back out runs on the same object that faded in.
    if (ShineEffect) ShineEffect->Go(true, false, [shine = ShineEffect] { shine->Go(false, false, nullptr); });
    SetReadyState(true);
}

void AbilityButton_BM::CharacterDied() {
    if (!isAvailable) return;
    // Cleared before hiding, so Show refuses the button until RefreshAvailability or NewGameInit
    // works the flag out again. The guard above makes repeated calls harmless.
    isAvailable = false;
    Hide();
}

void AbilityButton_BM::Deactivate() { CharacterDied(); }

void AbilityButton_BM::RefreshAvailability() { isAvailable = IsButtonAvailable(); }

void AbilityButton_BM::CheckAndBringOnline() {
    if (isReady || !isShown || !CanBeFired()) return;
    // A running ring or countdown decides by itself when the button returns; making it ready here
    // would cut the cooldown short.
    if (WaitingToFire() || Counting()) return;
    SetReadyState(true);
}

bool AbilityButton_BM::WaitingToFire() const { return ReadyWaitFiller && ReadyWaitFiller->Running(); }

bool AbilityButton_BM::Counting() const { return ButtonCounter && ButtonCounter->Running(); }
