#pragma once
// A kind of armour: for each damage type, the percentage of incoming damage that gets
// through. Damage of type UNKNOWN is scaled by the physical share; `DamageUnknown` is
// kept for the editor and read by nobody.

#include <string>

#include "engine/core/Asset.h"

class ArmorType : public engine::Asset {
public:
    std::string NameKey;  // localisation key of the armour's name
    float DamageUnknown = 100.0f;
    float DamagePhysical = 100.0f;
    float DamagePiercing = 100.0f;
    float DamageMagic = 100.0f;

    // The armour's name in the current language.
    std::string LocalisedName() const;
};
