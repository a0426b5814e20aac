/*
 * Fills the text block for a chosen item and places the highlight on its list slot. Refresh asks
 * PrimaryStat for a label key, a number and a prefix, then writes a label column and a value
 * column whose lines pair up by position. A null item hides and empties the three texts. The
 * highlight works on its own and shares no state with the text block.
 */
#include "Scripts_BM/UI/HeroWindow/EquipmentDetails_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void SetShownText(engine::Text* text, bool shown, const std::string& value = {}) {
    // Text fields are optional, so a layout may leave some out. A hidden text is also emptied, so
    // an old item's words cannot come back when it is enabled again.
    if (!text) return;
    text->SetEnabled(shown);
    text->text = shown ? value : std::string{};
}
}  // namespace

void EquipmentStatsGrouped::PrimaryStat(const EquipmentDefinition_BM& equipment, std::string& key, float& value,
                                        std::string& prefix) {
    // The results are reset first, because a caller may reuse its variables and a stat without a
    // case must come back with an empty key and 0.
    key.clear();
    prefix.clear();
    value = 0.0f;
    const float points = static_cast<float>(equipment.PointsToStat());
    switch (equipment.PrimaryStat) {
        case STATS_TYPE::CONSTITUTION: key = "Armor_capital"; value = points; break;
        case STATS_TYPE::STRENGTH: key = "Damage_capital"; value = points; break;
        case STATS_TYPE::DEXTERITY: key = "Dexterity"; break;
        case STATS_TYPE::DEFENCE: key = "Defence_capital"; value = points; break;
        case STATS_TYPE::MAXHP:
            key = "Vitality_capital";
            // Vitality is shown as health gained, not as points: with a bonus of 5 per point, 3
            // points give 15, shown behind a plus sign.
            value = GlobalParameters::EquipmentMaxHPBonus * points;
            prefix = "+";
            break;
        default: break;
    }
}

void EquipmentStatsGrouped::Refresh(const EquipmentDefinition_BM* equipment, const Character_BM*) {
    if (!equipment) {
        SetShownText(EquipmentName, false);
        SetShownText(StatsLabelText, false);
        SetShownText(StatsValuesText, false);
        return;
    }
    std::string key;
    float value = 0.0f;
    std::string prefix;
    PrimaryStat(*equipment, key, value, prefix);
    SetShownText(EquipmentName, true, equipment->LocalisedName());
    // Three label lines face three value lines: class, level, stat. Add or move a line in both
    // texts together, or the numbers stand beside the wrong labels.
    SetShownText(StatsLabelText, true,
                 LocalizationManager::Localize("Class") + ":\n" + LocalizationManager::Localize("Level_capital") +
                     ":\n" + (key.empty() ? std::string{} : LocalizationManager::Localize(key)) + ":");
    SetShownText(StatsValuesText, true,
                 std::to_string(equipment->Class) + "\n" + std::to_string(equipment->Level()) + "\n" + prefix +
                     Helpers::NumberToString(value, 2));
}

void SlotHighlighter_BM::Show(const engine::RectTransform* slot) {
    // The position is copied once, so a slot that moves later needs another Show.
    if (rt && slot) rt->anchoredPosition = slot->anchoredPosition;
    if (HighlightImage) HighlightImage->SetEnabled(true);
}

void SlotHighlighter_BM::Hide() {
    if (HighlightImage) HighlightImage->SetEnabled(false);
}
