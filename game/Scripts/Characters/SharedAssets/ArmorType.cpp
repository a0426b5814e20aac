/*
 * Looks up the armour's name by its key at each call.
 */
#include "Scripts/Characters/SharedAssets/ArmorType.h"

#include "Scripts/Localization/LocalizationManager.h"

std::string ArmorType::LocalisedName() const { return LocalizationManager::Localize(NameKey); }
