// The chrono crystals on the factory screen: a row of crystal icons (one per crystal held),
// the countdown to the next renewal, the advert button that refills them when none is left,
// and the confirmation window a crystal's tap opens: its yes button spends one crystal on the
// factory on screen, its cancel button and the back key close it with nothing spent.

#include <string>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Events/FactoryTimeBoosterEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryBoostersCounter.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/FactoriesScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// The factory screen's crystal row (laid out by the screen's builder): the icons, the
// countdown and the advert button.
void DressCrystalRow(engine::Scene& scene, FactoriesManager_BM* manager, FactoryTimeBoosters* crystals) {
    crystals->IconUnit = 4.4f;  // the icons sit 44 px apart
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* object = scene.Find("Crystal" + std::to_string(i));
        if (!object) continue;
        auto* icon = object->AddComponent<FactoryTimeBooster>();
        icon->BoosterImage = object->GetComponent<engine::Image>();
        icon->BoosterButton = object->GetComponent<engine::Button>();
        if (icon->BoosterButton) icon->BoosterButton->onClick.push_back([icon] { icon->ShowDetail(); });
        icon->Hide();
        crystals->TimeBoosters.push_back(icon);
    }

    auto* counter = crystals->gameObject().AddComponent<FactoryBoostersCounter>();
    if (engine::GameObject* text = scene.Find("CrystalCounter")) counter->CounterText = text->GetComponent<engine::Text>();
    crystals->FactoryBoostersCounter = counter;
    counter->StopCounter();

    engine::GameObject* ad = scene.Find("CrystalAdButton");
    if (!ad) return;
    auto* handler = ad->AddComponent<AdShowHandler>();
    handler->rt = ad->GetComponent<engine::RectTransform>();
    handler->AdType = AD_TYPE::REWARDED;
    handler->AnalyticsKey = "ChronoCrystals";
    handler->AdButton = ad->GetComponent<engine::Button>();
    if (engine::GameObject* icon = scene.Find("CrystalAdIcon")) handler->IconImage = icon->GetComponent<engine::Image>();
    // What the advert brings: every crystal back.
    if (engine::GameObject* text = scene.Find("CrystalAdText")) {
        handler->DescText = text->GetComponent<engine::Text>();
        if (handler->DescText) handler->DescText->text = "+" + std::to_string(Globals::FactoryBoostersCount);
    }
    handler->BeforeStartingAdEvent.AddListener([crystals] { crystals->BeforeStartingAd(); });
    handler->AdSuccessEvent.AddListener([crystals, manager] {
        crystals->AdSuccessfullyShown();
        manager->RefreshAll();
    });
    handler->AdFailEvent.AddListener([crystals] { crystals->AdFailedToShow(); });
    handler->Hide();
    crystals->AdShowHandler = handler;
}

}  // namespace

TimeBoostersDetail* AddCrystalConfirmWindow(engine::Scene& scene, FactoriesManager_BM* manager,
                                            EventManager* eventManager, Config_factories_BM* config) {
    if (!manager || !manager->TimeBoosters) return nullptr;
    FactoryTimeBoosters* crystals = manager->TimeBoosters;
    DressCrystalRow(scene, manager, crystals);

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

    crystals->TimeBoostersDetail = detail;
    detail->Initialize(crystals);

    // A crystal's tap reaches the window through the show-time-booster channel.
    if (config && eventManager) {
        if (!config->ShowTimeBoosterEvent)
            config->ShowTimeBoosterEvent =
                engine::AssetRegistry::Instance().Create<FactoryTimeBoosterEvent>("ShowTimeBoosterEvent");
        EventManager::EntryFor(eventManager->FactoryTimeBoosterEventsEntries, config->ShowTimeBoosterEvent)
            .AddListener()
            .AddListener([crystals](FactoryTimeBooster* booster) { crystals->ShowTimeBoosterDetail(booster); });
    }
    return detail;
}
