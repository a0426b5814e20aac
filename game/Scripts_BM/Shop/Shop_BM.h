#pragma once
// The shop screen: a row of category tabs, the offer window holding the offer list, the
// renewal countdown (a persistent timer), the advert button that renews the offers at once,
// and the shop's badge. Opens on the tab that was current when it last closed.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine
class AdShowHandler;
class GameEvent;
class IndexedItem;
class MenuWindow;
class Notification;
class ScrollViewController;
class ScrollViewSlot;
class ShopAction;
class ShopItemsRenewal;
class ShopOffersCreator;
class Timer;
class Vector3Event;
class Shop_BM;
class ShopPointerMove_BM;
class MenuFadeScale;
class ShopOffer_AdReward;

// One tab of the shop. The kinds decide what the offer list shows.
class ShopCategory_BM : public engine::Component {
public:
    int Index = 1;
    engine::Button* ContentButton = nullptr;
    ::Notification* Notification = nullptr;
    Shop_BM* ShopScript = nullptr;

    virtual std::string TitleText() const;
    virtual void Initialize(Shop_BM* _shopScript);
    virtual void ShopHidden() {}
    virtual void RefreshContent() {}
    // Makes this tab current, then relists it.
    virtual void ShowCategory();
    virtual int GetNotificationGrade() const { return 0; }
    void RefreshNotification();
    void SetButtonStatus(bool _state);
};

// Everything: products to sell, every stored offer, equipment made available in the shop.
class ShopCategory_1_BM : public ShopCategory_BM {
public:
    std::string TitleText() const override;
    void ShopHidden() override { ClearMarkers(); }
    void RefreshContent() override;
    int GetNotificationGrade() const override;
    // The newest-made-available markers, cleared once the player has seen the list.
    static void ClearMarkers();
};

// Products to sell and the offers at their regular price.
class ShopCategory_2_BM : public ShopCategory_BM {
public:
    std::string TitleText() const override;
    void RefreshContent() override;
};

// A tab that is shown but lists nothing: tapping it changes nothing.
class ShopCategory_3_BM : public ShopCategory_BM {
public:
    std::string TitleText() const override;
    void ShowCategory() override {}
};

// Gold paid for by watching an advert: its advert offers laid out in a row.
class ShopCategory_4_BM : public ShopCategory_BM {
public:
    std::vector<ShopOffer_AdReward*> AdRewardOffers;
    engine::RectTransform* SpecialScrollViewContent = nullptr;  // holds the offers
    std::string TitleText() const override;
    void ShopHidden() override {}
    void RefreshContent() override;
    int GetNotificationGrade() const override { return 0; }
    void AddItemToList(IndexedItem* /*_item*/) {}
    // The offers leave the screen with the list areas.
    void HideOffer();
};

class Shop_BM : public engine::Component {
public:
    static inline Shop_BM* instance = nullptr;

    engine::RectTransform* CategoriesRoot = nullptr;
    // Laid out with the window and kept, but nothing reads them.
    engine::Vec2 OfferListPos{0, -160};
    engine::RectTransform* BGRRoot = nullptr;
    engine::RectTransform* OfferBrgRT = nullptr;
    engine::Canvas* UICanvas = nullptr;
    MenuWindow* OfferMenuWindow = nullptr;
    ::ShopAction* ShopAction = nullptr;
    ::Notification* Notification = nullptr;
    ::ShopItemsRenewal* ShopItemsRenewal = nullptr;
    ::ShopOffersCreator* ShopOffersCreator = nullptr;
    AdShowHandler* NewOfferAdHandler = nullptr;
    engine::RectTransform* ScrollViewRT_two_rows = nullptr;
    Timer* ShopRenewalTimer = nullptr;
    std::vector<ShopCategory_BM*> ShopCategories;
    ScrollViewController* OffersScrollViewTwoRows = nullptr;
    ScrollViewSlot* ShopSlotTwoRows = nullptr;
    Vector3Event* CameraPositionEvent = nullptr;
    GameEvent* HideShopEvent = nullptr;
    ShopPointerMove_BM* PointerRootMove = nullptr;  // slides the pointer under the current tab
    MenuFadeScale* PointerRootScale = nullptr;       // fades and scales the pointer in and out

    ShopCategory_BM* actualCategory = nullptr;
    ShopCategory_BM* ActualCategory() const { return actualCategory; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // The game manager's shop-showing handler; the shop opens on its last tab whatever is asked.
    void Show(int _category, int _itemIndex);
    void ShowCategory(ShopCategory_BM* _category, int _itemWithinCategory);
    // Lists the current tab again (after a deal, after a renewal).
    void RelistActualCategory();
    void HideOffer();
    void Hide();
    void HidingShopStart();
    void SetVisibility(bool _state);
    void SetScrollViewsVisibility(bool _state);

    void BeforeShowOffer();
    void AfterShowOffer();
    void AfterHideOffer();
    void RefreshNotification();
    // The renewal countdown's listener; the number of spans passed does not matter.
    void RenewItemsInShop(int _cyclesFinished);
    void AdSuccessfullyShown();
    void AdFailedToShow();
    // The advert-reward channel's listener: that much gold.
    void RewardForWatchingad(int _amount);
    // Nothing calls these: the shop has no scenery of its own to follow the area.
    void RefreshActualCategory() {}
    void RefreshEnvironment() {}
    // Lays out one background layer `_index` of the current area across `_spriteRenderers`,
    // side by side around the middle at the layer's height; with no picture they are off.
    static void RefreshEnvironmentLayer(int _index, const std::vector<engine::SpriteRenderer*>& _spriteRenderers);

    bool IsOpen() const;

private:
    void MovePointerUnder(const ShopCategory_BM* category, bool immediately);
    // Puts the pointer under the current tab at once and fades it in, unless it shows already.
    void ShowPointer();
};
