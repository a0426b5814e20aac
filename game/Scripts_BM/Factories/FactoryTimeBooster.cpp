/*
 * Shows or hides one crystal at the place it is given, and passes a tap on to the
 * show-time-booster channel. It also works out how many minutes a crystal saves for a factory.
 * Picture and button are each optional.
 */
#include "Scripts_BM/Factories/FactoryTimeBooster.h"

#include "Scripts/SharedAssets/Events/FactoryTimeBoosterEvent.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

int FactoryTimeBooster::TimeShiftInMinutes(const Factory_BM* factory) {
    // Without a factory or its stats the bonus is 0, and the plain shift remains.
    const int bonus = factory && factory->FactoryStats ? factory->FactoryStats->ChronoCrystalTimeBonus() : 0;
    return bonus + GlobalParameters::ChronoCrystalShiftTimeInMinutes;
}

void FactoryTimeBooster::Show(engine::Vec2 position) {
    shown = true;
    if (BoosterImage) {
        // Placed before activation, so the picture does not appear at its old position.
        if (auto* rt = BoosterImage->gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition = position;
        BoosterImage->gameObject().SetActive(true);
    }
    if (BoosterButton) BoosterButton->interactable = true;
}

void FactoryTimeBooster::Hide() {
    shown = false;
    if (BoosterImage) BoosterImage->gameObject().SetActive(false);
    if (BoosterButton) BoosterButton->interactable = false;
}

void FactoryTimeBooster::ShowDetail() {
    const Config_factories_BM* config = Globals_BM::Config_factories_BM;
    // The crystal passes itself along, so listeners know which one was tapped.
    if (config && config->ShowTimeBoosterEvent) config->ShowTimeBoosterEvent->Raise(this);
}
