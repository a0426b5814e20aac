#pragma once
// Copied list slots lose the template's button listeners: after a layout each slot without
// one gets its own, calling the slot's tap handler.

class ScrollViewController;

void BindSlotButtons(ScrollViewController* list);
