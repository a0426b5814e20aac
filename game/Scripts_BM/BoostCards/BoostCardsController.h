#pragma once
// The boost-card window: the owned cards, a card's detail with its level-up, the two summon
// buttons and the summoning level. It also sums the bonuses of the owned cards into their
// properties, which the hero stats read. Published as `instance`.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine
class BoostCardRarityDefinition;
class HintButton;
class BoostPropertyDefinition;
class Factory_BM;
class MenuWindow;
class NPIItem;
class Notification;
class ScrollViewController;
class ScrollViewSlot;

class BoostCardsController : public engine::Component {
public:
    static inline BoostCardsController* instance = nullptr;

    ::MenuWindow* MenuWindow = nullptr;
    ScrollViewController* CardsScrollView = nullptr;
    ScrollViewSlot* CardSlot = nullptr;
    std::vector<BoostCardRarityDefinition*> RarityDefinitions;  // whose cards are listed
    std::vector<BoostPropertyDefinition*> BoostProperties;      // every property
    std::vector<BoostCardRarityDefinition*> BoostCardRarities;  // whose cards count in the bonuses
    HintButton* SummoningLevelHintButton = nullptr;  // shows the summoning level; a tap explains it
    engine::Text* CardsRequiredForNextLevelText = nullptr;
    engine::Image* CardRequirementsFilled = nullptr;
    ::Notification* Notification = nullptr;  // the menu badge
    engine::Color FillerColorPartial{0.55f, 0.75f, 0.95f, 1};
    engine::Color FillerColorFull{0.45f, 0.85f, 0.35f, 1};
    float MaxxedStatActualPosX = 40;

    ::MenuWindow* CardDetailWindow = nullptr;
    engine::Text* CardDetailName = nullptr;
    engine::Text* CardDetailStatDesc = nullptr;
    engine::Text* CardDetailStatActualValue = nullptr;
    engine::Text* CardDetailStatNextValue = nullptr;
    engine::Text* CardDetailRarity = nullptr;
    engine::Image* CardDetailIcon = nullptr;
    engine::Button* CardUpgradeButton = nullptr;
    engine::Image* CardDetailUpgradeArrow = nullptr;
    engine::ParticleEffect* LevelUpPS = nullptr;  // the burst of a level-up
    engine::Button* SummonButton1x = nullptr;
    engine::Text* SummonRequirement1x = nullptr;
    engine::Button* SummonButton10x = nullptr;
    engine::Text* SummonRequirement10x = nullptr;
    engine::Image* RequiredCardImage = nullptr;
    engine::Text* RequiredCardsQuantity = nullptr;
    engine::Text* CardMaxxedText = nullptr;

    NPIItem* selectedNPIItem = nullptr;
    engine::Vec2 originalStatActualPos;
    ProcessedIndexedItem consumeProcessedIndexedItem;

    BoostCardsController() { instance = this; }
    ~BoostCardsController() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // Every property back to 0 %, then the bonus of each owned card added to its property.
    void RefreshBoostBonuses();
    void Show();
    void Hide();
    bool IsShown() const;
    void Refresh(bool resetPosition);
    // The window's after-show and after-hide hooks; both tell the tutorial.
    void AfterShown();
    void AfterHidden();
    void RefreshMenuButtonNotification();
    // 3 when a single summon can be paid (summoning unlocked) or a card can be levelled up.
    static int NotificationGrade();
    void ProductsClaimed(Factory_BM*) { Refresh(false); }
    void ShowCardDetail(NPIItem* card);
    void RefreshCardDetail();
    // Spends the copies the next level needs and raises the selected card's level; false
    // (nothing changed) when the card cannot be levelled up.
    bool LevelUpCard();
    void HideCardDetail();
    void HideSummonedCards();

    static std::string PercentText(float percent);

private:
    bool shown_ = false;
};
