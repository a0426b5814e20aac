#pragma once
// One data row of a list on screen: the item it shows with its quantity, the caller's index
// of the row, and what its slot draws (pictures, fill, tint, three text lines, two buttons
// and a badge grade).

#include <functional>
#include <string>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Math.h"

namespace engine { class Sprite; }
class ScrollViewSlot;

// A row's button action; the called code reads what it needs from the tapped slot.
using SlotButtonTapped = std::function<void(ScrollViewSlot*)>;

class ScrollViewEntry {
public:
    ProcessedIndexedItem ProcessedItem{nullptr, 0};  // kept for the entry's life
    int Index = 0;
    const engine::Sprite* BgrSprite = nullptr;       // none keeps the slot template's background
    const engine::Sprite* ItemSprite = nullptr;      // the main picture when the row has no item
    const engine::Sprite* ItemSprite2 = nullptr;
    const engine::Sprite* ItemSprite3 = nullptr;
    float FillValue = 1;
    std::string Text1, Text2, Text3;                 // an empty text hides its line
    SlotButtonTapped Button1Delegate, Button2Delegate;  // absent: shown but not tappable
    bool Button1Visible = true, Button2Visible = true;
    engine::Color ItemSpriteColor;                   // opaque white unless set
    int NotificationGrade = 0;                       // 0 or less: no badge
    bool shown = false;                              // in use

    bool Shown() const { return shown; }
};
