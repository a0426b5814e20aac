#pragma once
// The quest board: lists the active side quests with their description, reward and
// reputation, lets the player pick one and, with the play button, turns one of the three
// shared quest locations into that quest and starts it once the board has hidden.
// Published as `instance`. The quests tab opens it with ShowQuestsOverview and closes it
// with HideFromButton; the play gate reports through SetCanPlayStatus.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class Location_BM;
class MenuWindow;
class QuestParameters;
class QuestsResetCounter;
class ScrollViewController;
class ScrollViewSlot;

class QuestsOverview : public engine::Component {
public:
    static inline QuestsOverview* instance = nullptr;

    MenuWindow* QuestsMenuWindow = nullptr;
    engine::RectTransform* HighlighterMove = nullptr;  // a marker over the selected quest, when set
    // Without a marker the selected row's background takes this tint.
    engine::Color SelectedTint{1.0f, 0.86f, 0.45f, 1.0f};
    engine::Button* PlayQuestButton = nullptr;
    engine::Text* PlayQuestButtonText = nullptr;
    const engine::Sprite* IconQuestInSlot = nullptr;
    ::QuestsResetCounter* QuestsResetCounter = nullptr;
    ScrollViewController* QuestsScrollView = nullptr;
    ScrollViewSlot* QuestDetailSlot = nullptr;

    QuestParameters* selectedQuest = nullptr;
    ScrollViewSlot* selectedSlot = nullptr;
    // Until the play gate reports, the party may play.
    bool canPlay = true;
    Location_BM* locationToPlay = nullptr;
    bool goPlay = false;
    ProcessedIndexedItem chestItem;  // an empty record made at initialisation; nothing reads it

    QuestsOverview() { instance = this; }
    ~QuestsOverview() override {
        if (instance == this) instance = nullptr;
    }

    bool CanPlay() const { return canPlay; }
    Location_BM* LocationToPlay() const { return locationToPlay; }
    static int activeQuests();

    void Initialize();
    // Shows the board (the quests tab's opener).
    void ShowQuestsOverview();
    // The board's former opener: clears the selection, shows the reset counter and the window.
    // Nothing calls it.
    void xShowQuestsOverview();
    bool IsShown() const;
    void BeforeShowing();
    void RunAfterHide();
    void QuestSelected(ScrollViewSlot* _slot);
    void AcceptQuest();
    void QuestsRefreshed();
    void SetCanPlayStatus(bool _status);
    void HideFromButton();
    void RefreshQuestOverview();
    void SetButtonStatus(bool _state);
    void ClearSelectedSlot();
    void HideQuestsOverview();

    // Turns the quest location of `quest`'s kind into that quest and returns it. Without a
    // finished story location the location keeps its area and waves.
    static Location_BM* PrepareQuestLocation(const QuestParameters& quest);
};

// The extra visuals of one quest row on the board: its description, reward and reputation.
class ScrollViewSlotExtension_quest : public engine::Component {
public:
    ScrollViewSlot* Slot = nullptr;
    engine::Text* QuestDesc = nullptr;
    engine::Image* QuestIcon = nullptr;
    engine::Image* RewardCurrencyImage = nullptr;
    engine::Text* RewardCurrencyText = nullptr;
    engine::Component* RewardReputationImage = nullptr;
    engine::Text* RewardReputationText = nullptr;
    const QuestParameters* quest = nullptr;
    float currencyImageSize = 0;  // the reward picture's height as laid out (TakeCurrencyImageSize)

    // Reads the reward picture's laid-out height, once its picture is known.
    void TakeCurrencyImageSize();
    void SlotExtension();
    void OnCloned(const engine::CloneMap& map) override;
};
