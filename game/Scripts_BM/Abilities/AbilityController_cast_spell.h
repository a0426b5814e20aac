#pragma once
// An ability that has its unit cast the ability's spell on itself, at once when Instant.

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/core/Math.h"

class AbilityController_cast_spell : public AbilityController_BM {
public:
    enum class DescriptionTypes { FROST_ARMOR = 0, RUNIC_REJUVENATION, METEORITE_RAIN, VAMPIRIC_TOUCH,
                                  ARCANE_ENCHANTMENT, LANCEGUARD_MASTERY, SPIRIT_LINK, PURGE_WAVE,
                                  SPELLGUARD_VEIL, SPECTRAL_ARROWS };
    DescriptionTypes DescriptionType = DescriptionTypes::FROST_ARMOR;
    engine::Vec3 startPos{};

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    // The localised text with the bound spell's numbers for the description type; the text
    // alone when the spell is not of the kind the type expects.
    std::string GetDescription() const override;
};
