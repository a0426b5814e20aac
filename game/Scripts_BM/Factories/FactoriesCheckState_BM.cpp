/*
 * Drives a factory's production from the wall clock. While the component is enabled, Update
 * compares the stored finish time with now and either refreshes the countdown or hands over to
 * EvaluateProduction. That walks the queue into two working lists, rebuilds queue and storage from
 * them, and then picks the operating, paused or idle state. Only the operating state keeps the
 * component enabled, so a paused or idle factory needs an outside call to EvaluateProduction to
 * get going again.
 */
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"

#include <cmath>
#include <cstdio>

#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {
// The check reads the wall clock this often while the factory operates.
constexpr float kCheckInterval = 0.3f;
}  // namespace

// Must run before any evaluation: until the two working lists exist, ExistsFinishedProduction
// reports that nothing has finished.
void FactoriesCheckState_BM::Initialize(Factory_BM* factory) {
    Factory = factory;
    tmpFinishedProducts = std::make_unique<FactoryItemsList_BM>(factory);
    tmpFinishedProducts->Initialize(10, "");
    tmpActualProducts = std::make_unique<FactoryItemsList_BM>(factory);
    tmpActualProducts->Initialize(10, "");
    StopOperation();
}

void FactoriesCheckState_BM::StartOperation() {
    if (Factory) Factory->SetFactoryState(FACTORY_STATE::OPERATING);
    // The texts are filled before they are switched on, so they do not come up with the time of an
    // earlier run.
    ShowFinishTime();
    FinishTimeShown = true;
    ShowFinishTimeTexts(true);
    SetEnabled(true);
}

void FactoriesCheckState_BM::ShowFinishTimeTexts(bool shown) {
    for (engine::Text* text : {FinishTimeText1, FinishTimeText2})
        if (text) text->gameObject().SetActive(shown);
}

void FactoriesCheckState_BM::StopOperation() {
    if (Factory) Factory->SetFactoryState(FACTORY_STATE::IDLE);
    FinishTimeShown = false;
    ShowFinishTimeTexts(false);
    SetEnabled(false);
}

void FactoriesCheckState_BM::PauseOperation() {
    if (Factory) Factory->SetFactoryState(FACTORY_STATE::PRODUCTION_PAUSED);
    FinishTimeShown = false;
    ShowFinishTimeTexts(false);
    SetEnabled(false);
}

// A coefficient of 0.75 turns 40 seconds into 30; without a factory or its stats the full time
// counts.
double FactoriesCheckState_BM::FinishSeconds(int productionTimeSeconds) const {
    const float coef = Factory && Factory->FactoryStats ? Factory->FactoryStats->TimeReductionCoef() : 1.0f;
    return static_cast<double>(coef * static_cast<float>(productionTimeSeconds));
}

// With a stored finish time of 12:00:00, three entries of 60 reduced seconds and a clock at
// 12:01:30, the first two finish (12:00:00 and 12:01:00), the third stays queued and newFinishTime
// becomes 12:02:00. When the walk finds nothing finished, newFinishTime is still the stored time.
bool FactoriesCheckState_BM::ExistsFinishedProduction(bool updateTmpLists, DateTime& newFinishTime) {
    newFinishTime = Factory ? Factory->ActualFinishTime() : DateTime::Now();
    FactoryItemsList_BM* queue = Factory ? Factory->InProduction() : nullptr;
    const FactoryItemsList_BM* storage = Factory ? Factory->Finished() : nullptr;
    if (!queue || !Factory->FactoryStats || !tmpFinishedProducts || !tmpActualProducts) return false;
    if (updateTmpLists) {
        tmpFinishedProducts->Reset();
        tmpActualProducts->Reset();
    }
    const DateTime now = DateTime::Now();
    const int storageCapacity = Factory->FactoryStats->StorageCapacity();
    const int stored = storage ? storage->GetActiveItemsQuantity() : 0;

    DateTime running = Factory->ActualFinishTime();
    bool first = true;
    bool anyFinished = false;
    bool walkingRest = false;
    int finishedUnits = 0;
    for (const FactoryProductionItem_BM& entry : queue->FactoryItems) {
        if (!entry.Active()) continue;
        // Only the first active entry uses the stored finish time as it stands; its production
        // time is already contained in it. Later entries add theirs to the finish before them.
        const DateTime finish = first ? running : running.AddSeconds(FinishSeconds(entry.ProductionTimeSeconds));
        first = false;
        // Once one entry has to stay, those behind it stay too, whatever their times, which keeps
        // the queue in order.
        if (walkingRest) {
            if (updateTmpLists) tmpActualProducts->AddEntry(entry);
            continue;
        }
        const bool due = finish.SecondsSince(now) < 0.0;
        // The room is tested before the entry's quantity is added, so one free unit is enough:
        // with capacity 4 and 3 stored, an entry of 2 still finishes and the next one waits.
        if (due && finishedUnits + stored < storageCapacity) {
            if (updateTmpLists) tmpFinishedProducts->AddEntry(entry);
            finishedUnits += entry.Quantity;
            anyFinished = true;
            running = finish;
            newFinishTime = finish;
            continue;
        }
        if (!anyFinished) return false;
        // An entry held back by a full storage keeps its finish time in the past, so it is due at
        // once when there is room.
        newFinishTime = finish;
        walkingRest = true;
        if (updateTmpLists) tmpActualProducts->AddEntry(entry);
    }
    return anyFinished;
}

