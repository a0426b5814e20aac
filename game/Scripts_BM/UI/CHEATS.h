#pragma once
// The developer's cheat panel. Its opening button stays hidden unless the server tuning file
// allows cheats; then six quick taps on it (within two seconds of the first) open the panel.
// When the file does not allow cheats the panel's object is destroyed (ServerParameters).

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Area_BM;
class BackgroundController_BM;
class CharactersRuntimeSet_BM;
class IndexedItemCollection;
class ToggleButton;

class CHEATS : public engine::Component {
public:
    CHEATS() { SetEnabled(false); }
    engine::Button* CheatsButton = nullptr;
    engine::GameObject* TestModeIndicator = nullptr;
    engine::Text* LastFinishedLocationText = nullptr;
    engine::GameObject* Panel = nullptr;  // the panel's window, shown and hidden at once
    BackgroundController_BM* BackgroundController = nullptr;
    ToggleButton* TestModeToggleButton = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    std::vector<Area_BM*> Areas;
    int AreaIndex = -1;
    int tapCount = 0;
    float timeOut = 0;

    // From the creation-time list: the opening button hidden, not a tap target, not interactable.
    void InitializeOnAwake();
    // After the tuning file allowed cheats: the test-mode indicator follows Globals::TestMode and
    // the opening button shows when Globals::CheatsAllowedOnServer is set.
    void ServerParametersLoaded();
    void ShowSecretly();
    void Show();
    void Hide();
    bool IsShown() const;
    void RefreshlastFinishedLocation();
    void TestModeToggle(bool _value);

    // The cheats. Valuables come through the item-reward channel (10 of each, not consumed), so
    // in a level they are held by the level's statistics until the loot window credits them.
    void CheatResources();
    void CheatPlastics();
    void CheatCurrencies();
    void CheatAddPlayers() {}
    // The next area of `Areas` (wrapping), then the background dressed for the actual location.
    void SwitchArea();
    void UnlockAllEquipment();
    void UnlockAllAbilities();
    void UnlockAllAirships();
    // Every tutorial sequence of the game (Globals_BM::TutorialSequences) marked as not shown.
    void ClearTutorials();
    // Strength and constitution of every hero of the party + 1; one flush at the end.
    void PlayersStatsIncrease();
    // The last finished story location one back (< 0) or forward (> 0), its sublocations
    // cleared; nothing when there is no finished location, the direction is 0 or the move
    // would leave the story.
    void FinishedLocation(int _direction);
    void Update() override;

private:
    void SetButton(bool shown);
    void Grant(const IndexedItemCollection* collection);
    bool shownOnce_ = false;
};
