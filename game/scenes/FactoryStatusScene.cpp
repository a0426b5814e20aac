// The factory screen's status buttons (one per factory, shown with its factory: status,
// time left, badge; a tap opens the enhancements window), its close button, which goes
// back to the camp, its production sounds, each factory's working hum and the time left
// under each factory's button.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/GlobalMessageShow_FadeMove.h"
#include "Scripts/UI/Notification.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetailButton.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/FactoriesScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/UiScreen.h"

namespace {

// Where the screen's status line was: the bottom of its left column.
const char* kStatusButton = R"({"elements":[
  {"name":"StatusButton","position":[-455,-202],"size":[290,64],"picture":"slot","button":true,"children":[
    {"name":"StatusButtonText","position":[0,12],"size":[270,30],"textSlot":true,"font":"body"},
    {"name":"StatusButtonTime","position":[0,-14],"size":[270,26],"textSlot":true,"font":"number"},
    {"name":"StatusButtonBadge","anchorMin":[1,1],"anchorMax":[1,1],"position":[-8,-8],"size":[22,22],"color":"bad"}
  ]}]})";

const char* kCloseButton = R"({"elements":[
  {"name":"FactoryCloseButton","anchorMin":[1,1],"anchorMax":[1,1],"position":[-34,-34],"size":[52,52],
   "picture":"close_x","button":true}]})";

FactoryDetailButton* BuildStatusButton(engine::Scene& scene, Factory_BM* factory, FactoryEvent_BM* showDetail) {
    engine::GameObject* root = scene.CreateObject("FactoryDetailButton" + std::to_string(factory->Index));
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 46;  // just over the factory screen
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), nlohmann::json::parse(kStatusButton), UiLook::Game());
    auto* button = root->AddComponent<FactoryDetailButton>();
    button->Canvas = canvas;
    button->FactoryDetailEvent = showDetail;
    button->StatusText = screen.Get<engine::Text>("StatusButtonText");
    button->TimeText = screen.Get<engine::Text>("StatusButtonTime");
    button->Factory = factory;
    if (engine::GameObject* badge = screen.Object("StatusButtonBadge")) {
        button->Notification = badge->AddComponent<Notification>();
        button->Notification->NotifImage = badge->GetComponent<engine::Image>();
        button->Notification->Hide(true);
    }
    if (auto* tap = screen.Get<engine::Button>("StatusButton"))
        tap->onClick.push_back([button, factory] { button->ShowFactoryDetail(factory); });
    canvas->SetEnabled(false);
    factory->FactoryDetailButton = button;
    return button;
}

// Under each factory button's number, the time its factory has left while it operates.

void AddWorkingSoundsAndButtonTimes(engine::Scene& scene, FactoriesManager_BM* manager,
                                    const std::vector<Factory_BM*>& factories) {
    engine::AudioClip* hum = AudioClipFor({"FactoryWorkingSound", "sounds/factory_hum.wav", 1.0f});
    for (std::size_t i = 0; i < factories.size(); ++i) {
        Factory_BM* factory = factories[i];
        if (!factory) continue;
        engine::GameObject* object = scene.CreateObject("FactoryWorkingSound" + std::to_string(factory->Index));
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = hum;
        source->loop = true;
        source->volume = 0.5f;
        factory->FactoryWorkingAudioSource = source;

        engine::Button* button = i < manager->FactoryButtons.size() ? manager->FactoryButtons[i] : nullptr;
        if (!button || !factory->FactoriesCheckState) continue;
        const std::string name = "FactoryButton" + std::to_string(factory->Index) + "Time";
        nlohmann::json element = {{"name", name}, {"position", {0, -10}}, {"size", {92, 22}}, {"textSlot", true},
                                  {"font", "caption"}, {"textColor", "text_light"}};
        const UiScreen time = UiScreen::Build(scene, &button->transform(), nlohmann::json{{"elements", {element}}},
                                              UiLook::Game());
        auto* text = time.Get<engine::Text>(name);
        if (!text) continue;
        text->gameObject().SetActive(false);
        factory->FactoriesCheckState->FinishTimeText1 = text;
        // The number moves up to make room for the time.
        if (engine::GameObject* caption = scene.Find("FactoryButton" + std::to_string(factory->Index) + "Caption"))
            if (auto* rt = caption->GetComponent<engine::RectTransform>()) rt->anchoredPosition.y += 9;
    }
}

