#pragma once
// A scrolling list of pooled slots fed from reusable data rows.
// Seam: only the row hand-out the list helpers use; the list itself comes with the
// scroll views.

#include "engine/core/Component.h"

class ScrollViewEntry;

class ScrollViewController : public engine::Component {
public:
    // The first free row, or a new one appended to the list.
    virtual ScrollViewEntry* GetAvailableEntry() = 0;
};
