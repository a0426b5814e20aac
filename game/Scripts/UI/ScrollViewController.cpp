/*
 * Keeps two pools, data rows and slot objects, and joins them anew on each refresh. Rows marked as
 * shown are dealt out in list order to the slots from the front of the pool, slots are added when
 * the pool runs short, and the rest are hidden. SlotIndex carries the number of slots dealt out to
 * the hiding step, and the modified row and column counts carry the grid's size to the content
 * sizing, so both must follow the layout.
 */
#include "Scripts/UI/ScrollViewController.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/SlotEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void ScrollViewController::Initialize(ScrollViewSlot* _slotTemplate) {
    SlotTemplate = _slotTemplate;
    InventorySlots.clear();
    ItemsToBeShown.clear();
    if (!SlotTemplate) engine::Log::Error("The list '" + gameObject().name() + "' has no slot template");
    for (int i = 0; i < InstantiateSlots; ++i) CreateSlot();
    for (int i = 0; i < InstantiateSlots; ++i) ItemsToBeShown.push_back(std::make_unique<ScrollViewEntry>());
    // All cells take the size of the first slot. With no slot made here the size is not set, and
    // the layout works with the size it had.
    if (!InventorySlots.empty() && InventorySlots.front()->SlotRT) {
        const engine::Vec2 size = InventorySlots.front()->SlotRT->sizeDelta;
        SlotSize = {size.x, size.y, 0};
        SlotHalfSize = SlotSize * 0.5f;
    }
    if (ContentRT) ContentRT->anchoredPosition = ContentOffset;
}

ScrollViewSlot* ScrollViewController::CreateSlot() {
    // Without a template no slot can be made; callers get null and must cope with it.
    if (!SlotTemplate) return nullptr;
    engine::GameObject* object = engine::GameObject::Instantiate(SlotTemplate->gameObject(), SlotsRoot);
    auto* slot = object ? object->GetComponent<ScrollViewSlot>() : nullptr;
    if (!slot) return nullptr;
    InventorySlots.push_back(slot);
    slot->Initialize(this);
    return slot;
}

void ScrollViewController::Reset() {
    actualSlot = nullptr;
    for (auto& entry : ItemsToBeShown) entry->shown = false;
    for (ScrollViewSlot* slot : InventorySlots) slot->Reset();
}

// A free row is returned without being marked, so it has to go through AddEntry before the next
// call, or that call returns the same row again. Only a newly added row comes back already marked.
ScrollViewEntry* ScrollViewController::GetAvailableEntry() {
    for (auto& entry : ItemsToBeShown)
        if (!entry->shown) return entry.get();
    // Rows are held by pointer, so those handed out earlier stay valid when the list grows.
    auto& added = ItemsToBeShown.emplace_back(std::make_unique<ScrollViewEntry>());
    added->shown = true;
    return added.get();
}

