// The factory screen and the enhancements window, laid out from assets/ui/factory.json and
// assets/ui/factory_detail.json, bound to the factories' controller; the factories tab of
// the main menu opens the screen and its badge follows the factories' goods.

#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "scenes/InScene.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/FactoriesScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// A list: its content under `listName` (scrolled in `areaName`) and its slot template.
ScrollViewController* AddList(const UiScreen& screen, const char* areaName, const char* listName, int columns) {
    // The controller goes on the list object itself, which is also the root for its slots. The
    // lookup comes first, so a layout without this list yields null before anything is added.
    engine::GameObject* list = screen.Object(listName);
    if (!list) return nullptr;
    auto* content = list->GetComponent<engine::RectTransform>();
    // A missing scroll area is tolerated: the list still gets its controller, just without a
    // ScrollRect to move its content.
    if (engine::GameObject* area = screen.Object(areaName)) area->AddComponent<engine::ScrollRect>()->content = content;
    auto* controller = list->AddComponent<ScrollViewController>();
    controller->Collumns = columns;
    controller->GapBetweenSlots = 6;
    controller->ContentRT = content;
    controller->SlotsRoot = &list->transform();
    return controller;
}

// Binds a laid-out object as a slot template by looking up its parts by name. The optional names
// default to null and leave their field null, while the icon name is looked up untested, so
// callers have to give one.
ScrollViewSlot* AddSlot(const UiScreen& screen, const char* slotName, const char* icon, const char* text1,
                        const char* text2 = nullptr, const char* text3 = nullptr, const char* button1 = nullptr,
                        const char* button2 = nullptr, const char* badge = nullptr) {
    engine::GameObject* object = screen.Object(slotName);
    if (!object) return nullptr;
    auto* slot = object->AddComponent<ScrollViewSlot>();
    slot->SlotRT = object->GetComponent<engine::RectTransform>();
    slot->BgrImage = object->GetComponent<engine::Image>();
    slot->MainImage = screen.Get<engine::Image>(icon);
    slot->Text1 = text1 ? screen.Get<engine::Text>(text1) : nullptr;
    slot->Text2 = text2 ? screen.Get<engine::Text>(text2) : nullptr;
    slot->Text3 = text3 ? screen.Get<engine::Text>(text3) : nullptr;
    slot->Button1 = button1 ? screen.Get<engine::Button>(button1) : nullptr;
    slot->Button2 = button2 ? screen.Get<engine::Button>(button2) : nullptr;
    // The lambda runs on the spot, so its reference captures do not outlive the call; it yields
    // null when the badge is not in the layout. Unlike AddBadge, it leaves the badge's visibility
    // alone.
    if (badge) slot->Notification = [&] {
        engine::GameObject* b = screen.Object(badge);
        if (!b) return static_cast<Notification*>(nullptr);
        auto* n = b->AddComponent<Notification>();
        n->NotifImage = b->GetComponent<engine::Image>();
        return n;
    }();
    slot->ShowToolTip = false;
    return slot;
}

Notification* AddBadge(engine::GameObject* object) {
    if (!object) return nullptr;
    auto* badge = object->AddComponent<Notification>();
    badge->NotifImage = object->GetComponent<engine::Image>();
    badge->Hide(true);
    return badge;
}

// Adds one effect component to a named part of the machine and registers it in the manager's
// Machines. GiveFactoriesTheirMachines later sorts that list by concrete type, so this has to run
// before it.
template <class Effect> Effect* AddMachine(const UiScreen& screen, const char* name, FactoriesManager_BM* manager) {
    engine::GameObject* object = screen.Object(name);
    if (!object) return nullptr;
    auto* effect = object->AddComponent<Effect>();
    effect->Sprite = object->GetComponent<engine::Image>();
    manager->Machines.push_back(effect);
    return effect;
}

