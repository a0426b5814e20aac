/*
 * Drives the shop window and its tabs. Choosing a tab goes through ShopCategory_BM::ShowCategory,
 * which first lets Shop_BM switch buttons, title and pointer and hide the old content, then has
 * the tab fill and reveal its own. The list tabs share one scroll view that is reset and refilled
 * each time, while the gold tab has separate content that must be hidden whenever another tab
 * takes over. Badges come from markers in GameStats, which the first tab clears once it has listed
 * its content. The remaining methods handle opening and closing, the renewal countdown and advert
 * results.
 */
#include "Scripts_BM/Shop/Shop_BM.h"

#include <algorithm>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/ShopItemsRenewal.h"
#include "Scripts_BM/Shop/ShopOffer_AdReward.h"
#include "Scripts_BM/Shop/ShopOffersCreator.h"
#include "Scripts_BM/Shop/ShopPointerMove_BM.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void GlobalMessage(const std::string& key) {
    const Config_events* events = Globals::Config_events;
    if (events && events->GlobalMessageEvent)
        events->GlobalMessageEvent->Raise(LocalizationManager::Localize(key), nullptr);
}

// Members of GameStats holding the six newest-made-available markers, with their savers.
struct Marker {
    // A value above 0 means something new is waiting, and 0 means nothing is; listing code
    // compares the value with an item's Index.
    int GameStats::*value;
    void (GameStats::*save)(bool);
};
// Both the badge check and the clearing loop walk this table, so a marker without a row here would
// neither raise the badge nor be reset.
constexpr Marker kMarkers[] = {
    {&GameStats::NewBlueprintUnlockedForShop, &GameStats::SaveNewBlueprintUnlockedForShop},
    {&GameStats::NewWeaponUnlockedForShop, &GameStats::SaveNewWeaponUnlockedForShop},
    {&GameStats::NewHelmetUnlockedForShop, &GameStats::SaveNewHelmetUnlockedForShop},
    {&GameStats::NewShieldUnlockedForShop, &GameStats::SaveNewShieldUnlockedForShop},
    {&GameStats::NewArmorUnlockedForShop, &GameStats::SaveNewArmorUnlockedForShop},
    {&GameStats::NewArrowUnlockedForShop, &GameStats::SaveNewArrowUnlockedForShop},
};

// Starts a list afresh with products first and stored offers after them. The caller may append
// more, then has to call LayOut to bring the entries into view.
void ListProductsAndOffers(Shop_BM* shop, bool withDiscount) {
    ScrollViewController* list = shop->OffersScrollViewTwoRows;
    ShopOffersCreator* creator = shop->ShopOffersCreator;
    if (!list || !creator) return;
    list->Reset();
    creator->CreateOfferProducts(list);
    creator->CreateOfferShopItems(list, withDiscount, true);
}

// The list's slots are copies of one template, made as the list grows; each copy's buttons
// are bound to that copy once.
void BindSlotButtons(ScrollViewController* list) {
    // The check for an empty onClick keeps a slot from being bound again on later refreshes, which
    // would run its handler several times for one tap. The lambda copies the slot pointer, so each
    // button calls its own slot.
    for (ScrollViewSlot* slot : list->InventorySlots) {
        if (slot->Button1 && slot->Button1->onClick.empty())
            slot->Button1->onClick.push_back([slot] { slot->Button1Tapped(); });
        if (slot->Button2 && slot->Button2->onClick.empty())
            slot->Button2->onClick.push_back([slot] { slot->Button2Tapped(); });
    }
}

void LayOut(Shop_BM* shop) {
    if (shop->OffersScrollViewTwoRows) {
        // Slots are refreshed before binding because the refresh may create new ones, whose
        // buttons would otherwise do nothing.
        shop->OffersScrollViewTwoRows->RefreshSlots(true);
        BindSlotButtons(shop->OffersScrollViewTwoRows);
    }
    shop->SetScrollViewsVisibility(true);
}

}  // namespace

// ---- the tabs ----

std::string ShopCategory_BM::TitleText() const { return LocalizationManager::Localize("Shop_offer"); }

// Until this has run ShopScript is null, and showing the tab or refreshing its content has no
// effect on the shop.
void ShopCategory_BM::Initialize(Shop_BM* _shopScript) {
    ShopScript = _shopScript;
    if (Notification) Notification->Initialize();
}

