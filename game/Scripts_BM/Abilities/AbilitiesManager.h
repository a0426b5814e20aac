#pragma once
// Keeps one live copy of every ability template in use and hands it to whoever fires that
// ability (heroes, enemies, the airship): one copy per template `Index` for the whole run.

#include <vector>

#include "engine/core/Component.h"

class AbilityController_BM;
namespace engine {
class Transform;
}

class AbilitiesManager : public engine::Component {
public:
    // Seam: the three main-menu ability slots (AbilityPlayer1, AbilityPlayer2, AbilityAirship)
    // and ShowMenuButtons / HideMenuButtons / RefreshAllSlots come with the menu slots.
    engine::Transform* AbilitiesRoot = nullptr;  // copies are made under it
    std::vector<AbilityController_BM*> AbilityInstances;

    static inline AbilitiesManager* instance = nullptr;
    static void ResetForTests() { instance = nullptr; }

    AbilitiesManager() { instance = this; }
    ~AbilitiesManager() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // The copy every firer of `abilityTemplate` uses; made on first use. None for none.
    AbilityController_BM* GetAbilityInstance(AbilityController_BM* abilityTemplate);
};
