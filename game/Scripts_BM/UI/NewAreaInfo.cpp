/*
 * Fills the window's texts, then opens it; closing it hands control to the OnClosed listeners. The
 * name and description come from the area passed in, while the statistics come from
 * Globals_BM::ActualLocation(), so the two must already agree when Show is called.
 */
#include "Scripts_BM/UI/NewAreaInfo.h"

#include <array>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/ui/Text.h"

void NewAreaInfo::Show(Area_BM* area) {
    ShownArea = area;
    if (GeneralInfoText) GeneralInfoText->text = LocalizationManager::Localize("You_are_entering");
    if (AreaName) AreaName->text = area ? area->LocalisedName() : std::string();
    if (AreaDesc) AreaDesc->text = area ? area->LocalisedDescription() : std::string();
    const auto [names, values] = GetLocationStatistics(Globals_BM::ActualLocation());
    if (AreaStatsDesc) AreaStatsDesc->text = names;
    if (AreaStatsDetail) AreaStatsDetail->text = values;
    if (Window) Window->Show(0.1f);
}

void NewAreaInfo::Close() {
    if (Window) Window->Hide();
    for (auto& listener : OnClosed)
        if (listener) listener();
}

std::pair<std::string, std::string> NewAreaInfo::GetLocationStatistics(const Location_BM* location) {
    const std::array<std::string, 7> names = {LocalizationManager::Localize("Plastics"), "\n",
                                              LocalizationManager::Localize("Melee_enemies"), "\n",
                                              LocalizationManager::Localize("Ranged_enemies"), "\n",
                                              LocalizationManager::Localize("Casting_enemies")};
    // A missing location, wave definition or enemy list leaves this null, and all four rows then
    // read 0 %.
    const EnemiesForLocation* enemies =
        location && location->EnemyWavesDefinition ? location->EnemyWavesDefinition->EnemiesDefinition : nullptr;
    float plastic = 0, melee = 0, ranged = 0, magic = 0;
    if (enemies) {
        // Enemies and plastics are separate weight lists, so each gets its own total.
        const float e = static_cast<float>(enemies->MeleeEnemiesWeight + enemies->RangedEnemiesWeight +
                                           enemies->MagicEnemiesWeight);
        const float p = static_cast<float>(enemies->MeleePlasticsWeight + enemies->RangedPlasticsWeight +
                                           enemies->MagicPlasticsWeight);
        // A list with no weight at all gives its kinds no share instead of dividing by 0.
        auto share = [](int weight, float total) { return total > 0 ? static_cast<float>(weight) / total : 0.0f; };
        plastic = enemies->PlasticProbability * 100.0f;
        // Mean of two shares in percent, hence 50 and not 100. Melee weights of 3 out of 4 among
        // enemies and 1 out of 4 among plastics give (0.75 + 0.25) * 50 = 50. When both lists have
        // weight, the three kinds add up to 100 before rounding.
        melee = (share(enemies->MeleeEnemiesWeight, e) + share(enemies->MeleePlasticsWeight, p)) * 50.0f;
        ranged = (share(enemies->RangedEnemiesWeight, e) + share(enemies->RangedPlasticsWeight, p)) * 50.0f;
        magic = (share(enemies->MagicEnemiesWeight, e) + share(enemies->MagicPlasticsWeight, p)) * 50.0f;
    }
    auto percent = [](float value) { return Helpers::NumberToString(value, 0) + " %"; };
    // The values pair with the names only by line order: plastic, melee, ranged, casting. A row
    // added or moved in one string must change in the other too.
    return {Helpers::ConcatenatedString(names),
            percent(plastic) + "\n" + percent(melee) + "\n" + percent(ranged) + "\n" + percent(magic)};
}
