/*
 * Stores an airship type's unlocked level, selected level and recycling switch in the progress
 * record, and drives the one level object that currently stands for the type. The stored values
 * are read from GameStats on each call, so nothing here has to be kept in step with the record.
 * RefreshInstance turns the selected level into actualInstance, reusing an object made earlier
 * where there is one; showing, hiding and the menu and game steps are then passed on to that
 * object and do nothing without it. Selecting or unlocking a level changes the record alone: the
 * object in the scene stays the same until RefreshInstance runs again.
 */
#include "Scripts_BM/Airship/Airship_BM.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/UI/Notification.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
std::vector<int>* Array(std::vector<int> GameStats::*member) {
    GameStats* stats = Globals::GameStats;
    return stats ? &(stats->*member) : nullptr;
}

// The array grows to the airship's element when the record was loaded with fewer types.
bool Put(std::vector<int> GameStats::*member, int index, int value) {
    // Changes the record in memory only; the caller saves the entry after a true result. With one
    // element stored and index 3, the array grows to three, the new elements are 0 and the last
    // one takes the value.
    std::vector<int>* values = Array(member);
    if (!values || index < 1) return false;
    if (static_cast<int>(values->size()) < index) values->resize(static_cast<std::size_t>(index), 0);
    (*values)[static_cast<std::size_t>(index - 1)] = value;
    return true;
}
}  // namespace

// A type beyond the end of the array reads as 0, the same as a locked one, so a short record needs
// no growth until something is written.
int Airship_BM::Stored(const std::vector<int>& values) const {
    if (Index < 1 || static_cast<int>(values.size()) < Index) return 0;
    return values[static_cast<std::size_t>(Index - 1)];
}

int Airship_BM::Level() const { return Globals::GameStats ? Stored(Globals::GameStats->AirshipsLevels) : 0; }
int Airship_BM::SelectedLevel() const {
    return Globals::GameStats ? Stored(Globals::GameStats->AirshipsLevelSelected) : 0;
}
bool Airship_BM::RecyclingEnabled() const {
    return Globals::GameStats && Stored(Globals::GameStats->AirshipsRecyclingEnabled) == 1;
}

bool Airship_BM::IsAlive() const { return actualInstance && actualInstance->IsAlive(); }

float Airship_BM::ActualSpeed() const { return actualInstance ? actualInstance->Speed : 0.0f; }

float Airship_BM::ActualRecycleEfficiency() const {
    return actualInstance ? actualInstance->RecyclingEfficiency : 0.0f;
}

void Airship_BM::SelectLevel(int level) {
    if (level < 1 || level > Level()) return;
    if (Put(&GameStats::AirshipsLevelSelected, Index, level)) Globals::GameStats->SaveAirshipsLevelSelectedEntry(Index, true);
}

void Airship_BM::SetRecycling(bool enable) {
    if (Put(&GameStats::AirshipsRecyclingEnabled, Index, enable ? 1 : 0))
        Globals::GameStats->SaveAirshipsRecyclingEnabledEntry(Index, true);
}

// The level is raised before SelectLevel runs, because SelectLevel refuses anything above Level().
// On the first unlock the level goes from 0 to 1, and only then does 1 pass as a selection.
void Airship_BM::UnlockNextLevel() {
    const int level = Level();
    if (level >= HighestLevel()) return;
    if (Put(&GameStats::AirshipsLevels, Index, level + 1)) Globals::GameStats->SaveAirshipLevelsEntry(Index, true);
    if (SelectedLevel() == 0) SelectLevel(1);
}

void Airship_BM::Initialize() {
    AirshipInstances.clear();
    actualInstance = nullptr;
    RefreshInstance();
}

// Clearing actualInstance first means that a missing template or a failed creation leaves the type
// with no level object, not with the previous level's. The object that was actual before is not
// hidden here, so a caller that changes levels has to hide it beforehand.
void Airship_BM::RefreshInstance() {
    actualInstance = nullptr;
    if (AirshipTemplates.empty()) return;
    const int level = Level();
    const int selected = SelectedLevel();
    std::size_t element = 0;
    // A locked type or a selection outside the templates falls back to the first template, which
    // gives even a locked type an object. With level 4 unlocked and 3 selected out of five
    // templates, element 2 is taken.
    if (level > 0 && selected >= 1 && selected <= HighestLevel()) element = static_cast<std::size_t>(selected - 1);
    AirshipVessel* wanted = AirshipTemplates[element];
    if (!wanted) {
        engine::Log::Warning("Airship " + std::to_string(Index) + " has no template for level " + std::to_string(element + 1));
        return;
    }
    // Made objects are matched by the vessel's own Index, so the templates of one type need
    // distinct values; two sharing an Index would share one object.
    for (AirshipVessel* made : AirshipInstances)
        if (made && made->Index == wanted->Index) {
            actualInstance = made;
            return;
        }
    engine::GameObject* object = engine::GameObject::Instantiate(wanted->gameObject(), Root);
    AirshipVessel* vessel = object ? object->GetComponent<AirshipVessel>() : nullptr;
    if (!vessel) return;
    AirshipInstances.push_back(vessel);
    actualInstance = vessel;
    vessel->Initialize(this);
}

void Airship_BM::Show(float posX, float speed, bool slowNearFinish, GeneralCallback callback) {
    if (!actualInstance) return;
    actualInstance->Show();
    actualInstance->MoveTo(posX, speed, slowNearFinish, std::move(callback));
}

void Airship_BM::Hide(bool immediately) {
    if (!actualInstance) return;
    if (immediately) {
        actualInstance->Hide();
        return;
    }
    const float speed = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->MainMenuSpeed : 1.75f;
    // The flight ends later, when another level may already be the actual one. Capturing the
    // vessel itself makes the callback hide the object that flew away, which goes 3 units past the
    // right screen edge first.
    AirshipVessel* vessel = actualInstance;
    vessel->MoveTo(Globals_BM::ScreenEdgeRightX() + 3.0f, speed, false, [vessel] { vessel->Hide(); });
}

void Airship_BM::MainMenuInit(float initPosX, float destPosX) {
    if (!actualInstance) return;
    // Following is stopped before the vessel is placed at initPosX with speed 0; from there the
    // vessel's own MainMenuInit starts the flight to destPosX.
    actualInstance->StopSyncing();
    Show(initPosX, 0.0f, false, nullptr);
    actualInstance->MainMenuInit(destPosX);
}

void Airship_BM::NewGameInit() {
    if (actualInstance) actualInstance->NewGameInit(actualInstance->TotalHealthPoints());
}

void Airship_BM::NewGameStart() {
    if (!actualInstance) return;
    StartSyncing();
    const float offset = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->StartGameOffsetX : -3.0f;
    // The offset is added to the left edge, so a negative one starts the airship off screen: an
    // edge at -8 with the default -3 places it at -11.
    Show(Globals_BM::ScreenEdgeLeftX() + offset, 0.0f, false, nullptr);
    actualInstance->NewGameStart();
}

void Airship_BM::StartSyncing() {
    if (actualInstance) actualInstance->StartSyncing();
}
void Airship_BM::StopSyncing() {
    if (actualInstance) actualInstance->StopSyncing();
}

void Airship_BM::RefreshNotification() {
    ::Notification* badge = actualInstance && actualInstance->AirshipTools ? actualInstance->AirshipTools->Notification : nullptr;
    if (!badge) return;
    if (SelectedLevel() < Level())
        badge->Show(Helpers_BM::ColorForNotifGrade(2));
    else
        badge->Hide(false);
}
