/*
 * Fills a unit definition from its content entry, after the base class has read its own share.
 * Plain values are read at once, while links to other assets are handed to the loader as addresses
 * inside this object to be filled in. The definition and its list slots must therefore not move
 * before the loader has resolved them.
 */
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"

void CharacterDefinition_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    CharacterDefinition::LoadContent(entry, loader);
    const std::string kind = entry.RequiredString("AttackType");
    // An empty kind gets no second message here; only a word that is present but unknown does.
    if (auto type = AttackTypeFromString(kind))
        AttackType = *type;  // NONE: a unit that does not fight, such as an encounter's visitor
    else if (!kind.empty())
        entry.Fault("\"AttackType\" " + kind + " is not MELEE, RANGED, MAGICAL or NONE");
    // Each optional value passes its current content as the default, so an absent key keeps what
    // the header set. Plastic must be read before the drop check further down.
    Plastic = entry.Bool("Plastic", Plastic);
    Boss = entry.Bool("Boss", Boss);
    PlayerMenuInfo = entry.Bool("PlayerMenuInfo", PlayerMenuInfo);
    HelmetAllowed = entry.Bool("HelmetAllowed", HelmetAllowed);
    AttackRange = entry.Float("AttackRange", AttackRange);
    if (AttackRange < 0.0f) entry.Fault("\"AttackRange\" must not be below 0");
    AutomaticAbilityProbabFixed = entry.Float("AutomaticAbilityProbabFixed", AutomaticAbilityProbabFixed);
    // An absent key means NEAREST, so only a strategy that is written out can be faulty.
    const std::string strategy = entry.String("TagretSeekStrategy", "NEAREST");
    if (auto seek = TargetSeekStrategyFromString(strategy))
        TagretSeekStrategy = *seek;
    else
        entry.Fault("\"TagretSeekStrategy\" " + strategy + " is not NEAREST");
    DroppedObjects.ScaleFactorValuable = entry.Float("ScaleFactorValuable", DroppedObjects.ScaleFactorValuable);
    DroppedObjects.ScaleFactorBones = entry.Float("ScaleFactorBones", DroppedObjects.ScaleFactorBones);
    loader.ReferList(entry, "AllowedWeapons", &AllowedWeapons, "weapon");
    loader.ReferList(entry, "AllowedArmor", &AllowedArmor, "armour");
    loader.ReferList(entry, "AllowedShields", &AllowedShields, "shield");
    loader.ReferList(entry, "AllowedHelmets", &AllowedHelmets, "helmet");
    loader.ReferList(entry, "AllowedArrows", &AllowedArrows, "arrow");
    // The loader is given the address of each item's IndexedItem. Reserving the full count first
    // keeps emplace_back from reallocating and leaving those addresses dangling.
    DroppedObjects.DroppedItems.reserve(entry.ArraySize("DroppedItems"));
    entry.Objects("DroppedItems", [&](ContentEntry& inner) {
        ProcessedIndexedItem& item = DroppedObjects.DroppedItems.emplace_back(nullptr, inner.Int("Quantity", 1, 1));
        loader.Refer(inner, "Item", &item.IndexedItem, "catalogue item", true);
    });
    // A caught plastic monster is rewarded with its first drop.
    if (Plastic && DroppedObjects.DroppedItems.empty()) entry.Fault("a plastic monster needs at least one \"DroppedItems\" entry");
    loader.Refer(entry, "StatsPotion", &StatsPotion, "potion");
    Artefacts.assign(entry.ArraySize("Artefacts"), nullptr);  // filled in place: the slots must not move
    // Counts the visited entries to pick the slot: three entries give three null slots, filled at
    // 0, 1 and 2.
    std::size_t artefact = 0;
    entry.Objects("Artefacts", [&](ContentEntry& inner) {
        loader.Refer(inner, "Artefact", &Artefacts[artefact++], "artefact", true);
    });
}
