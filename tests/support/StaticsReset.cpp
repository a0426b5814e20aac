#include "support/StaticsReset.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Environment/CameraController_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Spells/SpellController_time_distortion.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/WallClock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Backend.h"
#include "engine/ui/Input.h"

namespace testsupport {

void ResetAllStatics() {
    Globals::ResetForTests();
    Globals_BM::ResetForTests();
    LocalizationManager::ResetForTests();
    GlobalParameters::ResetForTests();
    EnemyManager_BM::instance = nullptr;
    PlayersManager_BM::instance = nullptr;
    CameraController_BM::ResetForTests();
    SpellController_time_distortion::ResetForTests();
    LoadSaveTools::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
    engine::AssetRegistry::Instance().Clear();
    engine::Input::ResetForTests();
    engine::Backend::SetCurrent(nullptr);
    engine::AudioOutput::SetCurrent(nullptr);
}

}  // namespace testsupport
