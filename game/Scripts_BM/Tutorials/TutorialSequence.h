#pragma once
// One tutorial sequence: the steps shown at one placement (a screen or a moment), at most
// once. It counts as shown from its first moment: its flag in the progress record
// (`TutorialSequencesFinished[Index - 1]`) is written and flushed when it starts.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class TutorialEntry;

class TutorialSequence : public engine::Component {
public:
    enum class SEQUENCE_PLACEMENT {
        MENU = 0,
        PLAYER_INFO_SHOW_POTION = 1,
        PLAYER_INFO_SHOW_EQUIPMENT = 2,
        PLAYER_INFO_SHOW_ABILITY = 3,
        PLAYER_INFO_HIDE = 4,
        AIRSHIP_DETAIL_HIDDEN = 5,
        CONTINUE_LEVEL_START = 6,
        FACTORY_SHOWN = 7,
        FACTORY_HIDDEN = 8,
        SHOP_SHOWN = 9,
        SHOP_HIDDEN = 10,
        SHOP_ACTION_SHOWN = 11,
        SHOP_ACTION_HIDDEN = 12,
        FACTORY_DETAIL_SHOWN = 13,
        MENU_ANYTIME = 14,
        NEW_GAME_START = 15,
        INVENTORY_SHOWN = 16,
        INVENTORY_HIDDEN = 17,
        BOOST_CARDS_SHOWN = 18,
        BOOST_CARDS_HIDDEN = 19,
        QUESTS_SHOWN = 20,
    };

    int Index = 1;       // 1-based
    int GroupIndex = 1;  // sequences of one group are skipped together
    SEQUENCE_PLACEMENT Placement = SEQUENCE_PLACEMENT::MENU;
    std::vector<TutorialEntry*> TutorialEntries;  // shown in order; an empty slot is passed over
    TutorialSequence* PreviousSequence = nullptr;  // must have been shown first

    // Not shown yet, and its previous sequence (if any) was.
    bool CanBeShown() const;
    // The sequence's flag in the progress record: above 0 once shown.
    int Flag() const;
    void Show(GeneralCallback callback);
    void ShowTutorialEntry(int entryIndex);
    // Every entry's completion: the next entry, or the sequence's own end.
    void ShowEntryFinished();
    void TutorialFinish(bool invokeCallback);
    // A skip ends the sequence where it is: the entries not reached yet are not shown.
    void Cancel() { cancelled_ = true; }

    TutorialEntry* ActualEntry() const { return actualEntry; }
    void SetActualEntry(TutorialEntry* entry) { actualEntry = entry; }
    int ActualEntryIndex() const { return actualEntryIndex; }
    bool Running() const { return running_; }

private:
    void End();

    TutorialEntry* actualEntry = nullptr;
    int actualEntryIndex = 0;
    GeneralCallback callback;
    bool cancelled_ = false;
    bool running_ = false;
};
