/*
 * Assembles the shop from freshly created scene objects: its window, a buy/sell dialog on a canvas
 * of its own, the category tabs, the offer list, the countdown and the advert buttons. At run time
 * control arrives through event channels: the game manager's channels show and hide the shop,
 * while channels made here carry the shop's requests to the game manager and the camera. The
 * handlers hold plain pointers to the components, so these must live as long as the events that
 * call them. The shop's own initialization isn't run during the build but queued, so it finds the
 * wiring complete.
 */
#include "scenes/ShopScene.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Environment/CameraController_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/ShopItemsRenewal.h"
#include "Scripts_BM/Shop/ShopOffer_AdReward.h"
#include "Scripts_BM/Shop/ShopOffersCreator.h"
#include "Scripts_BM/Shop/ShopPointerMove_BM.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "scenes/InScene.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// The shop's renewal countdown keeps the second timer record; the offers renew every four hours.
constexpr int kShopTimerIndex = 2;  // 1 is the healing potions' renewal
// 4 * 60 * 60 gives 14400, in the seconds that TimeSpanSeconds takes.
constexpr int kShopRenewalSeconds = 4 * 60 * 60;

// Turns the element `name` into a button for a rewarded advert and returns its handler, to which
// the caller adds the success and failure listeners. The result is null when the screen has no
// such element, so both callers test it first. `desc` may be null for a button without a
// description.
AdShowHandler* AddAdButton(const UiScreen& screen, const char* name, const char* icon, const char* desc,
                           const char* analyticsKey) {
    engine::GameObject* object = screen.Object(name);
    if (!object) return nullptr;
    auto* handler = object->AddComponent<AdShowHandler>();
    handler->rt = object->GetComponent<engine::RectTransform>();
    handler->AdType = AD_TYPE::REWARDED;
    handler->AnalyticsKey = analyticsKey;
    handler->AdButton = object->GetComponent<engine::Button>();
    handler->IconImage = screen.Get<engine::Image>(icon);
    handler->DescText = desc ? screen.Get<engine::Text>(desc) : nullptr;
    // Hidden once its parts are bound; no step of the build shows it again.
    handler->Hide();
    return handler;
}

// Builds the dialog as a root object with its own canvas, so it can open and close while the
// shop's window stays up beneath it. Its order of 95 against the shop's 90 keeps it in front.
ShopAction* BuildShopAction(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("ShopAction");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 95;  // over the shop
    auto* window = root->AddComponent<MenuWindow>();
    auto* action = root->AddComponent<ShopAction>();
    window->Canvas = canvas;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "shop_action");
    // Has to run before the two title fields are cleared: Dress fills them from the elements
    // "Title" and "TitleBgr" and would undo the clearing.
    SlidingWindow::Dress(screen, *root, *window);
    // The title plate carries the dialog's question, not a window title of its own.
    window->TitleText = nullptr;
    window->TitleBgr = nullptr;
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    window->CloseOnBackKey = true;
    // The null tests here and below let a screen layout leave out a button without stopping the
    // build.
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    // The action listens to the window's own events and not to the close button, so it doesn't
    // depend on what asked the window to hide.
    window->RunAfterShow.AddListener([action] { action->AfterShow(); });
    window->RunBeforeHide.AddListener([action] { action->BeforeHide(); });
    window->RunAfterHide.AddListener([action] { action->AfterHide(); });
    // Off from the start, so the dialog isn't drawn over the shop before it is opened.
    canvas->SetEnabled(false);

    // Dress has set window->rt to the rectangle of "Panel", so this copy must come after that
    // call. Window and action then work on the same panel.
    action->windowRT = window->rt;
    action->WindowSizeSmaller = 400;  // the panel without its quantity row
    action->MenuWindow = window;
    action->ItemImage = screen.Get<engine::Image>("ItemImage");
    action->TitleText = screen.Get<engine::Text>("Title");
    action->DiscountBgrImage = screen.Get<engine::Image>("DiscountBgr");
    action->DiscountText = screen.Get<engine::Text>("DiscountText");
    action->ItemDetailText = screen.Get<engine::Text>("ItemDetail");
    action->ItemNameText = screen.Get<engine::Text>("ItemName");
    action->QuantityLabelText = screen.Get<engine::Text>("QuantityLabel");
    action->QuantityBgrImage = screen.Get<engine::Image>("QuantityBgr");
    action->QuantityText = screen.Get<engine::Text>("QuantityText");
    action->UnitPriceText = screen.Get<engine::Text>("UnitPrice");
    action->TotalPriceText = screen.Get<engine::Text>("TotalPrice");
    action->UnitPriceCurrencyIcon = screen.Get<engine::Image>("UnitPriceIcon");
    action->TotalPriceCurrencyIcon = screen.Get<engine::Image>("TotalPriceIcon");
    action->BuyButton = screen.Get<engine::Button>("BuyButton");
    action->SellButton = screen.Get<engine::Button>("SellButton");
    action->PlusButton = screen.Get<engine::Button>("PlusButton");
    action->MinusButton = screen.Get<engine::Button>("MinusButton");
    if (auto* text = screen.Get<engine::Text>("PlusCaption")) text->text = "+";
    if (auto* text = screen.Get<engine::Text>("MinusCaption")) text->text = "-";
    if (action->BuyButton) action->BuyButton->onClick.push_back([action] { action->BuyButtonTapped(); });
    if (action->SellButton) action->SellButton->onClick.push_back([action] { action->SellButtonTapped(); });
    // Plus and minus share one method and differ only in the sign, so any limit on the quantity
    // has to be kept inside AdjustQuantity.
    if (action->PlusButton) action->PlusButton->onClick.push_back([action] { action->AdjustQuantity(1); });
    if (action->MinusButton) action->MinusButton->onClick.push_back([action] { action->AdjustQuantity(-1); });
    return action;
}

}  // namespace

