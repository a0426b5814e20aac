#include "Scripts_BM/SharedAssets/Area_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"

std::string Area_BM::GetQuestText(std::string_view key, std::string_view defaultKey) const {
    if (!key.empty()) {
        std::string text = LocalizationManager::Localize(key);
        if (!text.empty()) return text;
    }
    return LocalizationManager::Localize(defaultKey);
}

void Area_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Area::LoadContent(entry, loader);
    ShowNewAreaInfo = entry.Bool("ShowNewAreaInfo", ShowNewAreaInfo);
    loader.Refer(entry, "ChestDefinition", &ChestDefinition, "chest definition");
}