void FactoriesCheckState_BM::EvaluateProduction() {
    if (!Factory) return;
    FactoryItemsList_BM* queue = Factory->InProduction();
    FactoryItemsList_BM* storage = Factory->Finished();
    if (!queue || !storage || !Factory->FactoryStats) return;

    DateTime newFinishTime;
    // One walk yields both lists and the new finish time, so the steps below share a single
    // reading of the clock.
    const bool finished = ExistsFinishedProduction(true, newFinishTime);
    if (finished) {
        const bool automatic = Factory->FactoryStats->AutomaticClaim();
        // The queue is rebuilt before anything is credited, so a claim that looks at the queue
        // (the paused restart) sees only what is still in production.
        queue->Reset();
        for (const FactoryProductionItem_BM& entry : tmpActualProducts->FactoryItems)
            if (entry.Active()) queue->AddEntry(entry);
        if (!automatic)
            for (const FactoryProductionItem_BM& entry : tmpFinishedProducts->FactoryItems)
                if (entry.Active()) storage->AddItemGroupped(entry);
        // The shorter queue, the fuller storage and the new finish time are committed in one
        // flush; goods claimed at once are credited after it, so a crash between the two can
        // lose a batch but never credit it twice.
        queue->Save(false);
        storage->Save(false);
        Factory->UpdateProductionTime(newFinishTime);
        if (automatic) Factory->ClaimProducts(nullptr, nullptr, tmpFinishedProducts.get());
    }

    // The state is chosen even when nothing finished, and from the lists as they are after the
    // move, so this also resumes or pauses a factory whose storage changed.
    if (queue->GetActiveItemsCount() == 0)
        StopOperation();
    else if (Factory->FactoryStats->HasStorageCapacity(0))
        StartOperation();
    else
        PauseOperation();

    // Raised last, so listeners find the lists, the finish time and the state already updated.
    if (finished && ProductionFinishedEvent) ProductionFinishedEvent->Raise(Factory);
}

bool FactoriesCheckState_BM::ClampFinishTime() {
    if (!Factory) return false;
    const FactoryItemsList_BM* queue = Factory->InProduction();
    if (!queue) return false;
    // The head is the first active entry, the same one the walk ties to the stored finish time.
    const FactoryProductionItem_BM* head = nullptr;
    for (const FactoryProductionItem_BM& entry : queue->FactoryItems)
        if (entry.Active()) {
            head = &entry;
            break;
        }
    if (!head) return false;
    const DateTime now = DateTime::Now();
    const double longest = FinishSeconds(head->ProductionTimeSeconds);
    // A head that takes 48 reduced seconds but is stored as finishing in 600 is set to now plus
    // 48; one with 48 seconds or fewer left is untouched.
    if (Factory->ActualFinishTime().SecondsSince(now) <= longest) return false;
    engine::Log::Warning("Factory " + std::to_string(Factory->Index) +
                         ": the stored finish time lies further ahead than its product takes (a clock moved "
                         "back); it finishes one production time from now");
    Factory->UpdateProductionTime(now.AddSeconds(longest));
    return true;
}

std::string FactoriesCheckState_BM::FormatRemaining(double seconds) {
    // Rounding up keeps 00:00 for a span that is over: 0.2 seconds shows as 00:01 and 59.2 as
    // 01:00.
    const long long whole = seconds <= 0.0 ? 0 : static_cast<long long>(std::ceil(seconds));
    const long long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
    char text[32];
    if (hours <= 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

void FactoriesCheckState_BM::ShowFinishTime() {
    if (!Factory) return;
    FinishTimeText = FormatRemaining(Factory->ActualFinishTime().SecondsSince(DateTime::Now()));
    for (engine::Text* text : {FinishTimeText1, FinishTimeText2})
        if (text) text->text = FinishTimeText;
}

void FactoriesCheckState_BM::Update() {
    t += engine::Time::deltaTime();
    if (t <= kCheckInterval) return;
    t = 0.0f;
    // A clock moved back while the game runs is caught here as at start.
    ClampFinishTime();
    if (Factory && Factory->ActualFinishTime().SecondsSince(DateTime::Now()) <= 0.0) {
        // Stopping first disables the check; EvaluateProduction enables it again only if entries
        // remain and the storage has room.
        StopOperation();
        EvaluateProduction();
    } else {
        ShowFinishTime();
    }
}