void ShopCategory_BM::ShowCategory() {
    // The shop goes first because its ShowCategory hides all tab content; in the reverse order it
    // would hide what RefreshContent had just revealed.
    if (ShopScript) ShopScript->ShowCategory(this, -1);
    RefreshContent();
}

void ShopCategory_BM::RefreshNotification() {
    if (!Notification) return;
    const int grade = GetNotificationGrade();
    if (grade <= 0)
        Notification->Hide(false);
    else
        Notification->Show(Helpers_BM::ColorForNotifGrade(grade));
}

void ShopCategory_BM::SetButtonStatus(bool _state) {
    if (ContentButton) ContentButton->interactable = _state;
}

std::string ShopCategory_1_BM::TitleText() const { return LocalizationManager::Localize("Shop_offer_1"); }

// Lists products, then all stored offers, discounted or not, then equipment available in the shop.
void ShopCategory_1_BM::RefreshContent() {
    if (!ShopScript) return;
    ListProductsAndOffers(ShopScript, true);
    const Config_collections* collections = Globals::Config_collections;
    const GameStats* stats = Globals::GameStats;
    if (collections && stats && ShopScript->ShopOffersCreator && ShopScript->OffersScrollViewTwoRows) {
        // The marker values are copied here, before ClearMarkers sets them to 0, so the newest
        // piece of each kind can still be singled out in the list.
        const std::pair<const IndexedItemCollection*, int> kinds[] = {
            {collections->WeaponsCollectionPlayers, stats->NewWeaponUnlockedForShop},
            {collections->HelmetsCollectionPlayers, stats->NewHelmetUnlockedForShop},
            {collections->ArmorsCollectionPlayers, stats->NewArmorUnlockedForShop},
            {collections->ShieldsCollectionPlayers, stats->NewShieldUnlockedForShop},
            {collections->ArrowsCollectionPlayers, stats->NewArrowUnlockedForShop},
        };
        // The best classes first.
        for (int itemClass = 10; itemClass >= 1; --itemClass)
            for (const auto& [collection, marker] : kinds) {
                if (!collection) continue;
                for (IndexedItem* item : collection->Collection) {
                    auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item);
                    // Each pass takes a single class across all five kinds, so a class 10 arrow
                    // comes before a class 9 weapon. Equipment with a class outside 1 to 10 is not
                    // reached by any pass.
                    if (equipment && equipment->Class == itemClass)
                        ShopScript->ShopOffersCreator->CreateOfferEquipmentUnlockedForShop(
                            equipment, ShopScript->OffersScrollViewTwoRows, marker);
                }
            }
    }
    LayOut(ShopScript);
    // Clearing comes last because the listing above depends on the markers. The badges were
    // refreshed before this, so they follow at their next refresh.
    ClearMarkers();
}

// One positive marker is enough for grade 1; several do not raise it further.
int ShopCategory_1_BM::GetNotificationGrade() const {
    const GameStats* stats = Globals::GameStats;
    if (!stats) return 0;
    for (const Marker& marker : kMarkers)
        if (stats->*marker.value > 0) return 1;
    return 0;
}

void ShopCategory_1_BM::ClearMarkers() {
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    bool cleared = false;
    for (const Marker& marker : kMarkers)
        if (stats->*marker.value > 0) {
            // Only markers that were set are written, and a single SavePrefs follows for all of
            // them; when none was set, nothing is saved.
            stats->*marker.value = 0;
            (stats->*marker.save)(false);
            cleared = true;
        }
    if (cleared) LoadSaveTools::SavePrefs();
}

std::string ShopCategory_2_BM::TitleText() const { return LocalizationManager::Localize("Shop_offer_2"); }

void ShopCategory_2_BM::RefreshContent() {
    if (!ShopScript) return;
    // Passing false keeps discounted offers out of this tab, and no equipment is added.
    ListProductsAndOffers(ShopScript, false);
    LayOut(ShopScript);
}

std::string ShopCategory_3_BM::TitleText() const { return LocalizationManager::Localize("Shop_offer_3"); }

std::string ShopCategory_4_BM::TitleText() const { return LocalizationManager::Localize("Shop_offer_4"); }

