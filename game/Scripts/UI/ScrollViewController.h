#pragma once
// A scrolling list of pooled slots fed from reusable data rows. Every screen fills it the
// same way: Reset, then for each row an entry (GetAvailableEntry) filled with AddEntry, then
// RefreshSlots, which lays the rows in use out in a centred grid. Slots and rows are never
// destroyed: the list shrinks by hiding slots and freeing rows and grows by making more.

#include <memory>
#include <string>
#include <vector>

#include "Scripts/UI/ScrollViewEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class IndexedItem;

class ScrollViewSlot;

class ScrollViewController : public engine::Component {
public:
    enum class ItemsScrollViewOrientation { horizontal = 0, vertical = 1 };

    ScrollViewController() = default;
    // A clone keeps the settings; its rows and slots are made by its own Initialize.
    ScrollViewController(const ScrollViewController& other)
        : Component(other), ContentRT(other.ContentRT), SlotsRoot(other.SlotsRoot),
          InstantiateSlots(other.InstantiateSlots), Orientation(other.Orientation), Rows(other.Rows),
          Collumns(other.Collumns), GapBetweenSlots(other.GapBetweenSlots), ContentOffset(other.ContentOffset),
          ReversedSlotsSort(other.ReversedSlotsSort), SlotTemplate(other.SlotTemplate) {}

    engine::RectTransform* ContentRT = nullptr;  // the scrolled content
    engine::Transform* SlotsRoot = nullptr;      // parent of the slots
    int InstantiateSlots = 10;                   // rows and slots made up front
    ItemsScrollViewOrientation Orientation = ItemsScrollViewOrientation::vertical;
    int Rows = 2;                                // of a horizontal view
    int Collumns = 6;                            // of a vertical view
    float GapBetweenSlots = 10;
    engine::Vec2 ContentOffset;
    bool ReversedSlotsSort = false;              // columns from right to left
    ScrollViewSlot* SlotTemplate = nullptr;
    std::vector<std::unique_ptr<ScrollViewEntry>> ItemsToBeShown;
    std::vector<ScrollViewSlot*> InventorySlots;  // the pool, in order
    int SlotIndex = 0;                            // slots used by the last layout
    int CollumnsModified = 0, RowsModified = 0;
    engine::Vec3 SlotSize, SlotHalfSize;
    ScrollViewSlot* actualSlot = nullptr;

    ScrollViewSlot* ActualSlot() const { return actualSlot; }
    void SetActualSlot(ScrollViewSlot* slot) { actualSlot = slot; }

    // Keeps the slot template and makes InstantiateSlots slots and free rows.
    void Initialize(ScrollViewSlot* _slotTemplate);
    // Every row free again, the selection cleared and the slots' effects reset.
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
    void HideAllSlots();
    // The first shown slot whose row holds an item of the same kind and index.
    ScrollViewSlot* GetSlotByItem(const IndexedItem* _item) const;
    // Marks `_slot` selected: the former selection plays its effects back.
    void SlotSelected(ScrollViewSlot* _slot);

    void OnCloned(const engine::CloneMap& map) override;

private:
    ScrollViewSlot* CreateSlot();
    void ClearEmptySlots();
    void AdjustContentSize();
};
