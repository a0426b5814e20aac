#pragma once
// The game's equipment definition: the picture on the unit's body, the hit sound, the
// upgrade checks and the level change, and for the five saved kinds the progress fields
// (level, per-hero equipped index, shop flag) they read and write.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/Variables/GameStats.h"
#include "engine/render/Sprite.h"

class Character_BM;
class Factory_BM;
class ContentEntry;
class ContentLoader;
namespace engine { class AudioClip; }

// Where a saved kind keeps its progress in the record.
struct EquipmentProgress {
    std::vector<int> GameStats::*Levels;
    void (GameStats::*SaveLevelEntry)(int, bool);
    std::vector<int> GameStats::*Equipped;  // per hero
    std::vector<int> GameStats::*ShopFlags;
    void (GameStats::*SaveShopFlagEntry)(int, bool);
    int GameStats::*NewForShop;
    void (GameStats::*SaveNewForShop)(bool);
};

class EquipmentDefinition_BM : public EquipmentDefinition {
public:
    const engine::Sprite* Sprite = nullptr;  // the picture on the unit's body; none draws nothing
    engine::AudioClip* HitSound = nullptr;
    ::ResourceRequirements RequiredPlastics;  // plastic units an upgrade in a factory needs
    int UpgradeTimeAddon = 0;                 // seconds on top of the class's base time

    ::Character_BM* BelongsToHero() const { return belongsToHero; }
    void SetBelongsToHero(::Character_BM* hero) { belongsToHero = hero; }
    ::Factory_BM* UpgradedInFactory() const { return upgradedInFactory; }
    void SetUpgradedInFactory(::Factory_BM* factory) { upgradedInFactory = factory; }
    ::Character_BM* EquippedByCharacter() const { return equippedByCharacter; }
    void SetEquippedByCharacter(::Character_BM* character) { equippedByCharacter = character; }

    int PointsToStat() const override;
    int Level() const override;
    void SetLevel(int level) override;
    void SaveLevel() override;
    bool Equipped(const CharacterControl* character) const override;
    bool UnlockedForShop() const override;
    void SetStatusForShop(bool unlock) override;

    // The class's base upgrade time (classes outside 1..6 take the nearest one) plus the addon.
    int TotalUpgradeTime() const;
    // The check for an upgrade paid from held resources; the first failure names its key.
    bool CanBeInstantlyUpgraded(std::string& messageKey, bool& hideUpgradeButton) const;
    bool xCanBeUpgraded(std::string& messageKey, bool& hideUpgradeButton) override;
    void Upgrade(bool checkRequirements, bool consumeResources) override;
    // 1 when a found item can be upgraded from held resources, else 0.
    int Notification() override;
    // How many entries of the item's factory's production and finished lists are this item.
    int InProduction() const;

    // Reads the keys every kind shares; the picture comes from assets/sprites/equipment.
    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    // The saved kinds' progress fields; none for the unsaved wings.
    virtual const EquipmentProgress* Progress() const { return nullptr; }
    // Keeps a picture read from content; the address stays valid for the item's life.
    const engine::Sprite* KeepSprite(const std::string& file);

private:
    // Checks 2 to 4 of both upgrade checks: found, has an icon, below its maximum level.
    bool CanBeUpgradedAtAll(std::string& messageKey, bool& hideUpgradeButton) const;

    ::Character_BM* belongsToHero = nullptr;
    ::Factory_BM* upgradedInFactory = nullptr;
    ::Character_BM* equippedByCharacter = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};