// Empties the shared list but leaves it hidden, since LayOut is not called here, and activates the
// tab's own content instead.
void ShopCategory_4_BM::RefreshContent() {
    if (!ShopScript) return;
    if (ShopScript->OffersScrollViewTwoRows) {
        ShopScript->OffersScrollViewTwoRows->Reset();
        ShopScript->OffersScrollViewTwoRows->RefreshSlots(true);
    }
    if (SpecialScrollViewContent) SpecialScrollViewContent->gameObject().SetActive(true);
    // In a row from the left, each used offer 210 further on.
    float x = 110;
    // Three used offers land at x 110, 320 and 530. An unused one between them returns false and
    // leaves x unchanged, so the next takes its place.
    for (ShopOffer_AdReward* offer : AdRewardOffers)
        if (offer && offer->Refresh({x, 40})) x += 210;
    if (SpecialScrollViewContent) SpecialScrollViewContent->anchoredPosition = {0, 0};
}

// Moves the offers off screen and stops their effects before switching off the content that the
// tab shows them in.
void ShopCategory_4_BM::HideOffer() {
    for (ShopOffer_AdReward* offer : AdRewardOffers)
        if (offer) offer->SetVisibility(offer->offPosition, false, false, 0);
    if (SpecialScrollViewContent) SpecialScrollViewContent->gameObject().SetActive(false);
}

// ---- the shop ----

void Shop_BM::Initialize() {
    // Tabs are tied to the shop first, before anything below can ask them to hide or show content.
    for (ShopCategory_BM* category : ShopCategories)
        if (category) category->Initialize(this);
    if (CategoriesRoot) CategoriesRoot->anchoredPosition.x = 0;
    if (PointerRootScale) PointerRootScale->Init();
    if (UICanvas) UICanvas->SetEnabled(false);
    if (OffersScrollViewTwoRows) OffersScrollViewTwoRows->Initialize(ShopSlotTwoRows);
    SetScrollViewsVisibility(false);
    if (Notification) Notification->Initialize();
    if (ShopAction) ShopAction->Initialize(this);
    // The first tab is chosen in advance, so Show has something to open; with no tabs this is null
    // and Show hides the offer window instead.
    actualCategory = ShopCategories.empty() ? nullptr : ShopCategories.front();
    if (actualCategory) actualCategory->SetButtonStatus(false);
    if (OfferMenuWindow && OfferMenuWindow->IsShown()) OfferMenuWindow->Hide();
}

// The canvas state is the only record of whether the shop is open.
bool Shop_BM::IsOpen() const { return UICanvas && UICanvas->enabled(); }

void Shop_BM::Show(int, int) {
    if (UICanvas) UICanvas->SetEnabled(true);
    for (ShopCategory_BM* category : ShopCategories)
        if (category) category->RefreshNotification();
    if (actualCategory) {
        // The window is shown before the tab, so ShowCategory below finds it shown and leaves the
        // pointer alone; that is why ShowPointer is called separately here.
        if (OfferMenuWindow && !OfferMenuWindow->IsShown()) OfferMenuWindow->Show(0);
        // The window may have stayed shown under the closed shop; the pointer comes back with it.
        ShowPointer();
        actualCategory->ShowCategory();
    } else if (OfferMenuWindow && OfferMenuWindow->IsShown()) {
        OfferMenuWindow->Hide();
    }
}

// Makes the tab current and updates everything around its content, but does not fill it;
// ShopCategory_BM::ShowCategory does that next. Calling it with the tab already chosen is allowed
// and serves to list it again without moving the pointer. A null category closes the offer window.
void Shop_BM::ShowCategory(ShopCategory_BM* _category, int) {
    // This has to be worked out before actualCategory is overwritten, as it compares the old tab
    // with the new one.
    const bool tabChange = actualCategory && _category && actualCategory->Index != _category->Index;
    if (tabChange) actualCategory->SetButtonStatus(true);
    actualCategory = _category;
    SetScrollViewsVisibility(false);
    if (actualCategory) {
        // The chosen tab's button is off while it is current, and a change of tab turns the
        // previous one back on.
        actualCategory->SetButtonStatus(false);
        if (OfferMenuWindow) OfferMenuWindow->SetTitleText(actualCategory->TitleText());
        for (ShopCategory_BM* category : ShopCategories)
            if (category) category->RefreshNotification();
        // A window that was closed brings the pointer in directly under the tab; in one already
        // open the pointer slides, and only when the tab really changes.
        if (OfferMenuWindow && !OfferMenuWindow->IsShown()) {
            OfferMenuWindow->Show(0);
            ShowPointer();
        } else if (tabChange) {
            MovePointerUnder(actualCategory, false);
        }
    }
    if (!_category && OfferMenuWindow && OfferMenuWindow->IsShown()) HideOffer();
}

