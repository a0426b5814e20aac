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
class HintButton;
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
    // The upgrade a factory makes: it decodes the ability's study while the hero holds the
    // abilities' scroll (the hint shows how many) and the study's price.
    engine::Button* UpgradeButton = nullptr;
    engine::Text* UpgradeButtonText = nullptr;
    ::HintButton* BlueprintsHintButton = nullptr;
    ::Notification* UpgradableNotification = nullptr;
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
    // Orders the chosen ability's study from its factory; false when nothing was ordered.
    bool UpgradeAbility();
    // Whether the ability's study is queued or waits to be claimed.
    static bool StudyUnderWay(const AbilityController_BM& ability);
    void RefreshAbilitiesIcons();
    // Every slot's badge; the number of slots showing one.
    int RefreshNotifications();
    bool CoverShown() const { return coverShown_; }

private:
    AbilityController_BM* SelectedAbility() const;
    void RefreshFactoryUpgrade(AbilityController_BM* ability);
    bool coverShown_ = false;
};
