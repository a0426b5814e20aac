// The autopilot in the shop: with gold to spend it opens the shop, buys a better piece of
// equipment for a hero of the party, else a potion, through the offer's button and the
// dialog's Buy, and closes the shop again. It never sells.

#include "tools/Autopilot.h"

#include <algorithm>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"

namespace {

constexpr long long kSettleFrames = 60;  // a window's slide

bool Tappable(const engine::Button* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

bool InParty(const Character_BM* hero, const CharactersRuntimeSet_BM* party) {
    if (!hero || !party) return false;
    return std::find(party->Collection.begin(), party->Collection.end(), hero) != party->Collection.end();
}

// What a simple player picks: equipment for a hero in the party before a potion; nothing
// else (resources and plastics are for the factories).
ScrollViewSlot* PickOffer(const Shop_BM& shop, const CharactersRuntimeSet_BM* party) {
    ScrollViewSlot* potion = nullptr;
    for (ScrollViewSlot* slot : shop.OffersScrollViewTwoRows->InventorySlots) {
        if (!slot->IsActive() || !slot->gameObject().activeInHierarchy() || !Tappable(slot->Button1)) continue;
        const ProcessedIndexedItem* listed = slot->ProcessedItemInSlot();
        const IndexedItem* item = listed ? listed->IndexedItem : nullptr;
        if (const auto* equipment = dynamic_cast<const EquipmentDefinition_BM*>(item)) {
            if (InParty(equipment->BelongsToHero(), party)) return slot;
        } else if (dynamic_cast<const PotionValuable_BM*>(item) && !potion) {
            potion = slot;
        }
    }
    return potion;
}

}  // namespace

bool Autopilot::UseShop() {
    Shop_BM* shop = Shop_BM::instance;
    const GameStats* stats = Globals::GameStats;
    ShopVisit& v = shopVisit_;
    const long long now = game_.engine().frameCount();
    if (!shop || !stats || !shop->ShopAction || !shop->OffersScrollViewTwoRows || !GameManager_BM::instance)
        return false;

    if (v.step == 0) {
        const bool inMenu = menuShown_ && Globals::ActualGameState == GAME_STATE::MAIN_MENU;
        const bool hasGold = !stats->Currencies.empty() && stats->Currencies[0] > 0;
        if (!inMenu || stats->ShopLevel <= 0 || !hasGold || v.doneForMenu == menuShownFrame_) return false;
        // The shop tab, as a player opens it.
        engine::Button* tab = MenuTabButton(game_, "Tab5");
        if (!Tappable(tab) || !game_.Tap(*tab)) return false;
        v = {1, now, v.doneForMenu, 0};
        return true;
    }
    if (now - v.frame < kSettleFrames) return true;
    ShopAction* dialog = shop->ShopAction;
    if (v.step == 1) {
        ScrollViewSlot* offer = PickOffer(*shop, game_.assets().activePlayers);
        if (offer && game_.Tap(*offer->Button1)) {
            v.step = 2;
        } else {
            v.step = 3;
        }
        v.frame = now;
        return true;
    }
    if (v.step == 2) {
        if (dialog->MenuWindow && dialog->MenuWindow->IsShown() && Tappable(dialog->BuyButton))
            game_.Tap(*dialog->BuyButton);
        else if (dialog->MenuWindow && dialog->MenuWindow->IsShown() && dialog->MenuWindow->CloseButton)
            game_.Tap(*dialog->MenuWindow->CloseButton);  // it cannot pay after all
        v = {3, now, v.doneForMenu, 0};
        return true;
    }
    // Closing: once the dialog has gone, the shop's own close button.
    if (dialog->MenuWindow && dialog->MenuWindow->IsShown()) return true;
    // A close button that never takes the shop away is left after a few taps.
    if (shop->IsOpen() && ++v.closeTaps <= 5) {
        if (shop->OfferMenuWindow && shop->OfferMenuWindow->CloseButton) game_.Tap(*shop->OfferMenuWindow->CloseButton);
        v.frame = now;
        return true;
    }
    v = {0, now, menuShownFrame_, 0};
    return false;
}
