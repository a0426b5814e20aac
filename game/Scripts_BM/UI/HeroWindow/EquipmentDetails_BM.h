#pragma once
// Pieces of the equipment page's details: the block naming the chosen item with its class,
// level and primary stat, and the highlight that sits on the chosen list slot.

#include <string>

#include "engine/core/Component.h"

class Character_BM;
class EquipmentDefinition_BM;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class EquipmentStatsGrouped : public engine::Component {
public:
    engine::Text* EquipmentName = nullptr;
    engine::Text* StatsLabelText = nullptr;
    engine::Text* StatsValuesText = nullptr;

    // Without an item every text is hidden.
    void Refresh(const EquipmentDefinition_BM* equipment, const Character_BM* hero);
    // The primary stat's label key, shown value and its prefix ("+" for vitality).
    static void PrimaryStat(const EquipmentDefinition_BM& equipment, std::string& key, float& value, std::string& prefix);
};

class SlotHighlighter_BM : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    engine::Image* HighlightImage = nullptr;

    // Moves onto the slot and shows.
    void Show(const engine::RectTransform* slot);
    void Hide();
};
