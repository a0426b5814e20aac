/*
 * Keeps a potion's count and level in the progress record and computes the subpoints a drink adds
 * from the level. Level changes go through SetLevel and then SaveLevel, because the first alone
 * alters only memory. Unlock, Upgrade and Receive follow that order.
 */
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"

#include <cmath>
#include <limits>

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"

int PotionValuable_BM::Holding() const {
    const int* held = ProgressEntry(&GameStats::PotionValuables);
    return held ? *held : 0;
}

int PotionValuable_BM::Level() const {
    const int* level = ProgressEntry(&GameStats::PotionLevels);
    return level ? *level : 0;
}

void PotionValuable_BM::SetLevel(int level) {
    if (int* entry = ProgressEntryForWrite(&GameStats::PotionLevels, "SetLevel")) *entry = level;
}

void PotionValuable_BM::SaveLevel() {
    if (ProgressEntryForWrite(&GameStats::PotionLevels, "SaveLevel"))
        Globals::GameStats->SavePotionLevelEntry(Index, true);
}

void PotionValuable_BM::Receive(int quantity) {
    if (quantity == 0) return;
    int* held = ProgressEntryForWrite(&GameStats::PotionValuables, "Receive");
    if (!held) return;
    // Unlocking comes first and saves the level on its own, so the count is never stored for a
    // potion still at level 0.
    if (Level() <= 0) Unlock();
    *held += quantity;
    Globals::GameStats->SavePotionValuableEntry(Index, true);
    Valuable::Receive(quantity);
}

void PotionValuable_BM::Unlock() {
    if (Level() != 0) return;
    SetLevel(1);
    SaveLevel();
}

void PotionValuable_BM::Upgrade() {
    // Neither the cost nor CanBeUpgraded is looked at here. The step is always one level.
    SetLevel(Level() + 1);
    SaveLevel();
}

float PotionValuable_BM::ActualBonusPercent() const {
    // Level 1 is the baseline with no bonus, so level 4 gives three steps.
    return static_cast<float>(Level() - 1) * SubpointsAddedToStatPercentPerLevel();
}

int PotionValuable_BM::SubpointsAddedToStat() const {
    // With 10 percent per level and a base of 5, level 3 gives (20 + 100) / 100 x 5 = 6.
    return Helpers::RoundToInt((ActualBonusPercent() + 100.0f) / 100.0f * SubpointsAddedToStatBase());
}

float PotionValuable_BM::SubpointsAddedToStatBase() const { return GlobalParameters::PotionSubpointsAddedToStatBase; }

float PotionValuable_BM::SubpointsAddedToStatPercentPerLevel() const {
    return GlobalParameters::PotionSubpointsAddedToStatPercentPerLevel;
}

int PotionValuable_BM::TotalUpgradeTime() const {
    return ProductionTimeAddon + GlobalParameters::PotionBaseCraftingTime;
}

int PotionValuable_BM::Notification() const { return Unlocked() && Holding() > 0 ? 3 : 0; }

void PotionValuable_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable_BM::LoadContent(entry, loader);
    loader.Refer(entry, "BlueprintProduced", &BlueprintProduced, "blueprint");
}
