#pragma once
// The list of every unlocked airship type with the stats of its flying level. It opens on
// the current type, marked by a pointer over its slot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Airship_BM;
class IntEvent;
class MenuWindow;
class RectTransformMove;
class ScrollViewController;
class ScrollViewSlot;
namespace engine {
class Text;
}

class AirshipsList : public engine::Component {
public:
    static inline AirshipsList* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    ::MenuWindow* MenuWindow = nullptr;
    ::ScrollViewController* ScrollViewController = nullptr;
    ::ScrollViewSlot* ScrollViewSlot = nullptr;
    RectTransformMove* PointerMove = nullptr;
    engine::Text* AirshipName = nullptr;
    engine::Text* DescriptionLabels = nullptr;
    engine::Text* DescriptionValues = nullptr;
    IntEvent* SwapAirshipInMenuEvent = nullptr;  // not raised by the list
    Airship_BM* selectedAirship = nullptr;
    engine::Vec2 pointerPos;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void RefreshList();
    void ListEntryTapped(::ScrollViewSlot* slot);

    // Window hooks.
    void BeforeShow() { RefreshList(); }
    void BeforeHide() {}
    void AfterHide() {}

private:
    void MovePointer(engine::Vec2 to);
};