void Shop_BM::MovePointerUnder(const ShopCategory_BM* category, bool immediately) {
    if (!PointerRootMove || !category || !category->ContentButton) return;
    // The target is the tab button's own RectTransform; without one the pointer stays where it is.
    if (const auto* tab = category->ContentButton->gameObject().GetComponent<engine::RectTransform>())
        PointerRootMove->MoveTowards(*tab, immediately);
}

void Shop_BM::ShowPointer() {
    // A pointer already in view is left alone, so it does not jump or replay its entrance.
    if (PointerRootScale && PointerRootScale->showing) return;
    MovePointerUnder(actualCategory, true);
    if (PointerRootScale) PointerRootScale->Go(true, false, nullptr);
}

// Builds the current tab again, so that quantities and purchase handlers, which are fixed while
// listing, match the player's present holdings.
void Shop_BM::RelistActualCategory() {
    if (actualCategory) actualCategory->ShowCategory();
}

void Shop_BM::HideOffer() {
    if (OfferMenuWindow) OfferMenuWindow->Hide();
    if (PointerRootScale) PointerRootScale->Go(false, false, nullptr);
    SetScrollViewsVisibility(false);
}

// Only asks for the shop to be closed, through the event when one is set and otherwise directly
// through the game manager; nothing is switched off here.
void Shop_BM::Hide() {
    if (HideShopEvent)
        HideShopEvent->Raise();
    else if (GameManager_BM::instance)
        GameManager_BM::instance->HideShop();
}

void Shop_BM::HidingShopStart() {
    if (OfferMenuWindow && OfferMenuWindow->IsShown()) {
        // The window's canvas is switched off before Hide is called, so the window leaves the
        // screen without waiting for what Hide does.
        if (OfferMenuWindow->Canvas) OfferMenuWindow->Canvas->SetEnabled(false);
        OfferMenuWindow->Hide();
    }
    if (UICanvas) UICanvas->SetEnabled(false);
    if (CameraPositionEvent && Globals::Config_basic)
        CameraPositionEvent->Raise(Globals::Config_basic->DefaultCamPosition);
}

void Shop_BM::SetVisibility(bool _state) {
    if (UICanvas) UICanvas->SetEnabled(_state);
}

void Shop_BM::SetScrollViewsVisibility(bool _state) {
    if (ScrollViewRT_two_rows) ScrollViewRT_two_rows->gameObject().SetActive(_state);
    // Hiding also covers the gold tab's content, but showing does not bring it back; only that
    // tab's RefreshContent does.
    if (!_state)
        for (ShopCategory_BM* category : ShopCategories)
            if (auto* gold = dynamic_cast<ShopCategory_4_BM*>(category)) gold->HideOffer();
}

void Shop_BM::BeforeShowOffer() {
    // A countdown found idle is evaluated, so the first opening after a start renews at once
    // when the stored expiry has passed.
    if (ShopRenewalTimer) ShopRenewalTimer->StartCounter(ShopRenewalTimer->State() == TIMER_STATE::IDLE);
}

void Shop_BM::AfterShowOffer() {
    if (NewOfferAdHandler) NewOfferAdHandler->Show(0.1f);
}

void Shop_BM::AfterHideOffer() {
    if (ShopRenewalTimer) ShopRenewalTimer->HideCounter(false);
    // Lets the tabs react to the closing before the shop's own badge is worked out again.
    for (ShopCategory_BM* category : ShopCategories)
        if (category) category->ShopHidden();
    RefreshNotification();
}

