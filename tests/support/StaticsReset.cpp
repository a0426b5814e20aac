#include "support/StaticsReset.h"

#include "Scripts_BM/Abilities/AbilitiesManager.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Spells/SpellController_time_distortion.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/WallClock.h"

namespace testsupport {

void ResetAllStatics() {
    Globals::ResetForTests();
    Globals_BM::ResetForTests();
    LocalizationManager::ResetForTests();
    GlobalParameters::ResetForTests();
    EnemyManager_BM::instance = nullptr;
    PlayersManager_BM::instance = nullptr;
    AbilitiesManager::ResetForTests();
    SpellController_time_distortion::ResetForTests();
    LoadSaveTools::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
    engine::AssetRegistry::Instance().Clear();
}

}  // namespace testsupport
