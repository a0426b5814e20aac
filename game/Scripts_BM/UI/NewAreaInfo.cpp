#include "Scripts_BM/UI/NewAreaInfo.h"

#include "Scripts/UI/MenuWindow.h"

void NewAreaInfo::Show(Area_BM* area) {
    ShownArea = area;
    if (Window) Window->Show(0.1f);
}

void NewAreaInfo::Close() {
    if (Window) Window->Hide();
    for (auto& listener : OnClosed)
        if (listener) listener();
}
