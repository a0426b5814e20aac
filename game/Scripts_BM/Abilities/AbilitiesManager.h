#pragma once
// Keeps one live copy of every ability template in use and hands it to whoever fires that
// ability (heroes, enemies, the airship): one copy per template `Index` for the whole run.

#include <vector>

#include "engine/core/Component.h"

class AbilityController_BM;
class AbilityMenuSlot_BM;
namespace engine {
class Transform;
}

class AbilitiesManager : public engine::Component {
public:
    engine::Transform* AbilitiesRoot = nullptr;  // copies are made under it
    // The main menu's ability slots: the first two heroes' and the airship's.
    AbilityMenuSlot_BM* AbilityPlayer1 = nullptr;
    AbilityMenuSlot_BM* AbilityPlayer2 = nullptr;
    AbilityMenuSlot_BM* AbilityAirship = nullptr;
    std::vector<AbilityController_BM*> AbilityInstances;

    static inline AbilitiesManager* instance = nullptr;
    static void ResetForTests() { instance = nullptr; }

    AbilitiesManager() { instance = this; }
    ~AbilitiesManager() override {
        if (instance == this) instance = nullptr;
    }

    // Empties the copies and hides the three slots.
    void Initialize();
    // The slots of the first two heroes, when unlocked, and the current airship's slot (it
    // shows the vessel's ability, or hides when the vessel carries none).
    void ShowMenuButtons();
    void HideMenuButtons();
    // Level and badge of every shown slot.
    void RefreshAllSlots();
    // The copy every firer of `abilityTemplate` uses; made on first use. None for none.
    AbilityController_BM* GetAbilityInstance(AbilityController_BM* abilityTemplate);
};
