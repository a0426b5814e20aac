#pragma once
// The collecting side of a dropped valuable: it announces itself to the collectors on the
// valuable's collect-me channel (or withdraws on its cancel channel), starts its flight when
// a collector takes it, and on arrival credits its item through the item-reward channel.
// A drop is credited at most once between two returns to its pool: a collector that finds it
// already taken (by another collector, or gone back to the pool) leaves it alone.

#include "Scripts/Objects/Collectible.h"

class CollectObject_BM;
class Valuable;

class Collectible_BM : public Collectible {
public:
    ::CollectObject_BM* CollectObject = nullptr;

    void InitForCollecting(ProcessedIndexedItem* item, GeneralCallback started, GeneralCallback finished) override;
    void CancelCollecting() override;
    void Collect(Collector* collector) override;
    // Credits the record once, with multiplier 1, not consumed; then the finished callback.
    void CollectingFinished() override;

    // Credits the record through the item-reward channel unless it has been credited since
    // the last Reset.
    void CreditOnce();
    bool Credited() const { return credited_; }
    // Back to idle and not credited (the drop has gone back to its pool).
    void Reset();

    void OnCloned(const engine::CloneMap& map) override;

private:
    enum class State { Idle, Waiting, Flying, Done };
    Valuable* CollectableValuable() const;
    State state_ = State::Idle;
    bool credited_ = false;
};