// Overwrites all that the slot draws, so nothing of the row's former use shows through.
// ProcessedItem is not touched here: a reused row keeps its old item until the caller sets
// another, and GetSlotByItem searches by that item.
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
    // Slots may get other rows below, so the selection is dropped instead of pointing at a
    // different item.
    actualSlot = nullptr;
    SlotIndex = 0;
    CollumnsModified = Collumns;
    RowsModified = Rows;
    int used = 0;
    for (const auto& entry : ItemsToBeShown) used += entry->shown ? 1 : 0;
    // A grid of no columns or rows would divide by zero; it lays out as one.
    if (Orientation == ItemsScrollViewOrientation::vertical)
        RowsModified = (used + std::max(Collumns, 1) - 1) / std::max(Collumns, 1);
    else
        CollumnsModified = (used + std::max(Rows, 1) - 1) / std::max(Rows, 1);
    const int cols = CollumnsModified, rows = RowsModified;
    const float w = SlotSize.x, h = SlotSize.y, g = GapBetweenSlots;
    // Centre of the first column, measured from the middle of the grid. With 6 columns, width 100
    // and gap 10, the unreversed start is 5 + (50 - 330) = -275, and the last column lies at -275
    // + 550 = 275.
    const float x0 = ReversedSlotsSort ? g / 2 + ((w + g) * cols / 2 - w / 2) : g / 2 + (w / 2 - (w + g) * cols / 2);
    // Centre of the top row; y falls from row to row. Three rows of height 100 with gap 10 lie at
    // 110, 0 and -110.
    const float y0 = rows * (g + h) / 2 - h / 2 - g / 2;
    // An empty horizontal list has 0 columns; at least 1 keeps the division below valid.
    const int perRow = std::max(cols, 1);
    int k = 0;
    for (const auto& entry : ItemsToBeShown) {
        if (!entry->shown) continue;
        // k counts only rows in use, so free ones leave no holes. With 6 per row, k = 8 gives
        // column 2 of row 1, both counted from 0.
        const int c = k % perRow, r = k / perRow;
        ++k;
        // CreateSlot appends to the pool, so the new slot is found at this index on the next
        // refresh.
        ScrollViewSlot* slot = SlotIndex < static_cast<int>(InventorySlots.size()) ? InventorySlots[SlotIndex] : CreateSlot();
        ++SlotIndex;
        if (!slot) continue;
        // Filled and placed before it is shown, so the slot does not appear with old content.
        slot->Refresh(entry.get());
        const float x = ReversedSlotsSort ? x0 - (w + g) * c : x0 + (w + g) * c;
        slot->PositionSlot({x, y0 - (g + h) * r});
        slot->Show();
    }
    // Needs the final SlotIndex, as every slot from there on is hidden.
    ClearEmptySlots();
    AdjustContentSize();
    if (_resetPosition && ContentRT) ContentRT->anchoredPosition = ContentOffset;
}

void ScrollViewController::ClearEmptySlots() {
    for (std::size_t i = static_cast<std::size_t>(std::max(SlotIndex, 0)); i < InventorySlots.size(); ++i)
        InventorySlots[i]->Hide();
}

void ScrollViewController::AdjustContentSize() {
    const float g = GapBetweenSlots;
    // One gap per cell and two more for the edges: 6 columns of width 100 with gap 10 make 110 * 6
    // + 20 = 680.
    if (ContentRT)
        ContentRT->sizeDelta = {(SlotSize.x + g) * CollumnsModified + 2 * g, (SlotSize.y + g) * RowsModified + 2 * g};
}

void ScrollViewController::HideAllSlots() {
    for (ScrollViewSlot* slot : InventorySlots) slot->Hide();
}

ScrollViewSlot* ScrollViewController::GetSlotByItem(const IndexedItem* _item) const {
    if (!_item) return nullptr;
    for (ScrollViewSlot* slot : InventorySlots) {
        // Hidden slots can still hold the row of an earlier layout, so they must not match.
        if (!slot->IsActive() || !slot->Entry) continue;
        const IndexedItem* held = slot->Entry->ProcessedItem.IndexedItem;
        // An index counts only within one type of item; comparing the types keeps two kinds with
        // the same index apart.
        if (held && typeid(*held) == typeid(*_item) && held->Index == _item->Index) return slot;
    }
    return nullptr;
}

void ScrollViewController::SlotSelected(ScrollViewSlot* _slot) {
    // Selecting the same slot again resets its effects, while moving to another slot, or to null,
    // plays the former one's effects back over time. The new slot's own effects are not started
    // here.
    if (actualSlot) {
        for (SlotEffect* effect : {actualSlot->EffectButton1, actualSlot->EffectButton2, actualSlot->EffectToolTip}) {
            if (!effect) continue;
            if (actualSlot == _slot)
                effect->Reset();
            else
                effect->Go(false, false);
        }
    }
    actualSlot = _slot;
}

// Only the content and the slots' parent are led over to the clone's own objects.
void ScrollViewController::OnCloned(const engine::CloneMap& map) {
    ContentRT = map.Remap(ContentRT);
    SlotsRoot = map.Remap(SlotsRoot);
}
