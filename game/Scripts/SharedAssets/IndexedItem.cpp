#include "Scripts/SharedAssets/IndexedItem.h"

#include "Scripts/Localization/LocalizationManager.h"

std::string IndexedItem::LocalisedName() const {
    return LocalisedKey.empty() ? name() : LocalizationManager::Localize(LocalisedKey);
}
