#include "Scripts_BM/UI/CHEATS.h"

#include <string>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CHEATS::SetButton(bool shown) {
    if (!CheatsButton) return;
    CheatsButton->gameObject().SetActive(shown);
    CheatsButton->interactable = shown;
    if (auto* image = CheatsButton->GetComponent<engine::Image>()) image->raycastTarget = shown;
}

void CHEATS::InitializeOnAwake() { SetButton(false); }

void CHEATS::ServerParametersLoaded() {
    if (TestModeIndicator) TestModeIndicator->SetActive(Globals::TestMode);
    SetButton(Globals::CheatsAllowedOnServer);
}

void CHEATS::ShowSecretly() {
    if (!enabled()) {
        timeOut = 2;
        SetEnabled(true);
    }
    ++tapCount;
    if (tapCount > 5) Show();
    RefreshlastFinishedLocation();
}

void CHEATS::Update() {
    timeOut -= engine::FrameClock::Instance().DeltaTime();
    if (timeOut >= 0) return;
    tapCount = 0;
    SetEnabled(false);
}

void CHEATS::Show() {
    if (Panel) Panel->SetActive(true);
}

void CHEATS::Hide() {
    if (Panel) Panel->SetActive(false);
}

bool CHEATS::IsShown() const { return Panel && Panel->activeSelf(); }

void CHEATS::RefreshlastFinishedLocation() {
    if (!LastFinishedLocationText) return;
    const GameStats* stats = Globals::GameStats;
    const int last = stats && !stats->FinishedLocations.empty() ? stats->FinishedLocations.front() : 0;
    LastFinishedLocationText->text = std::to_string(last);
}

void CHEATS::TestModeToggle(bool _value) {
    Globals::TestMode = _value;
    if (TestModeIndicator) TestModeIndicator->SetActive(_value);
}
