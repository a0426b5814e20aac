/*
 * Binds a slot's widgets to a ScrollViewEntry and turns taps and presses into calls on the list,
 * the row's delegates and the tooltip events. Initialize has to run before the first Refresh,
 * because it records the template background and picture size that Refresh falls back on. Refresh
 * keeps a plain pointer to the entry, and later taps and tooltips read the row through it, so the
 * entry must outlive its use by the slot. Filling and visibility are separate: Refresh leaves the
 * slot shown or hidden as it was, and Show and Hide switch it.
 */
#include "Scripts/UI/ScrollViewSlot.h"

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/SlotEffect.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Copies the template's settings and widget pointers but not the running state: the controller,
// entry, active flag, original background and picture size take their defaults, so a copy needs
// its own Initialize. The pointers still name the source's widgets until OnCloned has run.
ScrollViewSlot::ScrollViewSlot(const ScrollViewSlot& o)
    : Component(o), SlotRT(o.SlotRT), BgrImage(o.BgrImage), MainImage(o.MainImage), MainImage2(o.MainImage2),
      Image3(o.Image3), FilledImage(o.FilledImage), ColouredImage(o.ColouredImage), Text1(o.Text1), Text2(o.Text2),
      Text3(o.Text3), Button1(o.Button1), Button2(o.Button2), Notification(o.Notification), PlayTapSpund(o.PlayTapSpund),
      EffectButton1(o.EffectButton1), EffectButton2(o.EffectButton2), EffectToolTip(o.EffectToolTip),
      TapSlotClip(o.TapSlotClip), EventTrigger(o.EventTrigger), ShowToolTip(o.ShowToolTip),
      OnSlotRefreshed(o.OnSlotRefreshed) {}

// Swaps the copied pointers for the clone's own counterparts; without this a clone would draw into
// the template's widgets. A new widget pointer has to be added both here and in the copy
// constructor.
void ScrollViewSlot::OnCloned(const engine::CloneMap& map) {
    SlotRT = map.Remap(SlotRT);
    BgrImage = map.Remap(BgrImage);
    MainImage = map.Remap(MainImage);
    MainImage2 = map.Remap(MainImage2);
    Image3 = map.Remap(Image3);
    FilledImage = map.Remap(FilledImage);
    ColouredImage = map.Remap(ColouredImage);
    Text1 = map.Remap(Text1);
    Text2 = map.Remap(Text2);
    Text3 = map.Remap(Text3);
    Button1 = map.Remap(Button1);
    Button2 = map.Remap(Button2);
    Notification = map.Remap(Notification);
    EffectButton1 = map.Remap(EffectButton1);
    EffectButton2 = map.Remap(EffectButton2);
    EffectToolTip = map.Remap(EffectToolTip);
    EventTrigger = map.Remap(EventTrigger);
}

// Points into the entry itself, so the result is good for as long as that entry is; null while no
// row is bound.
ProcessedIndexedItem* ScrollViewSlot::ProcessedItemInSlot() const { return Entry ? &Entry->ProcessedItem : nullptr; }
// An empty slot gives 0, which is also the default Index of an entry, so 0 alone doesn't tell the
// two apart.
int ScrollViewSlot::IndexInSlot() const { return Entry ? Entry->Index : 0; }

void ScrollViewSlot::Initialize(::ScrollViewController* _controller) {
    ScrollViewController = _controller;
    // Read before any Refresh replaces the sprite; on a later call a row's own background would be
    // recorded as the fallback.
    if (BgrImage) OrigBgrSprite = BgrImage->sprite;
    if (MainImage)
        if (auto* rect = MainImage->GetComponent<engine::RectTransform>()) OriginalImageSize = rect->sizeDelta;
    // SlotEffectScaleAndStay records its resting scale here, so this must come before the first
    // selection enlarges it.
    for (SlotEffect* effect : {EffectButton1, EffectButton2, EffectToolTip})
        if (effect) effect->Initialize();
    if (Notification) Notification->Initialize();
    gameObject().SetActive(false);
}

