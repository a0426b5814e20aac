/*
 * Keeps the stock of chrono crystals: renews them with time, spends them on a factory's production
 * and refills them after an ad. Evaluate is the centre: it credits the renewals that are due, then
 * brings the counter, the icon row and the ad button in line with the stock. UseSpeedBooster and
 * AdSuccessfullyShown change the saved stock first and then call it. Stock and next renewal time
 * live in GameStats and are saved as they change.
 */
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryBoostersCounter.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"

namespace {
constexpr float kAdButtonDelay = 0.2f;

// Widened before the multiplication, so the seconds are computed in 64 bits.
long long PeriodSeconds() { return static_cast<long long>(GlobalParameters::ChronoCrystalsCoolDownInMinutes) * 60; }

void Message(const char* key) {
    if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent)
        Globals::Config_events->GlobalMessageEvent->Raise(LocalizationManager::Localize(key), nullptr);
}
}  // namespace

void FactoryTimeBoosters::Initialize(FactoriesManager_BM* manager) {
    owner = manager;
    if (FactoryBoostersCounter) FactoryBoostersCounter->Initialize(this);
    if (TimeBoostersDetail) TimeBoostersDetail->Initialize(this);
}

void FactoryTimeBoosters::FactoryIsHiding() {
    if (FactoryBoostersCounter) FactoryBoostersCounter->StopCounter();
    // A detail window left open would outlive the factory screen it belongs to.
    if (TimeBoostersDetail && TimeBoostersDetail->IsShown()) TimeBoostersDetail->HideDetail();
}

void FactoryTimeBoosters::ShowTimeBoosterDetail(FactoryTimeBooster* booster) {
    if (TimeBoostersDetail) TimeBoostersDetail->ShowDetail(booster);
}

void FactoryTimeBoosters::Evaluate() {
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    const int maximum = Globals::FactoryBoostersCount;
    const long long period = PeriodSeconds();
    const DateTime now = DateTime::Now();
    // A renewal further ahead than one period can only come from a clock that was ahead.
    if (period > 0 && GameStats::DueWithinOnePeriod(stats->FactoryBoostersNextRenewal, static_cast<double>(period),
                                                    "FactoryBoostersNextRenewal"))
        stats->SaveFactoryBoostersNextRenewal(true);
    if (stats->FactoryBoostersActive < maximum) {
        const double elapsed = now.SecondsSince(stats->FactoryBoostersNextRenewal);
        // A renewal time ahead of now (a clock moved back) renews nothing and is waited for.
        if (elapsed >= 0.0) {
            const auto e = static_cast<long long>(elapsed);
            // The renewal that has just fallen due counts as one, and each full period since adds
            // another. With a period of 3600 seconds and 7300 elapsed, k is 7300 / 3600 + 1 = 3.
            // Without a period a single crystal is credited, which also avoids dividing by zero.
            const long long k = period > 0 ? e / period + 1 : 1;
            stats->FactoryBoostersActive =
                static_cast<int>(std::min<long long>(maximum, stats->FactoryBoostersActive + k));
            stats->SaveFactoryBoostersActive(true);
            if (stats->FactoryBoostersActive < maximum) {
                // Counted from the old due time and not from now, so the part of a period already
                // waited is kept: in the example it moves on by 10800 seconds and lies 3500 ahead.
                // A full stock leaves the time in the past, and the next use starts it afresh.
                stats->FactoryBoostersNextRenewal =
                    stats->FactoryBoostersNextRenewal.AddSeconds(static_cast<double>(k * period));
                stats->SaveFactoryBoostersNextRenewal(true);
            }
        }
    }
    // Called after the renewals, so the counter sees the updated stock and time.
    if (FactoryBoostersCounter) FactoryBoostersCounter->Evaluate();

    // One icon per crystal held, centred while full; a row short of full leaves room on the
    // right for the one that renews next.
    const int n = std::max(0, stats->FactoryBoostersActive);
    IconPositions.clear();
    // Neighbours stand 10 apart. With a maximum of 3, three crystals sit at -10, 0 and 10; two sit
    // at -10 and 0, leaving 10 free.
    const float first = -5.0f * static_cast<float>(n >= maximum ? n - 1 : n);
    for (int i = 0; i < n; ++i) IconPositions.push_back(first + 10.0f * static_cast<float>(i));
    for (std::size_t i = 0; i < TimeBoosters.size(); ++i) {
        FactoryTimeBooster* icon = TimeBoosters[i];
        if (!icon) continue;
        // Icons beyond the stock are hidden, and crystals beyond the icons are simply not drawn.
        if (i < IconPositions.size())
            icon->Show({IconPositions[i] * IconUnit, 0.0f});
        else
            icon->Hide();
    }
    // The ad is offered only once the last crystal is gone.
    AdButtonShown = n <= 0;
    if (AdShowHandler) {
        if (AdButtonShown) {
            AdShowHandler->SetPosition(0.0f, 0.0f);
            AdShowHandler->Show(kAdButtonDelay);
        } else {
            AdShowHandler->Hide();
        }
    }
}

bool FactoryTimeBoosters::UseSpeedBooster(Factory_BM* factory) {
    GameStats* stats = Globals::GameStats;
    const FactoryItemsList_BM* queue = factory ? factory->InProduction() : nullptr;
    // Refused before anything is spent when production is empty, since there would be no finish
    // time to shorten.
    if (!stats || !queue || queue->GetActiveItemsCount() == 0) return false;
    if (stats->FactoryBoostersActive < 1) return false;

    const DateTime now = DateTime::Now();
    stats->FactoryBoostersActive -= 1;
    stats->SaveFactoryBoostersActive(true);
    // A renewal due now or earlier would hand the crystal straight back in Evaluate: the
    // period starts afresh from this use.
    if (stats->FactoryBoostersNextRenewal.SecondsSince(now) <= 0.0) {
        stats->FactoryBoostersNextRenewal = now.AddSeconds(static_cast<double>(PeriodSeconds()));
        stats->SaveFactoryBoostersNextRenewal(true);
    }

    // The shift is in minutes and the time in seconds: 30 minutes move the finish 1800 seconds
    // earlier. Production is evaluated only afterwards, so that it works with the new finish time.
    factory->UpdateProductionTime(
        factory->ActualFinishTime().AddSeconds(-60.0 * FactoryTimeBooster::TimeShiftInMinutes(factory)));
    if (factory->FactoriesCheckState) factory->FactoriesCheckState->EvaluateProduction();
    Evaluate();
    return true;
}

void FactoryTimeBoosters::AdSuccessfullyShown() {
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    // A time already past means no renewal is pending while the stock is full. The next crystal
    // used finds it overdue and starts a whole period from that moment.
    stats->FactoryBoostersNextRenewal = DateTime::Now().AddSeconds(-60.0);
    stats->SaveFactoryBoostersNextRenewal(false);
    stats->FactoryBoostersActive = Globals::FactoryBoostersCount;
    stats->SaveFactoryBoostersActive(true);
    Message("Chronocrystals_renewed");
    // With the stock at its maximum this credits nothing more; it redraws the row and hides the ad
    // button.
    Evaluate();
}

// Only tells the player; stock and renewal time stay as they were.
void FactoryTimeBoosters::AdFailedToShow() { Message("Ad_failed_chrono"); }
