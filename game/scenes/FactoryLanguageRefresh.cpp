/*
 * Hangs a localisation listener on the factory manager's own object, whose callback writes the
 * title again from the current factory's key, then refreshes the screen and, if it is open, the
 * enhancements window.
 */
#include "scenes/FactoryLanguageRefresh.h"

#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void RefreshFactoryTextsOnLanguageChange(FactoriesManager_BM& manager) {
    auto* listener = manager.gameObject().AddComponent<LocalizationChangedListener>();
    listener->OnLocalizationChanged = [screen = &manager] {
        const Factory_BM* factory = Globals_BM::ActualFactory;
        // The title needs a current factory's key, so without one, or with the screen hidden, the
        // callback leaves everything as it is.
        if (!screen->IsShown() || !factory) return;
        if (screen->TitleText) screen->TitleText->text = LocalizationManager::Localize(factory->LocalisedKey);
        screen->RefreshAll();
        if (FactoryDetail_BM* detail = screen->FactoryDetail; detail && detail->IsShown()) {
            detail->RefreshDescription();
            detail->RefreshPerks(false);
        }
    };
}
