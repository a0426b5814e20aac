/*
 * Steps the stored language on by one and announces the change once it is saved.
 */
#include "Scripts_BM/UI/LanguageSelector.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

int LanguageSelector::NextLanguage(int language) {
    // With ten languages, 3 gives 4, 10 wraps to 1, and 0 counts as 1 and gives 2.
    if (language < 1 || language > LocalizationManager::LanguagesCount) language = 1;
    return language % LocalizationManager::LanguagesCount + 1;
}

void LanguageSelector::ChangeLanguage() {
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.Language = NextLanguage(stats.Language);
    stats.SaveLanguage(true);
    LocalizationManager::LocalizationChanged.Raise();
}
