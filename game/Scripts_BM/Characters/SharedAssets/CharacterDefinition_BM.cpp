#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

#include "Scripts/SharedAssets/ContentLoader.h"

void CharacterDefinition_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    CharacterDefinition::LoadContent(entry, loader);
    const std::string kind = entry.RequiredString("AttackType");
    if (auto type = AttackTypeFromString(kind))
        AttackType = *type;  // NONE: a unit that does not fight, such as an encounter's visitor
    else if (!kind.empty())
        entry.Fault("\"AttackType\" " + kind + " is not MELEE, RANGED, MAGICAL or NONE");
    Plastic = entry.Bool("Plastic", Plastic);
}
