#pragma once
// One visual slot of a list: draws one data row (pictures, fill, tint, three text lines, two
// buttons) and reports taps to its list, which marks the selection with the slot effects.
// Slots are pooled by their list: never destroyed, only hidden. A row's notification grade
// shows as a badge in the grade's colour.

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class Notification;
class ScrollViewController;
class ScrollViewEntry;
class SlotEffect;
class ProcessedIndexedItem;

class ScrollViewSlot : public engine::Component {
public:
    ScrollViewSlot() = default;
    ScrollViewSlot(const ScrollViewSlot& other);

    engine::RectTransform* SlotRT = nullptr;  // required
    engine::Image* BgrImage = nullptr;        // required
    engine::Image* MainImage = nullptr;       // required
    engine::Image* MainImage2 = nullptr;
    engine::Image* Image3 = nullptr;
    engine::Image* FilledImage = nullptr;
    engine::Image* ColouredImage = nullptr;
    engine::Text* Text1 = nullptr;
    engine::Text* Text2 = nullptr;
    engine::Text* Text3 = nullptr;
    engine::Button* Button1 = nullptr;
    engine::Button* Button2 = nullptr;
    ::Notification* Notification = nullptr;  // the badge
    bool PlayTapSpund = true;
    SlotEffect* EffectButton1 = nullptr;
    SlotEffect* EffectButton2 = nullptr;
    SlotEffect* EffectToolTip = nullptr;
    engine::AudioClip* TapSlotClip = nullptr;
    engine::Component* EventTrigger = nullptr;  // press and release: ToolTipShow and ToolTipHide
    bool ShowToolTip = true;
    ResponseList<> OnSlotRefreshed;

    bool isActive = false;
    ::ScrollViewController* ScrollViewController = nullptr;
    engine::Vec2 OriginalImageSize;
    ScrollViewEntry* Entry = nullptr;
    const engine::Sprite* OrigBgrSprite = nullptr;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    ProcessedIndexedItem* ProcessedItemInSlot() const;
    int IndexInSlot() const;

    void Initialize(::ScrollViewController* _controller);
    void Refresh(ScrollViewEntry* _entry);
    void Show();
    void Hide();
    void Reset();
    void PositionSlot(engine::Vec2 _pos);
    void Button1Tapped();
    void Button2Tapped();
    void ToolTipShow();
    void ToolTipHide();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ButtonTapped(bool first);
};