// The shop's badge takes the highest grade among its tabs: grades of 0, 1 and 0 give 1. A grade of
// 3 or more ends the search early, and a total of 0 hides the badge.
void Shop_BM::RefreshNotification() {
    int grade = 0;
    for (ShopCategory_BM* category : ShopCategories) {
        if (!category) continue;
        grade = std::max(grade, category->GetNotificationGrade());
        if (grade >= 3) break;
    }
    if (!Notification) return;
    if (grade <= 0)
        Notification->Hide(false);
    else
        Notification->Show(Helpers_BM::ColorForNotifGrade(grade));
}

// The taken flag is reset and the offers replaced before the tab is shown again, so an open shop
// lists the new state. A closed shop is not touched, as Show lists the tab anyway.
void Shop_BM::RenewItemsInShop(int) {
    if (GameStats* stats = Globals::GameStats) {
        stats->AdRewardShown_01 = false;
        stats->SaveAdRewardShown_01(true);
    }
    if (ShopItemsRenewal) ShopItemsRenewal->RenewItemsInShop();
    if (actualCategory && IsOpen()) actualCategory->ShowCategory();
}

void Shop_BM::AdSuccessfullyShown() {
    // The countdown's expiry moves to now and is stored at once, so a renewal the player
    // paid for with an advert is not lost when the game closes before it has run.
    if (ShopRenewalTimer) {
        GameStats& stats = Globals::GameStatsOrCreate();
        // Timer indexes count from 1 and the stored records from 0, so Index 3 uses slot 2; an
        // Index of 0 or less falls back to slot 0.
        const std::size_t slot = static_cast<std::size_t>(std::max(ShopRenewalTimer->Index, 1)) - 1;
        (void)ShopRenewalTimer->State();  // makes the record when the progress holds none yet
        // The size and the record are checked only after State has run, since that call may have
        // just created the record.
        if (slot < stats.TimersPrefs.size() && stats.TimersPrefs[slot]) {
            stats.TimersPrefs[slot]->ExpirationTime = DateTime::Now();
            stats.SaveTimersPrefsEntry(ShopRenewalTimer->Index, true);
        }
    }
    GlobalMessage("Shop_offer_refreshed");
}

void Shop_BM::AdFailedToShow() { GlobalMessage("Ad_failed_shop_offer"); }

void Shop_BM::RewardForWatchingad(int _amount) {
    const Config_collections* collections = Globals::Config_collections;
    const Config_events* events = Globals::Config_events;
    if (!collections || !collections->CurrenciesCollection || collections->CurrenciesCollection->Collection.empty() ||
        !events || !events->ItemRewardEvent)
        return;
    // The reward is the first entry of the currency collection, so the order of that collection
    // decides what is paid. The item lives on the stack, and listeners must not keep the pointer
    // after Raise returns.
    ProcessedIndexedItem gold(collections->CurrenciesCollection->Collection.front(), _amount);
    events->ItemRewardEvent->Raise(&gold, 1, false);
}

// Spreads one layer's sprite over a row of renderers. An index out of range, a missing area or a
// layer without a sprite switches the renderers off instead.
void Shop_BM::RefreshEnvironmentLayer(int _index, const std::vector<engine::SpriteRenderer*>& _spriteRenderers) {
    const Area_BM* area = Globals_BM::ActualArea;
    const AreaLayer* layer = area && _index >= 0 && _index < static_cast<int>(area->AreaLayers.size())
                                 ? &area->AreaLayers[static_cast<std::size_t>(_index)]
                                 : nullptr;
    const engine::Sprite* sprite = layer ? layer->Sprite : nullptr;
    const float n = static_cast<float>(_spriteRenderers.size());
    for (std::size_t i = 0; i < _spriteRenderers.size(); ++i) {
        engine::SpriteRenderer* renderer = _spriteRenderers[i];
        if (!renderer) continue;
        if (!sprite) {
            renderer->SetEnabled(false);
            continue;
        }
        renderer->SetEnabled(true);
        renderer->sprite = sprite;
        const float w = sprite->size.x;  // twice its half-extent
        // Neighbours lie exactly one sprite width apart: three renderers and a width of 10 give x
        // of -15, -5 and 5. A null renderer leaves its place empty without shifting the others.
        // The layer cannot be null here, because the sprite came from it.
        renderer->transform().SetLocalPosition({w * (static_cast<float>(i) - n / 2), layer->OffsetY, 0});
    }
}
