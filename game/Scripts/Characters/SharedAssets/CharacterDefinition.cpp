#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/ContentLoader.h"

void CharacterDefinition::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    IndexedItem::LoadContent(entry, loader);
    DefaultNameKey = entry.String("DefaultNameKey");
    // Each unit gets a configuration of its own: the defaults, changed by its "Config".
    if (!CharacterConfig)
        CharacterConfig = engine::AssetRegistry::Instance().Create<CharacterConfig_BM>(name() + ".Config");
    entry.Object("Config", [this](ContentEntry& config) { CharacterConfig->LoadContent(config); });
}
