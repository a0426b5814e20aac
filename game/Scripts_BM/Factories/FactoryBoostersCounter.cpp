/*
 * Shows a countdown label and rewrites it at short intervals. Evaluate compares the stored renewal
 * time with now and picks a start or a stop. Enabling the component lets the engine call Update,
 * which later ends the run and hands control to the owner.
 */
#include "Scripts_BM/Factories/FactoryBoostersCounter.h"

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kCheckInterval = 0.3f;

// Seconds from now until the next crystal renews; negative once it is due.
double UntilRenewal() {
    // Without game stats the answer is -1, which Evaluate takes as a stop.
    const GameStats* stats = Globals::GameStats;
    return stats ? stats->FactoryBoostersNextRenewal.SecondsSince(DateTime::Now()) : -1.0;
}
}  // namespace

void FactoryBoostersCounter::Evaluate() {
    if (UntilRenewal() > 0.0)
        StartCounter();
    else
        StopCounter();
}

void FactoryBoostersCounter::StartCounter() {
    running = true;
    if (CounterText) CounterText->gameObject().SetActive(true);
    ShowFinishTime();
    SetEnabled(true);
}

void FactoryBoostersCounter::StopCounter() {
    running = false;
    remaining.clear();
    if (CounterText) {
        CounterText->text.clear();
        CounterText->gameObject().SetActive(false);
    }
    SetEnabled(false);
}

void FactoryBoostersCounter::ShowFinishTime() {
    remaining = FactoriesCheckState_BM::FormatRemaining(UntilRenewal());
    if (CounterText) CounterText->text = remaining;
}

void FactoryBoostersCounter::Update() {
    t += engine::Time::deltaTime();
    // Frame times add up here, so the text is rebuilt about every 0.3 seconds rather than each
    // frame.
    if (t <= kCheckInterval) return;
    t = 0.0f;
    if (UntilRenewal() < 0.0) {
        // Stopping comes first: the owner's Evaluate may start the counter again, and a later stop
        // would undo that.
        StopCounter();
        if (factoryTimeBoosters) factoryTimeBoosters->Evaluate();
    } else {
        ShowFinishTime();
    }
}
