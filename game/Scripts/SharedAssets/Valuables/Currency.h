#pragma once
// Money: gold, gems, plasticium. An item's price is paid in its currency.

#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

class Currency : public Valuable_BM {
public:
    // Currencies element Index - 1.
    int Holding() const override;
    // Nothing for 0; else adds to the count, saves that element with a flush, then raises
    // the notice.
    void Receive(int quantity) override;
};