// Builds and wires the whole shop and returns it. The event manager and both initializers are used
// without a null test, so they must exist before the call. The menu tabs and the badge manager are
// looked up in the scene and must be built earlier too: one that isn't found just has its wiring
// left out.
Shop_BM* BuildShop(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameInitializer* initializer,
                   GameInitializer_BM* initializerBM) {
    engine::GameObject* root = scene.CreateObject("Shop");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 90;
    auto* window = root->AddComponent<MenuWindow>();
    auto* shop = root->AddComponent<Shop_BM>();
    window->Canvas = canvas;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "shop");
    SlidingWindow::Dress(screen, *root, *window);
    window->SetTitleText("");
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    window->CloseOnBackKey = true;
    // The button calls the shop's Hide, not the window's, so closing starts in the shop. Leaving
    // the shop's menu tab takes the same path further down.
    if (window->CloseButton) window->CloseButton->onClick.push_back([shop] { shop->Hide(); });
    window->RunBeforeShow.AddListener([shop] { shop->BeforeShowOffer(); });
    window->RunAfterShow.AddListener([shop] { shop->AfterShowOffer(); });
    // A language change lists the current category again, so that its texts are made in the new
    // language. With the window hidden there is no list on view and nothing is done.
    root->AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [shop] {
        if (shop->OfferMenuWindow && shop->OfferMenuWindow->IsShown()) shop->RelistActualCategory();
    };
    window->RunAfterHide.AddListener([shop] { shop->AfterHideOffer(); });

    shop->UICanvas = canvas;
    shop->OfferMenuWindow = window;
    shop->CategoriesRoot = screen.Get<engine::RectTransform>("Categories");
    shop->BGRRoot = screen.Get<engine::RectTransform>("Panel");
    shop->OfferBrgRT = screen.Get<engine::RectTransform>("OfferArea");
    if (engine::GameObject* pointer = screen.Object("TabPointer")) {
        shop->PointerRootMove = pointer->AddComponent<ShopPointerMove_BM>();
        shop->PointerRootMove->Pointer = pointer->GetComponent<engine::RectTransform>();
        // The mover starts disabled, so it does no work per frame until it is switched on.
        shop->PointerRootMove->SetEnabled(false);
        shop->PointerRootScale = pointer->AddComponent<MenuFadeScale>();
        // Mover and scaler act on one rectangle. The scaler takes it from the mover, whose Pointer
        // must therefore be set first.
        shop->PointerRootScale->rt = shop->PointerRootMove->Pointer;
        // The colour is read from the laid-out image, so the fade works with the layout's colour
        // and not with a default.
        if (auto* image = pointer->GetComponent<engine::Image>()) {
            shop->PointerRootScale->fadedImages = {image};
            shop->PointerRootScale->col = image->color;
        }
        // Both curves are the same straight line from (0, 0) to (1, 1), so width and height change
        // in step and the pointer keeps its shape: a quarter of the way along, both give 0.25.
        shop->PointerRootScale->scaleCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
        shop->PointerRootScale->scaleCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
        shop->PointerRootScale->duration = 0.15f;
    }
    shop->ShopItemsRenewal = root->AddComponent<ShopItemsRenewal>();
    shop->ShopOffersCreator = root->AddComponent<ShopOffersCreator>();
    shop->ShopAction = BuildShopAction(scene);
    // The offers creator gets the very dialog that the shop holds, so the dialog is built first.
    shop->ShopOffersCreator->ShopActionScript = shop->ShopAction;

    // The tabs, in the row's order.
    auto* tab1 = root->AddComponent<ShopCategory_1_BM>();
    auto* tab2 = root->AddComponent<ShopCategory_2_BM>();
    auto* tab3 = root->AddComponent<ShopCategory_3_BM>();
    auto* tab4 = root->AddComponent<ShopCategory_4_BM>();
    // The order here gives each tab its number and its button: entry 0 gets Index 1 and the
    // element "Tab1", entry 3 gets Index 4 and "Tab4". Index counts from 1 but ShopCategories
    // counts from 0, which matters when going from one to the other.
    ShopCategory_BM* tabs[] = {tab1, tab2, tab3, tab4};
    for (int i = 0; i < 4; ++i) {
        tabs[i]->Index = i + 1;
        tabs[i]->ContentButton = screen.Get<engine::Button>("Tab" + std::to_string(i + 1));
        // The pointer is copied into the handler. Capturing the array or `i` by reference would
        // leave a later tap reading locals that ended with this function.
        if (tabs[i]->ContentButton) tabs[i]->ContentButton->onClick.push_back([tab = tabs[i]] { tab->ShowCategory(); });
        shop->ShopCategories.push_back(tabs[i]);
    }

    // The offer list: rows of six under the tabs, scrolling down when more rows are listed.
    if (engine::GameObject* list = screen.Object("OfferList")) {
        auto* area = screen.Object("OfferArea");
        auto* content = list->GetComponent<engine::RectTransform>();
        // The area is the fixed frame and the list is the content that moves inside it. Without an
        // area the controller is still set up, but nothing scrolls.
        if (area) area->AddComponent<engine::ScrollRect>()->content = content;
        shop->ScrollViewRT_two_rows = area ? area->GetComponent<engine::RectTransform>() : nullptr;
        auto* controller = list->AddComponent<ScrollViewController>();
        // With six to a row, 14 offers take three rows of 6, 6 and 2.
        controller->Collumns = 6;
        controller->ContentRT = content;
        controller->SlotsRoot = &list->transform();
        shop->OffersScrollViewTwoRows = controller;
    }
    // The slot component knows its parts only by type and number, so this pairing decides what
    // they mean in the shop: Text1 is the name, Text2 the quantity and Text3 the discount, while
    // Button1 buys and Button2 sells. Code that fills the slot depends on the same numbers.
    if (engine::GameObject* slotObject = screen.Object("OfferSlot")) {
        auto* slot = slotObject->AddComponent<ScrollViewSlot>();
        slot->SlotRT = slotObject->GetComponent<engine::RectTransform>();
        slot->BgrImage = slotObject->GetComponent<engine::Image>();
        slot->MainImage = screen.Get<engine::Image>("OfferIcon");
        slot->MainImage2 = screen.Get<engine::Image>("OfferQuantityBgr");
        slot->Image3 = screen.Get<engine::Image>("OfferDiscountBadge");
        slot->Text1 = screen.Get<engine::Text>("OfferName");
        slot->Text2 = screen.Get<engine::Text>("OfferQuantity");
        slot->Text3 = screen.Get<engine::Text>("OfferDiscount");
        slot->Button1 = screen.Get<engine::Button>("OfferBuyButton");
        slot->Button2 = screen.Get<engine::Button>("OfferSellButton");
        slot->ShowToolTip = false;
        shop->ShopSlotTwoRows = slot;
    }

    // The renewal countdown and its advert.
    {
        auto* timer = root->AddComponent<Timer>();
        // The index names the record this countdown keeps, so no other timer may use the same one.
        timer->Index = kShopTimerIndex;
        timer->TimeSpanSeconds = kShopRenewalSeconds;
        timer->Looping = true;
        // Counted only while the offers are shown: the shop starts it when its window opens.
        timer->Active = false;
        timer->SetEnabled(false);
        timer->TimerText = screen.Get<engine::Text>("RenewalTime");
        timer->TimerTextCaption = screen.Get<engine::Text>("RenewalCaption");
        // The finish event carries a count of cycles, which is passed on unchanged, so it is up to
        // the shop what several at once mean.
        timer->OnTimerFinished.AddListener([shop](int cycles) { shop->RenewItemsInShop(cycles); });
        shop->ShopRenewalTimer = timer;
        initializerBM->Timers.push_back(timer);
    }
    // The shop gets the handler only if the element exists; otherwise NewOfferAdHandler is left as
    // it was.
    if (AdShowHandler* renew = AddAdButton(screen, "RenewAdButton", "RenewAdIcon", "RenewAdDesc", "ShopOffer")) {
        renew->AdSuccessEvent.AddListener([shop] { shop->AdSuccessfullyShown(); });
        renew->AdFailEvent.AddListener([shop] { shop->AdFailedToShow(); });
        shop->NewOfferAdHandler = renew;
    }
    // The free-gold tab's advert offers: the first gives gold; the second slot has no reward
    // of its own (index 0) and stays parked off the screen.
    tab4->SpecialScrollViewContent = screen.Get<engine::RectTransform>("AdOffers");
    // Each offer finds its parts by names made from its number: the first uses "AdOffer1",
    // "AdOffer1Name", "AdOffer1Button" and so on. An offer without its element is skipped, so the
    // tab's list can hold fewer than two.
    for (int i = 1; i <= 2; ++i) {
        const std::string name = "AdOffer" + std::to_string(i);
        engine::GameObject* object = screen.Object(name);
        if (!object) continue;
        auto* offer = object->AddComponent<ShopOffer_AdReward>();
        offer->rt = object->GetComponent<engine::RectTransform>();
        offer->AdRewardIndex = i == 1 ? 1 : 0;
        offer->NameText = screen.Get<engine::Text>(name + "Name");
        offer->QuantityText = screen.Get<engine::Text>(name + "Quantity");
        offer->ShownImage = screen.Get<engine::Image>(name + "Taken");
        // The picture is for show only: with raycastTarget off, a tap on it goes through to what
        // lies beneath. The icon below is treated likewise.
        if (offer->ShownImage) offer->ShownImage->raycastTarget = false;
        if (auto* icon = screen.Get<engine::Image>(name + "Icon")) {
            const Config_collections* collections = assets.collections;
            // Gold is taken to be the first entry of the currencies collection, so reordering that
            // collection changes this icon. Each step is tested for null and the list for being
            // empty, as front() on an empty container is undefined. Without a gold entry the icon
            // has no sprite.
            const IndexedItem* gold = collections && collections->CurrenciesCollection &&
                                              !collections->CurrenciesCollection->Collection.empty()
                                          ? collections->CurrenciesCollection->Collection.front()
                                          : nullptr;
            icon->sprite = gold ? gold->Icon : nullptr;
            icon->raycastTarget = false;
        }
        // The joined names are temporaries that end with this statement, so AddAdButton may use
        // them for look-ups but must not keep them. The key it does store is a literal.
        offer->AdShowHandler = AddAdButton(screen, (name + "Button").c_str(), (name + "ButtonIcon").c_str(), nullptr, "ShopGold");
        if (offer->AdShowHandler) {
            offer->AdShowHandler->AdSuccessEvent.AddListener([offer] { offer->AdSuccessfullyShown(); });
            offer->AdShowHandler->AdFailEvent.AddListener([offer] { offer->AdFailedToShow(); });
        }
        tab4->AdRewardOffers.push_back(offer);
    }
    // An advert watched for a reward pays the gold.
    if (assets.events && assets.events->AdRewardEvent)
        EventManager::EntryFor(eventManager->IntEventsEntries, assets.events->AdRewardEvent)
            .AddListener()
            .AddListener([shop](int amount) { shop->RewardForWatchingad(amount); });

    // Closing asks the game manager, which hides the shop; the camera goes back to its place.
    {
        auto& registry = engine::AssetRegistry::Instance();
        // Closing takes two channels: this one asks the game manager to hide the shop, and the
        // shop's own part of the hiding runs from hideShopStart, wired further down.
        shop->HideShopEvent = registry.Create<GameEvent>("HideShopEvent");
        EventManager::EntryFor(eventManager->GameEventsEntries, shop->HideShopEvent).AddListener().AddListener([] {
            if (GameManager_BM::instance) GameManager_BM::instance->HideShop();
        });
        shop->CameraPositionEvent = registry.Create<Vector3Event>("CameraPositionEvent");
        EventManager::EntryFor(eventManager->Vector3EventsEntries, shop->CameraPositionEvent)
            .AddListener()
            .AddListener([](engine::Vec3 position) {
                // The camera is looked up when the event fires, as is the game manager above, so
                // neither has to exist while the shop is built. Without one, the handler does
                // nothing.
                if (CameraController_BM::instance) CameraController_BM::instance->SetPosition(position);
            });
    }

    // The shop tab's badge, refreshed with the menu's badges.
    if (engine::GameObject* tab = scene.Find("Tab5")) {
        // The badge is a one-element screen of its own under the menu's tab, not part of the
        // shop's screen. Both anchors at (1, 1) tie it to the tab's top right corner, and -12 on
        // each axis moves it inward by half its size of 24, so with a centred pivot it just
        // touches both edges.
        const UiScreen badge = UiScreen::Build(
            scene, &tab->transform(),
            nlohmann::json::parse(R"({"elements":[{"name":"ShopTabBadge","anchorMin":[1,1],"anchorMax":[1,1],
                                      "position":[-12,-12],"size":[24,24],"color":"bad"}]})"),
            UiLook::Game());
        if (engine::GameObject* object = badge.Object("ShopTabBadge")) {
            shop->Notification = object->AddComponent<Notification>();
            shop->Notification->NotifImage = object->GetComponent<engine::Image>();
            shop->Notification->Hide(true);
        }
    }
    // The menu badges keep the shop tab's: when the menu shows and once the shop has hidden.
    if (NofiticationManager* badges = FirstInScene<NofiticationManager>(scene)) {
        badges->Shop = shop;
        if (assets.hideShopFinished)
            EventManager::EntryFor(eventManager->GameEventsEntries, assets.hideShopFinished)
                .AddListener()
                .AddListener([badges] { badges->RefreshShopNotifications(); });
    }

    // The game manager's shop channels.
    EventManager::EntryFor(eventManager->Int2xEventsEntries, assets.showingShopStart)
        .AddListener()
        .AddListener([shop](int category, int item) { shop->Show(category, item); });
    // This channel gets two listeners in this function: this one does the shop's part of the
    // hiding, and a later one moves the menu.
    EventManager::EntryFor(eventManager->GameEventsEntries, assets.hideShopStart)
        .AddListener()
        .AddListener([shop] { shop->HidingShopStart(); });

    // The shop tab opens the shop at its first category and leaving the tab hides it; the shop's
    // own close button takes the menu back to the camp, so the tab can be tapped again.
    if (engine::GameObject* tabObject = scene.Find("Tab5"))
        if (auto* shopTab = tabObject->GetComponent<MenuMainButton_5>()) {
            // True only while the tab's Closed handler is hiding the shop, which lets the listener
            // below tell that case from the shop's own close button. It is shared because both
            // handlers outlive this function and must see the same value.
            auto leavingByTab = std::make_shared<bool>(false);
            shopTab->Opened = [] {
                if (GameManager_BM::instance) GameManager_BM::instance->ShowShop(4, -1);
            };
            shopTab->Closed = [shop, leavingByTab] {
                // The tab can also be left after the shop has closed by its own button, and then
                // there is nothing to hide.
                if (!shop->IsOpen()) return;
                *leavingByTab = true;
                // The flag covers only what happens inside this call, so hideShopStart must be
                // raised before Hide returns for the listener to see it set.
                shop->Hide();
                *leavingByTab = false;
            };
            engine::GameObject* homeObject = scene.Find("Tab3");
            // Without a "Tab3" this stays null and the listener below returns at once.
            auto* home = homeObject ? homeObject->GetComponent<MenuMainButton_3>() : nullptr;
            EventManager::EntryFor(eventManager->GameEventsEntries, assets.hideShopStart)
                .AddListener()
                .AddListener([shopTab, home, leavingByTab] {
                    // Goes on only if the shop closed while its tab is still the selected one.
                    // When the player leaves by choosing another tab, tapping home here would
                    // override that choice.
                    if (*leavingByTab || !home || MenuMainButton::selectedButton != shopTab) return;
                    // In any other game state the menu is left as it is.
                    if (Globals::ActualGameState == GAME_STATE::MAIN_MENU) home->ButtonTapped();
                });
        }

    // Queued, not called, so it runs when the initializer works through its list. The reward
    // generator goes first, to be ready for whatever the shop's Initialize draws from it.
    initializer->Initializers.push_back([shop] {
        RewardGenerator::Initialize();
        shop->Initialize();
    });
    return shop;
}