void ScrollViewSlot::Refresh(ScrollViewEntry* _entry) {
    Entry = _entry;
    // A null entry only unbinds the row: the widgets keep their former look and OnSlotRefreshed
    // isn't raised.
    if (!_entry) return;
    // The slot is reused for other rows, so a row without a background has to put the template's
    // back, or the previous row's would stay.
    if (BgrImage) BgrImage->sprite = _entry->BgrSprite ? _entry->BgrSprite : OrigBgrSprite;
    auto button = [](engine::Button* b, bool visible, bool hasDelegate) {
        if (!b) return;
        b->interactable = visible && hasDelegate;
        b->gameObject().SetActive(visible);
    };
    button(Button1, _entry->Button1Visible, static_cast<bool>(_entry->Button1Delegate));
    button(Button2, _entry->Button2Visible, static_cast<bool>(_entry->Button2Delegate));
    const IndexedItem* item = _entry->ProcessedItem.IndexedItem;
    // An item's Icon wins over ItemSprite even when both are set.
    const engine::Sprite* picture = item ? item->Icon : _entry->ItemSprite;
    if (MainImage) Helpers::FitSpriteToImage(picture, MainImage, OriginalImageSize.y);
    // Without a sprite the image is disabled, not cleared; the old sprite stays in it unseen until
    // a later row brings a new one.
    auto extra = [](engine::Image* image, const engine::Sprite* sprite) {
        if (!image) return;
        image->SetEnabled(sprite != nullptr);
        if (sprite) image->sprite = sprite;
    };
    extra(MainImage2, _entry->ItemSprite2);
    extra(Image3, _entry->ItemSprite3);
    if (FilledImage) FilledImage->fillAmount = _entry->FillValue;
    if (ColouredImage) ColouredImage->color = _entry->ItemSpriteColor;
    auto line = [](engine::Text* text, const std::string& value) {
        if (!text) return;
        text->SetEnabled(!value.empty());
        if (!value.empty()) text->text = value;
    };
    line(Text1, _entry->Text1);
    line(Text2, _entry->Text2);
    line(Text3, _entry->Text3);
    // The picture catches the press for the event trigger, so it becomes a raycast target only
    // when a trigger exists. With tooltips off, just the trigger is disabled and raycastTarget
    // stays as it was.
    if (ShowToolTip) {
        if (EventTrigger) EventTrigger->SetEnabled(true);
        if (MainImage) MainImage->raycastTarget = EventTrigger != nullptr;
    } else if (EventTrigger) {
        EventTrigger->SetEnabled(false);
    }
    // A grade of 0 leaves a badge as it is; a reset or a hide takes it away.
    if (_entry->NotificationGrade > 0 && Notification) Notification->Show(Helpers_BM::ColorForNotifGrade(_entry->NotificationGrade));
    // Raised last, so that listeners find the slot completely filled.
    OnSlotRefreshed.Invoke();
}

void ScrollViewSlot::Show() {
    isActive = true;
    gameObject().SetActive(true);
}

// The entry stays bound after a hide; a new Refresh replaces it.
void ScrollViewSlot::Hide() {
    isActive = false;
    if (Notification) Notification->Hide(true);
    gameObject().SetActive(false);
}

// Brings a raised or enlarged slot back to rest at once. SlotEffectScale has no Reset of its own,
// so a running pulse plays to its end.
void ScrollViewSlot::Reset() {
    if (Notification) Notification->Hide(true);
    for (SlotEffect* effect : {EffectButton1, EffectButton2, EffectToolTip})
        if (effect) effect->Reset();
}

void ScrollViewSlot::PositionSlot(engine::Vec2 _pos) {
    if (SlotRT) SlotRT->anchoredPosition = _pos;
}

void ScrollViewSlot::Button1Tapped() { ButtonTapped(true); }
void ScrollViewSlot::Button2Tapped() { ButtonTapped(false); }

void ScrollViewSlot::ButtonTapped(bool first) {
    // The list hears of the selection before Entry is read, so the action below comes from the row
    // the slot holds once SlotSelected has returned.
    if (ScrollViewController) ScrollViewController->SlotSelected(this);
    if (Entry) {
        // A copy: the action may refill the list, and with it this row.
        const SlotButtonTapped action = first ? Entry->Button1Delegate : Entry->Button2Delegate;
        if (action) {
            // This clip needs an action to play, while the general tap sound below depends on
            // PlayTapSpund alone; one tap can start both.
            Globals::PlaySound(TapSlotClip);
            action(this);
        }
    }
    if (PlayTapSpund) Globals::PlayTapSound();
    if (SlotEffect* effect = first ? EffectButton1 : EffectButton2) effect->Go(true, false);
}

// Selects the slot even when no tooltip event is configured. With no entry bound the event carries
// a null item.
void ScrollViewSlot::ToolTipShow() {
    if (ScrollViewController) ScrollViewController->SlotSelected(this);
    if (Globals::Config_events && Globals::Config_events->ToolTipShowEvent) {
        // The tooltip stands over the slot as it shows on the screen.
        const engine::Vec3 p = UiScreenPoint(transform());
        Globals::Config_events->ToolTipShowEvent->Raise({p.x, p.y, 0}, "",
                                                        Entry ? Entry->ProcessedItem.IndexedItem : nullptr);
    }
    if (EffectToolTip) EffectToolTip->Go(true, false);
}

// Raises the hide event and nothing more; the selection made by ToolTipShow stays.
void ScrollViewSlot::ToolTipHide() {
    if (Globals::Config_events && Globals::Config_events->ToolTipHideEvent)
        Globals::Config_events->ToolTipHideEvent->Raise();
}
