#pragma once
// The equipment page of the hero window: a tab per equipment category the hero may use, the
// found items of the chosen category, and the chosen item's details with an Equip and an
// Upgrade button. An upgrade that takes no time is paid and applied at once; one that takes
// time belongs to the item's factory, so the button sends it there, or says why it cannot.
//
// Seam: the factory side. Until factories take orders (`StartUpgradeInFactory` answers
// false), an upgrade that takes time leaves the button locked with the reason
// "Upgrade_in_factory". The requirement list shows the costs as one text.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_BM.h"
#include "Scripts_BM/Variables/EQUIPMENT_CATEGORIES.h"

class EquipmentDefinition_BM;
class PlayerInfoPart_2_BM;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One category tab.
class EquipmentCategoryInfo_BM : public engine::Component {
public:
    EQUIPMENT_CATEGORIES Category = EQUIPMENT_CATEGORIES::WEAPON;
    engine::Button* MainButton = nullptr;
    engine::Image* Image = nullptr;
    engine::Image* Highlight = nullptr;
    std::string LocalisedNameLower;
    PlayerInfoPart_2_BM* page = nullptr;

    // False (and the tab hidden) when the hero may not use the category.
    bool Refresh(bool withReset, engine::Vec2 posOffset);
    void SelectCategory();
    bool IsAllowedForPlayer() const;
};

// One entry of the item list.
struct EquipmentSlot_BM {
    engine::Button* Button = nullptr;
    engine::Image* Icon = nullptr;
    engine::Image* EquippedMark = nullptr;
    EquipmentDefinition_BM* Item = nullptr;
};

class PlayerInfoPart_2_BM : public PlayerInfoPart_BM {
public:
    // Tabs in the order they are laid out: weapons, armour, arrows, helmets, shields.
    std::vector<EquipmentCategoryInfo_BM*> Categories;
    std::vector<EquipmentSlot_BM> Slots;
    engine::Text* EquipmentListCaption = nullptr;
    engine::Image* EquipmentImage1 = nullptr;
    engine::Text* EquipmentName = nullptr;
    engine::Text* StatsLabelText = nullptr;
    engine::Text* StatsValuesText = nullptr;
    engine::Button* EquipButton = nullptr;
    engine::Text* EquipButtonText = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Text* UpgradeButtonText = nullptr;
    engine::Text* ResourcesCaption = nullptr;
    engine::Text* RequirementsText = nullptr;
    engine::Image* SlotHighlight = nullptr;

    EquipmentCategoryInfo_BM* actualCategoryInfo = nullptr;
    EquipmentDefinition_BM* actualEquipment = nullptr;

    // Hands an upgrade that takes time to the item's factory; false when it cannot.
    using FactoryUpgrade = std::function<bool(EquipmentDefinition_BM& item)>;
    static void SetFactoryUpgrade(FactoryUpgrade upgrade);
    static bool StartUpgradeInFactory(EquipmentDefinition_BM& item);

    void Initialize(engine::Vec2 position, PlayerInfo_BM* window) override;
    void RefreshUponShow(Character_BM* hero) override;
    void Hide() override;
    void NavigationButtonTapped(int page) override;
    void SetTitleText() override;
    void ProductionStarted() override;
    void ProductsClaimed() override;
    void EquipmentEquipped(EquipmentDefinition* equipment) override;
    void EquipmentUpgraded(EquipmentDefinition* equipment) override;

    void RefreshCategories(bool withReset);
    void SelectCategory(EquipmentCategoryInfo_BM* tab, bool immediately);
    void RefreshEquipmentList(bool rebuild);
    void SelectEquipment(std::size_t slot);
    void RefreshStats(EquipmentDefinition_BM* equipment);
    void RefreshEquipButton();
    void RefreshUpgradeButton();
    void RefreshUpgradeRequirements();
    void Equip();
    // The Upgrade button: pays and upgrades at once, or sends the upgrade to the factory.
    // False when nothing happened.
    bool Upgrade();
    static EQUIPMENT_CATEGORIES GetEquipmentCategory(const EquipmentDefinition* equipment);

private:
    std::vector<EquipmentDefinition_BM*> ShownItems() const;
};
