#pragma once
// The wall-clock check beside each factory: decides which queued entries have finished,
// moves them to storage (or has them claimed at once when the factory claims by itself),
// stores the next finish time and sets the factory's state. The queue's head finishes at the
// stored finish time; each later entry finishes its reduced production time after the one
// before it, so production goes on while the game is closed and is caught up at start.

#include <memory>
#include <string>

#include "Scripts/Tools/DateTime.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "engine/core/Component.h"

class Factory_BM;
class FactoryEvent_BM;
namespace engine {
class Text;
}

class FactoriesCheckState_BM : public engine::Component {
public:
    FactoryEvent_BM* ProductionFinishedEvent = nullptr;  // raised with the factory when entries finished
    Factory_BM* Factory = nullptr;
    // The remaining time as the status button and the finish-time texts show it ("" while hidden).
    std::string FinishTimeText;
    bool FinishTimeShown = false;
    // Texts that show the remaining time while the factory operates (either may be absent).
    engine::Text* FinishTimeText1 = nullptr;
    engine::Text* FinishTimeText2 = nullptr;

    std::unique_ptr<FactoryItemsList_BM> tmpFinishedProducts;  // finished in the last walk
    std::unique_ptr<FactoryItemsList_BM> tmpActualProducts;    // still in production after it
    float t = 0.0f;                                            // seconds since the last check

    void Initialize(Factory_BM* factory);
    void StartOperation();
    void StopOperation();
    void PauseOperation();
    void GameInit() { StopOperation(); }
    // Whether the per-frame check runs (operating only).
    bool CheckRunning() const { return enabled(); }

    // Walks the queue on the wall clock: the leading run of entries whose chained finish
    // times lie before now finish, as far as the storage has room. `newFinishTime` is the
    // finish time of the first entry still in production (or of the last finished one).
    bool ExistsFinishedProduction(bool updateTmpLists, DateTime& newFinishTime);
    // Finishes what is due, stores lists and finish time, sets the state and announces it.
    void EvaluateProduction();
    void ShowFinishTime();
    // "MM:SS" below an hour, else "HH:MM:SS", of the ceiling of the remaining seconds; a
    // span at or below 0 shows as 00:00.
    static std::string FormatRemaining(double seconds);

    // A stored finish time further ahead than the head entry's reduced production time can
    // only come from a clock moved back: it comes back to now + that time (logged). True when
    // it changed.
    bool ClampFinishTime();

    void Update() override;

private:
    double FinishSeconds(int productionTimeSeconds) const;
    void ShowFinishTimeTexts(bool shown);
};
