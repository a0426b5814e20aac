#include "Scripts_BM/Managers/PlayersManager_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

std::string PlayersManager_BM::GetPlayerName(int heroIndex) {
    if (!Globals::GameStats) return {};
    const auto& names = Globals::GameStats->PlayersNames;
    if (heroIndex < 1 || heroIndex > static_cast<int>(names.size())) return {};
    const std::string& saved = names[static_cast<std::size_t>(heroIndex - 1)];
    return saved.empty() ? LocalizationManager::Localize("HeroName_" + std::to_string(heroIndex)) : saved;
}
