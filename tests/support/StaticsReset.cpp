/*
 * Puts process-wide state of the game and the engine back, through a class's own reset or by
 * setting its static directly. SceneTest and WholeGameTest run it both before and after each test,
 * so it has to work when nothing was set and when called twice in a row. A class that gains static
 * state needs a line here, or its value carries over into the next test of the same process.
 */
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "support/StaticsReset.h"

#include "Scripts/Ads/AdsManager.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Rope/RopeManager.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Environment/CameraController_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/Spells/SpellController_time_distortion.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "scenes/GameAssets.h"
#include "engine/core/AppNotices.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/WallClock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Backend.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/HttpClient.h"
#include "Scripts/ServerTools/ServerSettings.h"
#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/AirshipOperatorHandler.h"
#include "Scripts_BM/Airship/AirshipsList.h"

namespace testsupport {

// A test installs its own store, clock or backend after this call, since the call clears them;
// WholeGameTest sets its clock in that order. In TearDown the fixture's members still exist, so
// the pointers to them are dropped before the objects go.
void ResetAllStatics() {
    AbilityButton_BM::SetFiredObserver(nullptr);
    Globals::ResetForTests();
    Globals_BM::ResetForTests();
    LocalizationManager::ResetForTests();
    GlobalParameters::ResetForTests();
    // Without this, code that looks up the manager through `instance` would find the one of an
    // earlier test.
    EnemyManager_BM::instance = nullptr;
    PlayersManager_BM::instance = nullptr;
    AirshipsManager_BM::ResetStatics();
    RopeManager::ResetStatics();
    AimingController::ResetStatics();
    CaughtUnitTransporter::ResetStatics();
    AdsManager::ResetForTests();
    AudioManager::instance = nullptr;
    SideQuestsManager::instance = nullptr;
    RewardGenerator::ResetForTests();
    CameraController_BM::ResetForTests();
    AbilitiesManager::ResetForTests();
    SpellController_time_distortion::ResetForTests();
    CharacterAnimation_BM::ResetStatics();
    MenuMainButton::ResetStatics();
    PlayButtonController_BM::ResetStatics();
    NofiticationManager::ResetStatics();
    WorldMap_BM::ResetStatics();
    DropObject_BM::ResetStatics();
    AirshipDetail_BM::ResetStatics();
    AirshipsList::ResetStatics();
    AirshipOperatorHandler::ResetStatics();
    InGameMenu_BM::instance = nullptr;
    // A test may end with a window still open, so the count is put back by hand instead of waiting
    // for the window to close.
    MenuWindow::SetWindowsShown(0);
    engine::AppNotices::ResetForTests();
    // The store is lent by the test, as StoreQuestBoard does for one save, and must not be used
    // after that test ends.
    LoadSaveTools::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
    GameAssets::Reset();  // it points into the registry: gone before the registry is emptied
    engine::AssetRegistry::Instance().Clear();
    engine::Input::ResetForTests();
    engine::TextInput::ResetForTests();
    engine::UrlOpener::ResetForTests();
    engine::GameServices::ResetForTests();
    // The empty path drops a CA file that a download test named, so its trust does not reach the
    // next test.
    engine::HttpClient::SetDefaultCaFile({});
    ServerSettings::SetCurrent({});
    // CanTap takes the screen size from the current backend; one left here would let an earlier
    // test's screen decide what can be tapped.
    engine::Backend::SetCurrent(nullptr);
    engine::AudioOutput::SetCurrent(nullptr);
}

}  // namespace testsupport