// Builds the window on its own root, with its canvas off. It reads manager->PerkDetail, so that
// has to be set beforehand: when it is null, the pointer, burst and chime are left out.
FactoryDetail_BM* BuildFactoryDetail(engine::Scene& scene, FactoriesManager_BM* manager) {
    engine::GameObject* root = scene.CreateObject("FactoryDetail");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 60;  // over the factory screen
    auto* window = root->AddComponent<MenuWindow>();
    auto* detail = root->AddComponent<FactoryDetail_BM>();
    window->Canvas = canvas;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "factory_detail");
    SlidingWindow::Dress(screen, *root, *window);
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    window->CloseOnBackKey = true;
    if (window->CloseButton) window->CloseButton->onClick.push_back([detail] { detail->Hide(); });
    window->RunAfterShow.AddListener([detail] { detail->AfterShow(); });
    canvas->SetEnabled(false);

    detail->Window = window;
    detail->Screen = manager;
    detail->FactoryDetailShownEvent = engine::AssetRegistry::Instance().Create<GameEvent>("FactoryDetailShownEvent");
    detail->FactoryPerkDetail = manager->PerkDetail;
    detail->StatsDescription = screen.Get<engine::Text>("StatsDescription");
    detail->StatsValues = screen.Get<engine::Text>("StatsValues");
    detail->PerksScrollView = AddList(screen, "PerksArea", "PerksList", 6);  // a factory offers up to six perks
    detail->PerksSlot = AddSlot(screen, "PerkSlot", "PerkIcon", "PerkLevel", "PerkName", nullptr, "PerkTap");
    if (auto* levelBgr = screen.Get<engine::Image>("PerkLevelBgr")) {
        // The level background plays two parts: its sprite is kept as LevelBgrSprite, and the
        // image itself becomes the perk slot's second image.
        detail->LevelBgrSprite = levelBgr->sprite;
        if (detail->PerksSlot) detail->PerksSlot->MainImage2 = levelBgr;
    }
    detail->ProductionScrollView = AddList(screen, "ProductionArea", "ProductionList", 6);
    detail->FinishedScrollView = AddList(screen, "FinishedArea", "FinishedList", 6);
    detail->ProductionSlot = AddSlot(screen, "DetailItemSlot", "DetailItemIcon", "DetailItemQuantity");
    // One template serves both item lists, so a change made to it reaches the production and the
    // finished list alike.
    detail->FinishedSlot = detail->ProductionSlot;
    detail->ClaimButton = screen.Get<engine::Button>("DetailClaimButton");
    if (detail->ClaimButton) detail->ClaimButton->onClick.push_back([manager] { manager->ClaimProductsFromButton(); });
    detail->PerkDescription = screen.Get<engine::Text>("PerkDescription");
    detail->ValueTitle = screen.Get<engine::Text>("ValueTitle");
    detail->ValueText = screen.Get<engine::Text>("ValueText");
    detail->BuyButton = screen.Get<engine::Button>("BuyButton");
    detail->BuyButtonText = screen.Get<engine::Text>("BuyText");
    detail->BuyRequiredIcon = screen.Get<engine::Image>("BuyIcon");
    detail->MaxxedButtonText = screen.Get<engine::Text>("MaxxedText");
    if (FactoryPerkDetail_BM* panel = manager->PerkDetail) {
        if (engine::GameObject* pointer = screen.Object("PerkPointer")) {
            auto* move = pointer->AddComponent<RectTransformMove>();
            move->rt = pointer->GetComponent<engine::RectTransform>();
            // From and To both start at the laid-out position, so the pointer has no distance to
            // cover until other code gives it a target.
            if (move->rt) move->From = move->To = move->rt->anchoredPosition;
            move->Duration = 0.2f;
            panel->PointerRT = move;
        }
        // The purchase's burst over the slot, and its chime.
        panel->UpgradeEffectPS = scene.CreateObject("PerkUpgradeEffect", &root->transform())
                                     ->AddComponent<engine::ParticleEffect>();
        panel->UpgradeEffectPS->duration = 0.6f;
        panel->UpgradeSound = AudioClipFor({"PerkUpgradeSound", "sounds/coin.wav", 0.12f});
        // Runs last, once the pointer, burst and sound have been handed over. A layout without
        // PerkPointer leaves PointerRT untouched, but Initialize still runs.
        panel->Initialize();
    }
    if (detail->BuyButton) detail->BuyButton->onClick.push_back([detail] { detail->UpgradePerk(); });
    return detail;
}

}  // namespace

