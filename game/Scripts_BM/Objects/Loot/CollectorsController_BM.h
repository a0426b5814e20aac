#pragma once
// Switches the scene's collectors with the game: the ones that are not permanent collect for
// the length of a level, and every one follows the party (or the camera) from a level's start.
// In the main menu they wait at one point.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"

namespace engine { class GameObject; }
class Collector;

class CollectorsController_BM : public engine::Component {
public:
    std::vector<Collector*> Collectors;
    engine::GameObject* AttachToInMenu = nullptr;  // where the collectors wait in the main menu

    // From the initialiser's main list.
    void Initialize();
    // Channel listeners.
    void MainMenuInit(GAME_STATE state);
    void MainMenuShow(GAME_STATE state);
    void NewGameStart(GAME_STATE state);

private:
    engine::Routine AttachAfterASecond();
};
