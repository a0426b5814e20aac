#pragma once
// A unit's definition: what its body, equipment, decisions and stats are made from. Hero
// definitions carry `Index` = their position in the heroes' collection + 1.

#include <string>

#include "Scripts/SharedAssets/IndexedItem.h"

class BodySet;
class EquipmentSet;
class CharacterBuilder;
class CharacterAI;
class CharacterStats;
class CharacterConfig_BM;

class CharacterDefinition : public IndexedItem {
public:
    ::BodySet* BodySet = nullptr;
    ::EquipmentSet* EquipmentSet = nullptr;
    ::CharacterBuilder* CharacterBuilder = nullptr;   // template of the body builder
    CharacterAI* CharacterAITemplate = nullptr;       // template of the decision script
    CharacterStats* CharacterStatsTemplate = nullptr; // template of the stats script
    CharacterConfig_BM* CharacterConfig = nullptr;
    std::string DefaultNameKey;  // read by nothing

    // Reads the optional "Config" object into a configuration of the unit's own.
    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
