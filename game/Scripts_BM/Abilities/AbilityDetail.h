#pragma once
// The ability detail window, opened from a main-menu ability slot: the hero's artefacts (the
// player picks the one the hero wears), the worn artefact's ability with its description,
// level and upgrade price, and the upgrade itself. An upgrade is paid first; without the
// price its button is locked and nothing changes. While the upgrade effect plays an
// invisible cover keeps input away; the cover goes when the effect ends, and at the latest
// after UpgradeEffectMaxWait even when the effect loops.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AbilityController_BM;
class AbilityMenuSlot_BM;
class AbilityEvent;
class Artefact;
class GameEvent;
class MenuWindow;
namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine

// One entry of the artefact list.
struct AbilityDetailSlot {
    engine::Button* Button = nullptr;
    engine::Image* Icon = nullptr;
    engine::Text* LevelText = nullptr;
    Artefact* Item = nullptr;  // none for a locked artefact

    // Shows one of the hero's artefacts (or none): the slot is hidden without one, greyed while
    // it is locked, and once found shows its icon and its ability's level. True when found.
    bool Show(Artefact* artefact);
};

class AbilityDetail : public engine::Component {
public:
    static constexpr float UpgradeEffectMaxWait = 2.0f;  // seconds of real time

    ::MenuWindow* MenuWindow = nullptr;
    engine::Image* AbilityIcon = nullptr;
    engine::Text* AbilityName = nullptr;
    engine::Text* Description = nullptr;
    engine::Text* StatsDescription = nullptr;
    engine::Text* StatsValues = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Text* UpgradeButtonText = nullptr;
    engine::Image* CurrencyImage = nullptr;
    engine::ParticleEffect* AbilityUpgradePS = nullptr;
    AbilityEvent* AbilityUpgradedEvent = nullptr;
    std::vector<AbilityDetailSlot> AllAbilitiesSlots;
    engine::Image* Highlighter = nullptr;
    GameEvent* AbilityDetailHiddenEvent = nullptr;

    AbilityMenuSlot_BM* abilityMenuSlot = nullptr;
    AbilityController_BM* ability = nullptr;
    float currencyOriginalSize = 0.0f;
    int selectedSlot = -1;

    static inline AbilityDetail* instance = nullptr;
    AbilityDetail() { instance = this; }
    ~AbilityDetail() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void Show(AbilityMenuSlot_BM* slot);
    void Hide();
    void BeforeShow();
    void AfterHide();
    void RefreshAllArtefactsList();
    void SelectHeroArtefact(int slot);
    void Refresh();
    // Pays the price at the current level and raises the level by one; false (nothing paid,
    // nothing raised) when the ability cannot be upgraded now.
    bool UpgradeAbility();
    bool CoverShown() const { return coverShown_; }

private:
    bool coverShown_ = false;
};
