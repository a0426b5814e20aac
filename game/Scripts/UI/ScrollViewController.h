#pragma once
// A scrolling list of pooled slots fed from reusable data rows. Every screen fills it the
// same way: Reset, then for each row an entry (GetAvailableEntry) filled with AddEntry, then
// RefreshSlots.
// Seam: the rows only. Initialize makes the free rows up front, Reset frees them, AddEntry
// fills one, and RefreshSlots counts the rows in use into SlotIndex; the slots, their layout
// and the scrolling come with the scroll views.

#include <memory>
#include <string>
#include <vector>

#include "Scripts/UI/ScrollViewEntry.h"
#include "engine/core/Component.h"

class ScrollViewSlot;

class ScrollViewController : public engine::Component {
public:
    ScrollViewController() = default;
    // A clone keeps the settings; its rows are made by its own Initialize.
    ScrollViewController(const ScrollViewController& other)
        : Component(other), InstantiateSlots(other.InstantiateSlots), SlotTemplate(other.SlotTemplate) {}

    int InstantiateSlots = 10;  // rows (and slots) made up front
    std::vector<std::unique_ptr<ScrollViewEntry>> ItemsToBeShown;
    ScrollViewSlot* SlotTemplate = nullptr;
    int SlotIndex = 0;          // rows laid out by the last refresh
    bool lastResetPosition = false;

    // Keeps the slot template and makes InstantiateSlots free rows.
    void Initialize(ScrollViewSlot* _slotTemplate);
    // Every row free again.
    void Reset();
    // The first free row, or a new one appended to the list (already in use).
    virtual ScrollViewEntry* GetAvailableEntry();
    // Marks the row used and copies what its slot draws; its item and index stay as set.
    void AddEntry(ScrollViewEntry* _entry, const engine::Sprite* _itemSprite, float _fillValue,
                  const engine::Sprite* _itemSprite2, const engine::Sprite* _itemSprite3, engine::Color _itemSpriteColor,
                  const engine::Sprite* _bgrSprite, std::string _text1, std::string _text2, std::string _text3,
                  bool _button1Visible, SlotButtonTapped _button1Delegate, bool _button2Visible,
                  SlotButtonTapped _button2Delegate, int _notificationGrade);
    // Lays the rows in use out, in list order; `_resetPosition` scrolls back to the start.
    void RefreshSlots(bool _resetPosition);
};
