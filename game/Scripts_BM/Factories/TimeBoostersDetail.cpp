/*
 * Opens a confirmation window for the tapped booster, words it by whether the current factory has
 * anything in production, and on yes passes that factory to the owner. The factory is not
 * remembered: ActualFactory is read again on confirmation. Initialize has to come first, since
 * without an owner the yes button only plays its sound and hides the window.
 */
#include "Scripts_BM/Factories/TimeBoostersDetail.h"

#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TimeBoostersDetail::ShowDetail(FactoryTimeBooster* booster) {
    timeBooster = booster;
    // Without a booster the window keeps the hidden position of its previous opening.
    if (booster && MenuWindow) {
        const engine::Vec3 from = MoveToFactory_BM::CanvasPoint(booster->transform());
        MenuWindow->PositionHidden = {from.x, from.y};
    }
    const Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryItemsList_BM* queue = factory ? factory->InProduction() : nullptr;
    // A missing factory or queue counts as idle.
    const bool producing = queue && queue->GetActiveItemsCount() > 0;
    if (DescriptionText) {
        if (producing) {
            std::string text = LocalizationManager::Localize("TimeBooster_active");
            // Only the first placeholder, three characters long, is replaced; a translation
            // without one is shown unchanged.
            if (const auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, Helpers::NumberToString(FactoryTimeBooster::TimeShiftInMinutes(factory)));
            DescriptionText->text = text;
        } else {
            DescriptionText->text = LocalizationManager::Localize("TimeBooster_inactive");
        }
    }
    // Set on each opening, because the button keeps its state from the last one.
    if (YesButton) YesButton->gameObject().SetActive(producing);
    if (MenuWindow) MenuWindow->Show(0.0f);
}

void TimeBoostersDetail::HideDetail() {
    if (MenuWindow) MenuWindow->Hide();
}

void TimeBoostersDetail::UseSpeedBooster() {
    if (UseBoosterSound) Globals::PlaySound(UseBoosterSound);
    if (factoryTimeBoosters) factoryTimeBoosters->UseSpeedBooster(Globals_BM::ActualFactory);
    HideDetail();
}

bool TimeBoostersDetail::IsShown() const { return MenuWindow && MenuWindow->IsShown(); }
