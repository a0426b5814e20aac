/*
 * Switches a factory's button on and off and fills its labels and badge. Show enables the canvas
 * and the component together, after which Update copies the time text from the factory's check
 * state; the status line and badge change when a caller sets them. A button that lacks a label,
 * badge or canvas skips that step.
 */
#include "Scripts_BM/Factories/FactoryDetailButton.h"

#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void FactoryDetailButton::Initialize() {
    if (Notification) Notification->Initialize();
}

void FactoryDetailButton::Show() {
    if (Canvas) Canvas->SetEnabled(true);
    SetEnabled(true);
    // Run once by hand so the button does not appear with the time left from its last showing.
    Update();
}

void FactoryDetailButton::Hide() {
    if (Canvas) Canvas->SetEnabled(false);
    SetEnabled(false);
}

void FactoryDetailButton::ShowFactoryDetail(Factory_BM* factory) {
    Globals::PlayTapSound();
    if (FactoryDetailEvent) FactoryDetailEvent->Raise(factory);
}

void FactoryDetailButton::SetStatusText(const std::string& text) {
    if (!StatusText) return;
    StatusText->text = text;
    StatusText->gameObject().SetActive(!text.empty());
}

void FactoryDetailButton::RefreshNotification(int grade) {
    if (!Notification) return;
    if (grade > 0)
        Notification->Show(Helpers_BM::ColorForNotifGrade(grade));
    else
        Notification->Hide(false);
}

void FactoryDetailButton::Update() {
    if (!TimeText) return;
    // No factory, no check state or FinishTimeShown off: each gives an empty label.
    const FactoriesCheckState_BM* check = Factory ? Factory->FactoriesCheckState : nullptr;
    TimeText->text = check && check->FinishTimeShown ? check->FinishTimeText : "";
}