// Order matters around this call. The menu and the NofiticationManager must already be in the
// scene, or the tab and badge hooks are skipped. AddFactoryStatusButtons reads the Canvas,
// Machines, StatusLamp and button lists filled here, so it has to come afterwards.
void BuildFactoryScreen(engine::Scene& scene, FactoriesManager_BM* manager, ProcessedIndexedItemEvent* productionStart) {
    engine::GameObject* root = scene.CreateObject("FactoryScreen");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // 45 also keeps the screen below its status buttons at 46 and the enhancements window at 60.
    canvas->sortingOrder = 45;  // over the menu, under its windows
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "factory");
    manager->Canvas = canvas;
    manager->ProductionStartEvent = productionStart;
    manager->ProductsRT = screen.Object("ProductsArea");
    manager->TitleText = screen.Get<engine::Text>("Title");
    manager->PlasticResourcesTitle = screen.Get<engine::Text>("PlasticsTitle");
    manager->StatusText = screen.Get<engine::Text>("StatusTitle");
    manager->FinishTimeText = screen.Get<engine::Text>("FinishTime");
    manager->StoredText = screen.Get<engine::Text>("StoredCount");
    manager->StatusLamp = screen.Get<engine::Image>("StatusLamp");
    if (engine::GameObject* intake = screen.Object("Intake")) manager->Intake = &intake->transform();

    manager->ResourcesScrollView = AddList(screen, "PlasticsArea", "PlasticsList", 2);
    manager->ResourcesSlot = AddSlot(screen, "PlasticSlot", "PlasticIcon", "PlasticQuantity");
    manager->ProductsScrollView = AddList(screen, "ProductsArea", "ProductsList", 2);
    // Arguments bind by position: ProductCount becomes Text1, ProductButtonCaption Text2 and
    // ProductName Text3, while the null leaves Button1 empty and makes ProductButton the slot's
    // Button2.
    manager->ProductsSlot = AddSlot(screen, "ProductSlot", "ProductIcon", "ProductCount", "ProductButtonCaption",
                                    "ProductName", nullptr, "ProductButton", "ProductBadge");
    manager->QueueScrollView = AddList(screen, "QueueArea", "QueueList", 6);
    manager->QueueSlot = AddSlot(screen, "QueueSlot", "QueueIcon", "QueueQuantity");

    manager->ClaimButton = screen.Get<engine::Button>("ClaimButton");
    if (manager->ClaimButton) manager->ClaimButton->onClick.push_back([manager] { manager->ClaimProductsFromButton(); });
    manager->FinishedNotification = AddBadge(screen.Object("ClaimBadge"));
    if (auto* button = screen.Get<engine::Button>("EnhancementsButton"))
        button->onClick.push_back([manager] { manager->ShowFactoryDetail(); });
    // Layout names and SwitchFactory count from 1, the two vectors from 0: the second factory has
    // the button "FactoryButton2" and sits at index 1.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        auto* button = screen.Get<engine::Button>("FactoryButton" + n);
        // The number is captured by value; by reference, the callback would read the loop variable
        // after it is gone.
        if (button) button->onClick.push_back([manager, i] { manager->SwitchFactory(i); });
        if (auto* caption = screen.Get<engine::Text>("FactoryButton" + n + "Caption")) caption->text = n;
        // A missing button is pushed as null to keep positions aligned. If FactoryButton2 were
        // absent, the list would be button 1, null, button 3, and the third factory would still
        // find its button at index 2.
        manager->FactoryButtons.push_back(button);
        manager->FactoryButtonBadges.push_back(AddBadge(screen.Object("FactoryBadge" + n)));
    }

    // The machines.
    AddMachine<FanWorking_BM>(screen, "Fan", manager)->Speed = 6;
    AddMachine<WheelRotate_BM>(screen, "Wheel", manager)->Speed = -2;
    if (auto* gauge = AddMachine<GaugeWorking_BM>(screen, "GaugeNeedle", manager)) {
        gauge->SpeedMin = 0.6f;
        gauge->SpeedMax = 2.4f;
        gauge->OnlyUpperHalf = true;
    }
    if (auto* bar = AddMachine<OverheatBar_BM>(screen, "OverheatBar", manager)) {
        bar->SpeedMin = 0.3f;
        bar->SpeedMax = 0.9f;
    }
    if (auto* belt = AddMachine<ScrollSprite_BM>(screen, "BeltFrame", manager)) {
        belt->Speed = 0.04f;
        belt->Width = 30;  // the stripes' spacing: a whole turn looks the same
        if (engine::GameObject* stripes = screen.Object("BeltStripes")) belt->Belt = &stripes->transform();
    }

    // The flying icons.
    if (engine::GameObject* icon = screen.Object("FlyingIcon")) {
        // The icon is dressed before it becomes the pool's template, so copies made from it carry
        // the flight component and its curves.
        DressFlyingIcon(*icon);
        // The pool manager prepares and clears it; each copy is made when first needed, under
        // the flights' layer.
        auto* pool = engine::AssetRegistry::Instance().Create<MoveToFactoryPool_BM>("MoveToFactoryPool");
        pool->Template = icon;
        pool->HowManyInit = 0;
        if (engine::GameObject* flights = screen.Object("Flights")) pool->Root = &flights->transform();
        manager->MoveToFactoryPool = pool;
    }

    manager->FactoryDetail = BuildFactoryDetail(scene, manager);
    // The screen starts with its canvas off; opening the tab asks GameManager_BM to show a
    // factory.
    canvas->SetEnabled(false);

    // The factories tab opens the first factory; leaving the tab hides the screen.
    // The menu is built before the factories: its "Tab2" is the factories tab.
    engine::GameObject* tabObject = scene.Find("Tab2");
    // Without the tab the screen is still complete; only the tab's callbacks and badge are left
    // out.
    MenuMainButton_2* factoriesTab = tabObject ? tabObject->GetComponent<MenuMainButton_2>() : nullptr;
    if (factoriesTab) {
        engine::GameObject* tab = &factoriesTab->gameObject();
        {
            // The factory list and the game manager are read at the tap, not now, so factories
            // registered after this call count too. The empty test has to come before front(),
            // which is undefined on an empty container.
            factoriesTab->Opened = [] {
                if (!Globals_BM::Factories.empty() && GameManager_BM::instance)
                    GameManager_BM::instance->ShowFactory(Globals_BM::Factories.front());
            };
            factoriesTab->Closed = [manager] {
                // The window has its own root and canvas, so it is hidden explicitly along with
                // the screen; otherwise it could stay up over the next tab.
                if (manager->FactoryDetail) manager->FactoryDetail->Hide();
                manager->Hide();
            };
        }
        // This badge is built onto the tab from inline JSON, as the tab belongs to the menu and
        // not to the factory layout. Both anchors at 1,1 measure its position from the tab's top
        // right corner.
        const UiScreen badge = UiScreen::Build(
            scene, &tab->transform(),
            nlohmann::json::parse(R"({"elements":[{"name":"FactoriesTabBadge","anchorMin":[1,1],"anchorMax":[1,1],
                                      "position":[-12,-12],"size":[24,24],"color":"bad"}]})"),
            UiLook::Game());
        manager->TabBadge = AddBadge(badge.Object("FactoriesTabBadge"));
    }
    if (NofiticationManager* badges = FirstInScene<NofiticationManager>(scene)) {
        // When the main menu shows, each factory's badge is worked out again, with the factory
        // list read at that moment.
        badges->OnMainMenuShow.push_back([manager] {
            for (Factory_BM* factory : Globals_BM::Factories) manager->RefreshFactoryNotifications(factory);
        });
        badges->OnNewGameStart.push_back([manager] { manager->HideFactoryNotifications(); });
    }
}

MoveToFactory_BM* DressFlyingIcon(engine::GameObject& icon) {
    auto* move = icon.AddComponent<MoveToFactory_BM>();
    move->SpriteRenderer = icon.GetComponent<engine::Image>();
    move->PixelsPerWorldUnit = 64;  // 0.62 world units: a 40 px icon
    move->Amplitude = 120;
    move->AmplitudeNoise = 2;
    // The curve is 0 at both ends and 1 halfway, so an offset scaled by it vanishes at departure
    // and landing and peaks midway.
    move->TrajectoryY = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    // Opacity starts at 0.4, is full from 0.15 to 0.85 of the curve and falls to 0.6 at the end,
    // which softens both the departure and the landing.
    move->AlphaInTime2 = engine::AnimationCurve({{0, 0.4f}, {0.15f, 1}, {0.85f, 1}, {1, 0.6f}});
    return move;
}
