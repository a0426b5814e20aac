#include "Scripts/UI/ScrollViewController.h"

#include <utility>

void ScrollViewController::Initialize(ScrollViewSlot* _slotTemplate) {
    SlotTemplate = _slotTemplate;
    ItemsToBeShown.clear();
    for (int i = 0; i < InstantiateSlots; ++i) ItemsToBeShown.push_back(std::make_unique<ScrollViewEntry>());
}

void ScrollViewController::Reset() {
    for (auto& entry : ItemsToBeShown) entry->shown = false;
}

ScrollViewEntry* ScrollViewController::GetAvailableEntry() {
    for (auto& entry : ItemsToBeShown)
        if (!entry->shown) return entry.get();
    auto& added = ItemsToBeShown.emplace_back(std::make_unique<ScrollViewEntry>());
    added->shown = true;
    return added.get();
}

void ScrollViewController::AddEntry(ScrollViewEntry* _entry, const engine::Sprite* _itemSprite, float _fillValue,
                                    const engine::Sprite* _itemSprite2, const engine::Sprite* _itemSprite3,
                                    engine::Color _itemSpriteColor, const engine::Sprite* _bgrSprite,
                                    std::string _text1, std::string _text2, std::string _text3, bool _button1Visible,
                                    SlotButtonTapped _button1Delegate, bool _button2Visible,
                                    SlotButtonTapped _button2Delegate, int _notificationGrade) {
    if (!_entry) return;
    _entry->shown = true;
    _entry->ItemSprite = _itemSprite;
    _entry->FillValue = _fillValue;
    _entry->ItemSprite2 = _itemSprite2;
    _entry->ItemSprite3 = _itemSprite3;
    _entry->ItemSpriteColor = _itemSpriteColor;
    _entry->BgrSprite = _bgrSprite;
    _entry->Text1 = std::move(_text1);
    _entry->Text2 = std::move(_text2);
    _entry->Text3 = std::move(_text3);
    _entry->Button1Visible = _button1Visible;
    _entry->Button1Delegate = std::move(_button1Delegate);
    _entry->Button2Visible = _button2Visible;
    _entry->Button2Delegate = std::move(_button2Delegate);
    _entry->NotificationGrade = _notificationGrade;
}

void ScrollViewController::RefreshSlots(bool _resetPosition) {
    SlotIndex = 0;
    for (const auto& entry : ItemsToBeShown)
        if (entry->shown) ++SlotIndex;
    lastResetPosition = _resetPosition;
}
