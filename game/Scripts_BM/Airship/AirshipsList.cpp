/*
 * Fills a scroll list with the unlocked airship types and shows the name and stats of the one
 * tapped. RefreshList rebuilds the entries, then finds the slot of the current airship and passes
 * it to ListEntryTapped, so opening the list and tapping a slot fill the texts by the same path.
 * Slots and types are linked by the type's Index. A tap changes selectedAirship and the display,
 * not the airship that is flying.
 */
#include "Scripts_BM/Airship/AirshipsList.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/SlotButtons.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Reads the template, not a scene object, so a type that has never been created can still be
// listed with its icon and stats. Null covers a missing type, a selection of 0 and one beyond the
// templates.
const AirshipVessel* FlyingTemplate(const Airship_BM* airship) {
    if (!airship) return nullptr;
    const int level = airship->SelectedLevel();
    if (level < 1 || level > airship->HighestLevel()) return nullptr;
    return airship->AirshipTemplates[static_cast<std::size_t>(level - 1)];
}

const AirshipsCollection_BM* Collection() {
    const Config_basic* basic = Globals_BM::Config_basic ? Globals_BM::Config_basic : Globals::Config_basic;
    return basic ? basic->AirshipsCollection : nullptr;
}

engine::RectTransform* PointerRect(RectTransformMove* move) {
    return move ? move->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void AirshipsList::Initialize() {
    if (ScrollViewController) ScrollViewController->Initialize(ScrollViewSlot);
    // The pointer's starting position is remembered because RefreshList takes its height from
    // there.
    if (engine::RectTransform* rt = PointerRect(PointerMove)) pointerPos = rt->anchoredPosition;
}

void AirshipsList::MovePointer(engine::Vec2 to) {
    if (engine::RectTransform* rt = PointerRect(PointerMove)) rt->anchoredPosition = to;
}

void AirshipsList::RefreshList() {
    selectedAirship = Globals_BM::actualAirship;
    if (!ScrollViewController) return;
    ScrollViewController->Reset();
    if (const AirshipsCollection_BM* all = Collection())
        for (Airship_BM* type : all->Collection) {
            const AirshipVessel* level = FlyingTemplate(type);
            // FlyingTemplate accepts a null type, which is why it can run before this check. A
            // type with unlocked levels but no valid selection is left out too, since it has no
            // icon or stats to show.
            if (!type || type->Level() <= 0 || !level) continue;
            ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(ScrollViewController, nullptr, type->Index, 0);
            if (!entry) continue;
            ScrollViewController->AddEntry(entry, level->Icon, 1, nullptr, nullptr, {1, 1, 1, 1}, nullptr,
                                           Helpers::NumberToString(type->SelectedLevel()), "", "", true,
                                           [this](::ScrollViewSlot* slot) { ListEntryTapped(slot); }, false, nullptr, 0);
        }
    // The slots are refreshed before they are bound and searched, as the loop below depends on
    // their active state, index and position.
    ScrollViewController->RefreshSlots(true);
    BindSlotButtons(ScrollViewController);
    if (!selectedAirship) return;
    for (::ScrollViewSlot* slot : ScrollViewController->InventorySlots) {
        if (!slot || !slot->IsActive() || slot->IndexInSlot() != selectedAirship->Index) continue;
        const engine::Vec2 at = slot->SlotRT ? slot->SlotRT->anchoredPosition : engine::Vec2{};
        MovePointer({at.x, pointerPos.y});
        ListEntryTapped(slot);
        break;
    }
}

void AirshipsList::ListEntryTapped(::ScrollViewSlot* slot) {
    if (!slot) return;
    // If no type has the slot's Index, the earlier selection stays and its stats are shown again.
    if (const AirshipsCollection_BM* all = Collection())
        for (Airship_BM* type : all->Collection)
            if (type && type->Index == slot->IndexInSlot()) selectedAirship = type;
    if (slot->SlotRT) {
        const engine::Vec2 at = slot->SlotRT->anchoredPosition;
        // The pointer goes half a slot height plus 7 above the slot's anchored position: at y 100
        // with a height of 80 it lands at 147.
        MovePointer({at.x, at.y + slot->SlotRT->sizeDelta.y * 0.5f + 7.0f});
    }
    const AirshipVessel* level = FlyingTemplate(selectedAirship);
    // A template was found only if selectedAirship is set, so the lines below use it without a
    // check of their own.
    if (!level) return;
    if (AirshipName) AirshipName->text = LocalizationManager::Localize(selectedAirship->LocaliseNameKey);
    std::string labels, values;
    level->GetStatsDescription(selectedAirship->SelectedLevel(), labels, values);
    if (DescriptionLabels) DescriptionLabels->text = labels;
    if (DescriptionValues) DescriptionValues->text = values;
}
