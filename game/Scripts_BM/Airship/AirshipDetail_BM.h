#pragma once
// The airship detail window, opened by a tap on the airship in the main menu: the stats of
// the flying level, a strip of every level (the flying one marked, locked ones greyed, a
// tap flies another unlocked one) and the recycling switch. Closing it on another level
// than it opened with swaps the menu's airship.

#include "engine/core/Component.h"

class Airship_BM;
class AirshipEvent_BM;
class HintButton;
class MenuWindow;
class ScrollViewController;
class ScrollViewSlot;
class ToggleButton;
namespace engine {
class Sprite;
class Text;
}  // namespace engine

class AirshipDetail_BM : public engine::Component {
public:
    static inline AirshipDetail_BM* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    ::MenuWindow* MenuWindow = nullptr;
    const engine::Sprite* CheckmarkSprite = nullptr;
    ::ToggleButton* ToggleButton = nullptr;
    ::HintButton* HintButton = nullptr;
    engine::Text* DescriptionLabels = nullptr;
    engine::Text* DescriptionValues = nullptr;
    ScrollViewController* AirshipsScrollView = nullptr;
    ScrollViewSlot* AirshipsSlotTemplate = nullptr;
    AirshipEvent_BM* AirshipDetailHidden = nullptr;  // raised with the type after closing
    Airship_BM* Airship = nullptr;
    int SelectedLevel = 0;
    int OriginalSelectedLevel = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void Show(Airship_BM* airship);
    void AirshipSelected(ScrollViewSlot* slot);
    void ToggleRecycling(bool value);
    void RefreshAirshipInfo();
    void RefreshLevelsOverview();
    bool IsShown() const;

    // Window hooks.
    void BeforeHide();
    void RunAfterHide();
    void Hide() {}
};