// The screen's one machine picture serves every factory: each gets its machines, the lamp
// and its button's badge. Nothing of the picture shakes: a shake draws on the game's one
// random sequence many times a second, and the battles draw on it too.
void GiveFactoriesTheirMachines(FactoriesManager_BM* manager, const std::vector<Factory_BM*>& factories) {
    for (std::size_t i = 0; i < factories.size(); ++i) {
        Factory_BM* factory = factories[i];
        if (!factory) continue;
        for (FactoryMachineEffect_BM* machine : manager->Machines) {
            if (auto* fan = dynamic_cast<FanWorking_BM*>(machine)) factory->Fans.push_back(fan);
            if (auto* wheel = dynamic_cast<WheelRotate_BM*>(machine)) factory->Wheels.push_back(wheel);
            if (auto* gauge = dynamic_cast<GaugeWorking_BM*>(machine)) factory->Gauges.push_back(gauge);
            if (auto* bar = dynamic_cast<OverheatBar_BM*>(machine)) factory->OverheatBars.push_back(bar);
            if (auto* belt = dynamic_cast<ScrollSprite_BM*>(machine)) factory->ScrollSprites.push_back(belt);
        }
        factory->LightSprite = manager->StatusLamp;
        if (i < manager->FactoryButtonBadges.size()) factory->FactoryButtonNotification1 = manager->FactoryButtonBadges[i];
    }
}

}  // namespace

void AddFactoryStatusButtons(engine::Scene& scene, FactoriesManager_BM* manager, EventManager* eventManager,
                             const std::vector<Factory_BM*>& factories) {
    auto& registry = engine::AssetRegistry::Instance();
    auto* showDetail = registry.Create<FactoryEvent_BM>("ShowFactoryDetailEvent");
    EventManager::EntryFor(eventManager->FactoryEventsEntries, showDetail).AddListener().AddListener([manager](Factory_BM* f) {
        if (manager->FactoryDetail && f) manager->FactoryDetail->Show(f);
    });
    for (Factory_BM* factory : factories)
        if (factory) BuildStatusButton(scene, factory, showDetail);
    // The status button takes the place of the screen's status line.
    if (manager->StatusText) {
        manager->StatusText->gameObject().SetActive(false);
        manager->StatusText = nullptr;
    }

    // The close button in the panel's corner goes back to the camp, as the map's does.
    engine::GameObject* panel = nullptr;
    if (engine::GameObject* screenRoot = manager->Canvas ? &manager->Canvas->gameObject() : nullptr)
        for (engine::Transform* child : screenRoot->transform().children())
            if (child->gameObject().name() == "Panel") panel = &child->gameObject();
    if (panel) {
        const UiScreen close = UiScreen::Build(scene, &panel->transform(), nlohmann::json::parse(kCloseButton), UiLook::Game());
        engine::GameObject* campTab = scene.Find("Tab3");
        MenuMainButton* camp = campTab ? campTab->GetComponent<MenuMainButton_3>() : nullptr;
        if (auto* button = close.Get<engine::Button>("FactoryCloseButton"))
            button->onClick.push_back([camp, manager] {
                if (camp)
                    camp->ButtonTapped();
                else
                    manager->Hide();
            });
    }

    // A production start clicks when its first icon leaves and chimes when it lands.
    manager->SoundOnProductionInit = AudioClipFor({"SoundProductionInit", "sounds/tap.wav", 0.05f});
    manager->SoundOnProductionStart = AudioClipFor({"SoundProductionStart", "sounds/coin.wav", 0.12f});
    AddWorkingSoundsAndButtonTimes(scene, manager, factories);
    GiveFactoriesTheirMachines(manager, factories);

    // The screen's channels: where its factory stands in the world, and that it has opened.
    // The factories have no picture in the world (the screen draws the machine), so nothing
    // moves the camera there: a camera left at the factory's place would stay off the party.
    manager->CameraPositionEvent = registry.Create<Vector3Event>("FactoryCameraPositionEvent");
    manager->ShowFactoryFinishEvent = registry.Create<GameEvent>("ShowFactoryFinishEvent");
}

void PlaceMessagesOverFactoryScreen(FactoriesManager_BM* manager, GlobalMessage* message) {
    if (manager && message) manager->MessagePlace = dynamic_cast<GlobalMessageShow_FadeMove*>(message->ShowEffect);
    if (manager && manager->FactoryDetail) manager->FactoryDetail->Message = message;
}
