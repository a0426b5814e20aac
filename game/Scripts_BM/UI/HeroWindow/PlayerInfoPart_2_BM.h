#pragma once
// The equipment page of the hero window: a tab per equipment category the hero may use, the
// found items of the chosen category, and the chosen item's details with an Equip and an
// Upgrade button. An upgrade that takes no time is paid and applied at once; one that takes
// time belongs to the item's factory, so the button sends it there, or says why it cannot.
//
// The game sets the factory order (`SetFactoryUpgrade`) to `UpgradeInItsFactory`; the button
// checks the factory first (locked, busy, short of resources) and shows the reason when it
// cannot take the order. Each requirement a factory makes carries a "Produce" button that
// starts one unit of it there.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_BM.h"
#include "Scripts_BM/Variables/EQUIPMENT_CATEGORIES.h"
#include "engine/core/Math.h"

class EquipmentDefinition_BM;
class EquipmentStatsGrouped;
class IndexedItem;
class ItemUpgradeEffect_BM;
class ProduceItemEffect_BM;
class ProduceItemEffectPool_BM;
class Notification;
class PlayerInfoPart_2_BM;
class RectTransformMove;
class RectTransformScale;
class SlotHighlighter_BM;
namespace engine {
class Button;
class Image;
class ParticleEffect;
class Sprite;
class Text;
}  // namespace engine

// One category tab.
class EquipmentCategoryInfo_BM : public engine::Component {
public:
    EQUIPMENT_CATEGORIES Category = EQUIPMENT_CATEGORIES::WEAPON;
    engine::Button* MainButton = nullptr;
    engine::Image* Image = nullptr;
    engine::Image* Highlight = nullptr;
    ::Notification* CategoryNotification = nullptr;  // optional
    // With nothing of the category worn the tab shows this picture, tinted.
    const engine::Sprite* DefaultEquipmentSprite = nullptr;
    engine::Color FadedColor{1, 1, 1, 1};
    engine::Text* CategoryName = nullptr;  // optional: the category's name on the tab
    std::string LocalisedNameLower;
    std::string LocalisedNameCapital;
    PlayerInfoPart_2_BM* page = nullptr;

    // The hero's grade for the category: 2 a better found item, 1 the worn one upgradable.
    void RefreshNotification(Character_BM* hero);

    // False (and the tab hidden) when the hero may not use the category.
    bool Refresh(bool withReset, engine::Vec2 posOffset);
    // The tab's name text, in the current language.
    void RefreshName();
    void SelectCategory();
    bool IsAllowedForPlayer() const;
    // The highlight of the chosen tab goes (Reset) and comes (Highlight).
    void ResetCategory(bool immediately);
    void HighlightCategory(bool immediately);
};

// One entry of the item list.
struct EquipmentSlot_BM {
    engine::Button* Button = nullptr;
    engine::Image* Icon = nullptr;
    engine::Image* EquippedMark = nullptr;
    ::Notification* Badge = nullptr;  // optional
    EquipmentDefinition_BM* Item = nullptr;
};

// One line of the upgrade's requirement list: the item, its cost against the holding, and a
// "Produce" button when a factory makes the item.
struct RequirementRow_BM {
    engine::Image* Icon = nullptr;
    engine::Text* Text = nullptr;
    engine::Button* Produce = nullptr;
    engine::Text* ProduceText = nullptr;
    IndexedItem* Item = nullptr;
};

class PlayerInfoPart_2_BM : public PlayerInfoPart_BM {
public:
    // Tabs in the order they are laid out: weapons, armour, arrows, helmets, shields.
    std::vector<EquipmentCategoryInfo_BM*> Categories;
    std::vector<EquipmentSlot_BM> Slots;
    engine::Text* EquipmentListCaption = nullptr;
    engine::Image* EquipmentImage1 = nullptr;
    EquipmentStatsGrouped* EquipmentStats = nullptr;  // the chosen item's name, class, level and stat
    engine::Text* BoostCardsBonusText = nullptr;      // optional: the boost cards' bonus on the item
    engine::Button* EquipButton = nullptr;
    engine::Text* EquipButtonText = nullptr;
    ::Notification* EquipNotification = nullptr;  // optional
    engine::Button* UpgradeButton = nullptr;
    engine::Text* UpgradeButtonText = nullptr;
    ::Notification* UpgradeNotification = nullptr;  // optional
    engine::Text* ResourcesCaption = nullptr;
    std::vector<RequirementRow_BM> RequirementRows;
    SlotHighlighter_BM* SlotHighlighter = nullptr;    // optional: on the chosen list slot
    RectTransformMove* CategoryHighlighter = nullptr;  // optional: the marker under the chosen tab
    engine::Vec2 CategoryHighlighterPos{};             // the marker's place when the page was set up
    // The item that flies from a Produce row to its factory (optional: without a pool the
    // production starts at once), and where on screen the factories are reached.
    ProduceItemEffectPool_BM* ProduceItemEffectPool = nullptr;
    engine::GameObject* ProduceTarget = nullptr;
    // The pop of the item's picture when the item on show gains a level (optional).
    ItemUpgradeEffect_BM* ItemUpgradeEffect = nullptr;
    // An instant upgrade's own show: the Upgrade button pops and sparks fly (both optional).
    RectTransformScale* InstantUpgradeEffect = nullptr;
    engine::ParticleEffect* InstantUpgradePS = nullptr;

    EquipmentCategoryInfo_BM* actualCategoryInfo = nullptr;
    EquipmentDefinition_BM* actualEquipment = nullptr;

    // Hands an upgrade that takes time to the item's factory; false when it cannot.
    using FactoryUpgrade = std::function<bool(EquipmentDefinition_BM& item)>;
    static void SetFactoryUpgrade(FactoryUpgrade upgrade);
    static bool StartUpgradeInFactory(EquipmentDefinition_BM& item);
    // Whether the item's factory would refuse an order for one level now; the reason's text
    // key in `messageKey` ("Factory_error", "Factory_locked", "Equipment_maxxed",
    // "No_production_capacity", "No_resources", "No_plastic_resources").
    static bool FactoryRefuses(EquipmentDefinition_BM& item, std::string& messageKey);
    // The game's order: one level of the item in its upgrading factory, paid there.
    static bool UpgradeInItsFactory(EquipmentDefinition_BM& item);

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
    // A requirement row's "Produce": the row is marked "Cannot_produce" and the item flies
    // from the row to the factories; one unit of it starts in the factory that makes it when
    // it lands (at once without a flight).
    void ProduceResource(std::size_t row);
    // The produce flights still in the air; `Hide` lands them at once, so none is lost.
    const std::vector<ProduceItemEffect_BM*>& ProduceFlights() const { return produceFlights_; }
    // One unit of a valuable in its producing factory, of equipment in its upgrading one.
    bool StartProduction(IndexedItem* item);
    // The list's badges: the worn item's upgrade grade; the highest class (first wins ties)
    // gets grade 2 when the hero does not wear it.
    void RefreshNotificationsEquipment();
    // The tab of the item's category (every tab for none, none for wings).
    void RefreshEquipmentCategoryNotifications(const EquipmentDefinition* equipment);
    static EQUIPMENT_CATEGORIES GetEquipmentCategory(const EquipmentDefinition* equipment);

private:
    std::vector<EquipmentDefinition_BM*> ShownItems() const;
    void ProduceLanded(ProduceItemEffect_BM* flight, IndexedItem* item);
    std::vector<ProduceItemEffect_BM*> produceFlights_;
};
