#pragma once
// The hero page of the hero window: the hero's name (the player may change it), the grouped
// stats, and a raise row each for constitution and strength. A row adds one point to its
// stat for the stat resource, whose price grows with the stat, or for one of the hero's
// stats potions. Every raise is paid first; a payment that does not go through raises
// nothing.
//
// Beside the name stands a paper-doll avatar dressed like the hero's rig. A potion is paid
// first, then its icon flies to the avatar under an invisible cover, and the stat rises when
// it lands.

#include <array>
#include <string>

#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_BM.h"

class BoostPropertyDefinition;
class HintButton;
class IndexedItem;
class PlayerMenuStat_BM;
class Notification;
class PlayerInfoPart_1_BM;
class MoveUIAcrossScreen_BM;
class MoveUIAcrossScreenPool_BM;
class PotionEvent;
class PotionStatsGrouped;
class PotionValuable_BM;
namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

// One raise row.
class InstantHeroStat : public engine::Component {
public:
    engine::Button* RaiseStatButton = nullptr;
    engine::Image* RaiseStatIcon = nullptr;
    engine::Text* RaiseStatText = nullptr;
    engine::Button* RaiseStatButtonPotion = nullptr;
    engine::Image* PotionImage = nullptr;
    engine::Text* RaiseStatPotionText = nullptr;
    ::Notification* StatRaiseNotification = nullptr;    // optional: on the resource button
    ::Notification* PotionRaiseNotification = nullptr;  // optional: on the potion button
    engine::Text* TitleValue = nullptr;
    engine::Text* BonusValue = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* DescText = nullptr;
    STATS_TYPE StatType = STATS_TYPE::CONSTITUTION;
    BoostPropertyDefinition* BoostProperty = nullptr;
    Character_BM* actualHero = nullptr;
    PlayerInfoPart_1_BM* playerInfoPart = nullptr;
    float potionImageSize = 0.0f;
    float statIconImageSize = 0.0f;

    void Initialize(PlayerInfoPart_1_BM* page);
    void Refresh(Character_BM* hero);
    float GetstatValue() const;
    void RefreshButtonsStats();
    bool CanStatBeRaisedByPotion() const;
    // Pays (with `consumeResources`) and adds one point; false, and nothing raised, when the
    // payment did not go through.
    bool IncreaseStat(bool consumeResources);
    bool ConsumeResources(float stat);
    void DrinkPotion();
    // The price of the next point by resource.
    int RequiredForNextPoint() const;
};

// The grouped stats block.
class StatsInfoGrouped : public engine::Component {
public:
    engine::Text* StatsLabelText1 = nullptr;
    engine::Text* StatsValuesText1 = nullptr;
    engine::Text* LevelCaption = nullptr;
    engine::Text* LevelValue = nullptr;
    void Refresh(Character_BM* hero, bool twoCollumns);
};

class PlayerInfoPart_1_BM : public PlayerInfoPart_BM {
public:
    // The longest name a hero keeps, in characters.
    static constexpr int NameLengthLimit = 16;

    engine::InputField* NameInputField = nullptr;
    engine::Button* RenameButton = nullptr;
    engine::Button* SaveNameButton = nullptr;
    engine::Text* PlayersNameText = nullptr;
    ::StatsInfoGrouped* StatsInfoGrouped = nullptr;
    InstantHeroStat* HeroStatCON = nullptr;
    InstantHeroStat* HeroStatSTR = nullptr;
    engine::Image* PotionImage = nullptr;
    engine::Text* PotionQuantityText = nullptr;
    ::HintButton* PotionQuantityHintButton = nullptr;  // optional: how many potions are held
    PotionStatsGrouped* PotionStats = nullptr;         // optional: the potion's quality, bonus and points
    // Optional: the hero's level with its subpoints towards the next one on two bars. A gain
    // seen between two refreshes of the same hero runs the bars; a new level fills them to
    // full first and pops the row.
    PlayerMenuStat_BM* LevelStat = nullptr;
    // The avatar: head, eyes, body, leg 0, leg 1, arm front, arm back, glove front, glove back.
    engine::GameObject* AvatarRoot = nullptr;
    std::array<engine::Image*, 9> Avatar{};
    float AvatarPixelsPerUnit = 130.0f;  // the rig's world units on the page
    // The pool of the icons that cross the screen: a drunk potion's icon flies from the potion
    // to the avatar (optional; without it, or off screen, the stat rises at once).
    MoveUIAcrossScreenPool_BM* MoveUIAcrossScreenPool = nullptr;
    PotionValuable_BM* actualPotion = nullptr;
    PotionEvent* PotionDrunkEvent = nullptr;  // optional: raised when a drunk potion has landed
    InstantHeroStat* actualInstantHeroStat = nullptr;
    float potionImageSize = 0.0f;

    void Initialize(engine::Vec2 position, PlayerInfo_BM* window) override;
    void RefreshUponShow(Character_BM* hero) override;
    void Hide() override;
    void NavigationButtonTapped(int page) override;
    void SetTitleText() override;
    void ProductsClaimed() override;
    void EquipmentEquipped(EquipmentDefinition* equipment) override;

    void RefreshPlayerDetail();
    // The avatar copies the hero rig's current sprites and their places.
    void RefreshAvatar();
    void RefreshStats();
    void RefreshLevelStat();
    void RefreshPlayerName();
    void SetPlayersNameStatus(bool edited);
    void RefreshStatsNotification();
    void RenamePLayer();
    void SavePLayersName();
    // Pays one potion; its icon flies to the avatar and the row's stat rises by one point
    // when it lands. False, and nothing raised, when the potion was not paid.
    bool DrinkPotion(InstantHeroStat* row);
    void DrinkPotionFinished();
    // Orders the page's potion, when it is the item and a factory makes it; false otherwise
    // or when the factory refuses.
    bool StartProduction(IndexedItem* item);
    // A production's effect has ended: the screen cover goes.
    void ProductionEffectFinished();

    // What a typed name becomes when stored: markup removed (the name is shown as rich
    // text), blanks trimmed, at most NameLengthLimit characters.
    static std::string CleanName(const std::string& typed);
    // Whether the cover of a potion's flight is up.
    bool DrinkCovered() const { return drinkCovered_; }
    // The drunk potion's icon while it flies, else nullptr.
    MoveUIAcrossScreen_BM* PotionFlight() const { return potionFlight_; }
    // Lands a potion still in the air at once (the page goes): its point is still given.
    void LandPotion();
    // The hero's 1-based index.
    int HeroIndex() const;

private:
    bool drinkCovered_ = false;
    MoveUIAcrossScreen_BM* potionFlight_ = nullptr;
    // What the level row showed last, to tell a gain from a new hero.
    Character_BM* levelStatHero_ = nullptr;
    int levelShown_ = -1;
    int levelSubpointsShown_ = -1;
};
