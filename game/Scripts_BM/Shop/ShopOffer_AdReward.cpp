/*
 * Runs one advert-paid gold offer from layout to payout. Refresh either parks an unused offer off
 * screen or lays it out in one of two looks, open or taken, depending on the AdRewardShown_01 flag
 * in GameStats. A finished advert pays through AdRewardEvent, sets and saves that flag, then calls
 * Refresh again so the offer redraws itself as taken.
 */
#include "Scripts_BM/Shop/ShopOffer_AdReward.h"

#include <string>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

int ShopOffer_AdReward::RewardedValue() const { return GlobalParameters::GoldRewardedForAd_01; }

bool ShopOffer_AdReward::Refresh(engine::Vec2 pos) {
    // The false result lets the caller skip this offer without leaving a gap in the row.
    if (AdRewardIndex == 0) {
        SetVisibility(offPosition, false, false, 0);
        return false;
    }
    if (NameText) NameText->text = LocalizationManager::Localize("Gold_coins");
    if (QuantityText) QuantityText->text = std::to_string(RewardedValue());
    const GameStats* stats = Globals::GameStats;
    if (stats && stats->AdRewardShown_01) {
        // SetVisibility comes first because it shows the advert button; switching off its
        // interaction afterwards is the last word on the button's state.
        SetVisibility(pos, true, true, 0);
        // Taken: it stays in sight, marked, whether or not an advert could be shown.
        if (AdShowHandler) AdShowHandler->SetInteractable(false, false);
        if (ShownImage) ShownImage->gameObject().SetActive(true);
    } else {
        SetVisibility(pos, true, true, 0.2f);
        if (ShownImage) ShownImage->gameObject().SetActive(false);
    }
    return true;
}

// _state governs the advert button and both texts, while _buttonState governs only the effect.
// _delay matters only when the button is being shown.
void ShopOffer_AdReward::SetVisibility(engine::Vec2 pos, bool _state, bool _buttonState, float _delay) {
    if (AdShowHandler) {
        if (_state)
            AdShowHandler->Show(_delay);
        else
            AdShowHandler->Hide();
    }
    for (engine::Text* text : {NameText, QuantityText})
        if (text) text->SetEnabled(_state);
    if (rt) rt->anchoredPosition = pos;
    if (EfectPS) {
        if (_buttonState)
            EfectPS->Play();
        else
            EfectPS->Stop();
    }
}

// The flag must be set before Refresh reads it, or the offer would be laid out as open again.
// Passing the current position back keeps the offer at its place in the row.
void ShopOffer_AdReward::AdSuccessfullyShown() {
    const Config_events* events = Globals::Config_events;
    if (events && events->AdRewardEvent) events->AdRewardEvent->Raise(RewardedValue());
    if (GameStats* stats = Globals::GameStats) {
        stats->AdRewardShown_01 = true;
        stats->SaveAdRewardShown_01(true);
    }
    Refresh(rt ? rt->anchoredPosition : engine::Vec2{});
}

// The taken flag is left alone, so a failed advert does not use up the offer.
void ShopOffer_AdReward::AdFailedToShow() {
    const Config_events* events = Globals::Config_events;
    if (events && events->GlobalMessageEvent)
        events->GlobalMessageEvent->Raise(LocalizationManager::Localize("Ad_failed_buy_gold"), nullptr);
}

void ShopOffer_AdReward::ShopHidden() {
    if (EfectPS) EfectPS->Stop();
}
