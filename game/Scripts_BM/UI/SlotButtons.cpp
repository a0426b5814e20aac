/*
 * Gives each slot's first button a tap listener only if it has none, so binding the list again
 * adds no second one.
 */
#include "Scripts_BM/UI/SlotButtons.h"

#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "engine/ui/Button.h"

void BindSlotButtons(ScrollViewController* list) {
    if (!list) return;
    for (ScrollViewSlot* slot : list->InventorySlots)
        if (slot->Button1 && slot->Button1->onClick.empty())
            slot->Button1->onClick.push_back([slot] { slot->Button1Tapped(); });
}
