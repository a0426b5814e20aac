#pragma once
// The abilities page of the hero window: the hero's artefacts, one slot each (a locked one
// shows empty), the chosen artefact's ability with its description, a button that has the
// hero wear the chosen artefact, and the instant upgrade of its ability. The page starts on
// the artefact the hero wears; a tap on another slot chooses that one.
//
// An upgrade is paid first (nothing is given when the payment is refused); while its effect
// plays an invisible cover keeps input away, lifted when the effect stops and at the latest
// after UpgradeEffectMaxWait.

#include <vector>

#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_BM.h"

class AbilityController_BM;
class Artefact;
class ArtefactEvent;
class Notification;
namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine

// One artefact slot.
struct ArtefactSlot_BM : AbilityDetailSlot {
    engine::Image* EquippedMark = nullptr;
    ::Notification* Badge = nullptr;
};

class PlayerInfoPart_3_BM : public PlayerInfoPart_BM {
public:
    static constexpr float UpgradeEffectMaxWait = 2.0f;  // seconds of real time

    std::vector<ArtefactSlot_BM> AbilityMenuSlots;
    ArtefactEvent* ArtefactSelectedEvent = nullptr;
    ArtefactEvent* AbilityUpgradedEvent = nullptr;
    engine::Text* AbilityName = nullptr;
    engine::Text* Description = nullptr;
    engine::Button* ActivateButton = nullptr;
    engine::Text* ActivateButtonText = nullptr;
    engine::Button* InstantUpgradeButton = nullptr;
    engine::Text* InstantUpgradeButtonText = nullptr;
    engine::Image* CurrencyImage = nullptr;
    ::Notification* InstantUpgradeNotification = nullptr;
    engine::ParticleEffect* AbilityUpgradePS = nullptr;
    engine::Image* Highlighter = nullptr;

    Artefact* selectedArtefact = nullptr;
    int selectedArtefactSlot = -1;

    void Initialize(engine::Vec2 position, PlayerInfo_BM* window) override;
    void RefreshUponShow(Character_BM* hero) override;
    void Hide() override;
    void NavigationButtonTapped(int page) override;
    void SetTitleText() override;
    void ProductsClaimed() override;

    // A slot's tap: that artefact becomes the chosen one.
    void SelectArtefact(int slot);
    // The hero wears the chosen artefact.
    void ActivateArtefact();
    // The chosen artefact's ability, one level up, paid from held resources; false when
    // nothing happened.
    bool UpgradeAbilityInstant();
    void RefreshAbilitiesIcons();
    // Every slot's badge; the number of slots showing one.
    int RefreshNotifications();
    bool CoverShown() const { return coverShown_; }

private:
    AbilityController_BM* SelectedAbility() const;
    bool coverShown_ = false;
};
