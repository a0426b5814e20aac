// The chrono crystals' confirmation window over the factory screen: the crystal button opens
// it, its yes button spends one crystal on the factory on screen, its cancel button and the
// back key close it with nothing spent.

#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/FactoriesScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

TimeBoostersDetail* AddCrystalConfirmWindow(engine::Scene& scene, FactoriesManager_BM* manager) {
    if (!manager || !manager->TimeBoosters) return nullptr;
    UiScreen screen;
    // Over the factory screen, its status buttons and the enhancements window.
    MenuWindow* window = SlidingWindow::Build(scene, "TimeBoostersDetail", "crystal_confirm", 62, screen);
    engine::GameObject* root = &window->gameObject();
    window->CloseButton = screen.Get<engine::Button>("CrystalNoButton");
    if (auto* title = screen.Get<engine::Text>("Title"))
        title->gameObject().AddComponent<LocalizedText>()->LocalizationKey = "Crystal_confirm_title";

    auto* detail = root->AddComponent<TimeBoostersDetail>();
    detail->MenuWindow = window;
    detail->DescriptionText = screen.Get<engine::Text>("CrystalQuestion");
    detail->YesButton = screen.Get<engine::Button>("CrystalYesButton");
    detail->UseBoosterSound = AudioClipFor({"UseBoosterSound", "sounds/coin.wav", 0.12f});
    if (detail->YesButton)
        detail->YesButton->onClick.push_back([detail, manager] {
            detail->UseSpeedBooster();
            manager->RefreshAll();
        });
    if (window->CloseButton) window->CloseButton->onClick.push_back([detail] { detail->HideDetail(); });
    window->Canvas->SetEnabled(false);

    FactoryTimeBoosters* crystals = manager->TimeBoosters;
    crystals->TimeBoostersDetail = detail;
    detail->Initialize(crystals);
    return detail;
}
