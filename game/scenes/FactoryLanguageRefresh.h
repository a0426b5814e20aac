#pragma once
// The factory screen writes its title and its lists itself; this keeps them in the language
// in use when the player changes it while the screen (or its enhancements window) is open.

class FactoriesManager_BM;

void RefreshFactoryTextsOnLanguageChange(FactoriesManager_BM& manager);
