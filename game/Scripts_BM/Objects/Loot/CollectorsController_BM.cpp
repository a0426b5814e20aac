/*
 * Passes changes of the game state on to a list of collectors, skipping empty entries. Permanent
 * collectors are left out of starting and stopping, but are synced and moved to the menu point
 * like the rest.
 */
#include "Scripts_BM/Objects/Loot/CollectorsController_BM.h"

#include "Scripts/Objects/Collector.h"
#include "engine/core/GameObject.h"

void CollectorsController_BM::Initialize() {
    for (Collector* collector : Collectors)
        if (collector) collector->Initialize();
}

void CollectorsController_BM::NewGameStart(GAME_STATE) {
    for (Collector* collector : Collectors) {
        if (!collector) continue;
        if (!collector->Permanent) collector->StartCollecting();
        collector->StartSyncing();
    }
}

void CollectorsController_BM::MainMenuInit(GAME_STATE) {
    for (Collector* collector : Collectors)
        if (collector && !collector->Permanent) collector->StopCollecting();
}

// The move comes a second after the menu shows, and not at all if this component is inactive at
// that moment.
void CollectorsController_BM::MainMenuShow(GAME_STATE) {
    if (IsActiveAndEnabled()) StartRoutine(AttachAfterASecond());
}

engine::Routine CollectorsController_BM::AttachAfterASecond() {
    co_await engine::WaitRealSeconds(1.0);
    for (Collector* collector : Collectors)
        if (collector) collector->SetPosition(AttachToInMenu);
}
