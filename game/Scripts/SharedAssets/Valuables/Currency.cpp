/*
 * Reads and changes the currency's count in the progress record. Listeners are told last, once the
 * new count is stored.
 */
#include "Scripts/SharedAssets/Valuables/Currency.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

int Currency::Holding() const {
    const int* held = ProgressEntry(&GameStats::Currencies);
    return held ? *held : 0;
}

void Currency::Receive(int quantity) {
    if (quantity == 0) return;
    int* held = ProgressEntryForWrite(&GameStats::Currencies, "Receive");
    // Without a writable record nothing is added, saved or announced.
    if (!held) return;
    *held += quantity;
    Globals::GameStats->SaveCurrencyEntry(Index, true);
    Valuable::Receive(quantity);
}
