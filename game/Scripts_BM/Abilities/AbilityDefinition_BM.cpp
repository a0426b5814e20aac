/*
 * Turns an ability's content entry into a definition, and that definition into a wired controller
 * object. A table of kinds drives the loading: it says which references an entry must have, which
 * buff slots and values are read and how many description types are valid. LoadContent resolves
 * names through the asset registry, so the assets an entry refers to must be registered before it
 * is read. It reports problems as faults on the entry and carries on. Build then picks the
 * controller by Kind, fills in what is particular to it and finally copies the fields shared by
 * all kinds.
 */
#include "Scripts_BM/Abilities/AbilityDefinition_BM.h"

#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"

#include <algorithm>

#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts_BM/Abilities/AbilityController_cast_spell.h"
#include "Scripts_BM/Abilities/AbilityController_charge.h"
#include "Scripts_BM/Abilities/AbilityController_purge_wave.h"
#include "Scripts_BM/Abilities/AbilityController_rage.h"
#include "Scripts_BM/Abilities/AbilityController_retired.h"
#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"
#include "Scripts_BM/Abilities/AbilityController_throw_object.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Spells/SpellDefinition_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// What LoadContent demands and accepts for one kind. Names in buffSlots and values are the exact
// keys of the entry's "Buffs" and "Values" objects, and Build looks them up by the same spelling,
// so a rename has to be made in both places.
struct KindRules {
    std::string_view name;
    bool needsSpell;
    bool needsProjectile;
    std::vector<std::string_view> buffSlots;
    std::vector<std::string_view> values;
    int descriptionTypes;  // how many description types the kind knows
};

// The table is built on the first call and stays unchanged for the rest of the program, which is
// why RulesOf can return pointers into it. A new kind needs a row here and a way for Build to
// create its controller. The counts for cast_spell and throw_object must follow their
// DescriptionTypes enums, because Build casts the number straight to the enum; throw_object has 11
// types, so 0 to 10 are accepted.
const std::vector<KindRules>& Kinds() {
    static const std::vector<KindRules> kinds = {
        {"cast_spell", true, false, {}, {}, 10},
        {"charge", false, false, {"Buff_knockback_target", "Buff_knockback_striker", "Buff_strength", "Buff_shield"}, {}, 1},
        {"purge_wave", false, true, {}, {"TargetDirection"}, 1},
        {"rage", false, false, {"BuffSpeed", "BuffStrength", "BuffShieldMelee", "BuffShieldPiercing", "BuffShieldMagical"}, {}, 1},
        {"shoot_projectile", false, true, {}, {"ShootDistance", "NumberOfShots", "ShotsSpacingX", "DamagePoints"}, 1},
        {"throw_object", false, true, {}, {"TargetDirection"}, 11},
        // The airship's own: one bomb dropped from the airship.
        {"airship_drop_explosive", false, true, {}, {"DamagePercent"}, 1},
        // The older kinds: only their localised text as description.
        {"acid_haze", false, true, {}, {}, 1},
        {"Aegis_of_Warding", true, false, {}, {}, 1},
        {"alt_arrows_explosive", false, false, {"BuffAltProjectile"}, {}, 1},
        {"Arcane_Blessing", true, false, {}, {}, 1},
        {"dry_acid_ice", false, true, {}, {"DamagePercent"}, 1},
        {"freezer_boomerang", false, true, {}, {"DamagePercent"}, 1},
        {"heal", true, false, {}, {}, 1},
        {"heal_rune", true, false, {}, {}, 1},
        {"hot_stones", false, true, {}, {"NumberOfShots", "DamagePercent", "AngleFrom", "AngleTo", "SpeedFrom", "SpeedTo"}, 1},
        {"Magic_Barrier", true, false, {}, {}, 1},
        {"multi_arrows", false, true, {}, {"ShootDistance", "NumberOfShots", "ShotsSpacingX"}, 1},
        {"poison_arrows", false, true, {}, {"DamagePercent", "ShootDistance", "NumberOfShots", "ShotsSpacingX"}, 1},
        {"poison_flask", false, true, {}, {}, 1},
        {"rage_of_Harrogast", false, false, {"BuffSpeed", "BuffStrength", "BuffInvulnerability"}, {}, 1},
        {"resurrection", false, false, {}, {}, 1},
        {"skyfirestorm", true, false, {}, {"StartOffsetX"}, 1},
        {"timed_bomb", false, true, {}, {"DamagePercent"}, 1},
        {"time_distortion", true, false, {}, {}, 1},
    };
    return kinds;
}

// Null means an unknown kind; callers must test for it before using the rules.
const KindRules* RulesOf(std::string_view kind) {
    for (const KindRules& rules : Kinds())
        if (rules.name == kind) return &rules;
    return nullptr;
}

// Tells a value left out from one written as 0: a missing key gives the fallback, a stored 0 is
// returned as 0.
float ValueOr(const std::map<std::string, float, std::less<>>& values, std::string_view key, float fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

}  // namespace

std::vector<std::string> AbilityDefinition_BM::KindNames() {
    std::vector<std::string> names;
    for (const KindRules& rules : Kinds()) names.emplace_back(rules.name);
    return names;
}

void AbilityDefinition_BM::LoadContent(ContentEntry& entry) {
    auto& registry = engine::AssetRegistry::Instance();
    Kind = entry.RequiredString("Kind");
    const KindRules* rules = RulesOf(Kind);
    // An empty Kind is left to RequiredString. With an unknown kind rules stays null, and the
    // checks below that depend on the kind are skipped rather than adding faults that follow from
    // this one.
    if (!rules && !Kind.empty()) entry.Fault("\"Kind\" " + Kind + " is no ability kind");
    Index = entry.RequiredInt("Index", 0, ContentEntry::MaxIndex);
    LocalisedName = entry.RequiredString("LocalisedName");
    LocalisedDescription = entry.String("LocalisedDescription");
    // Passing the member as its own fallback keeps the default from the class when the key is
    // absent, here 8.
    Cooldown = entry.Float("Cooldown", Cooldown);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // faulted too.
    if (!(Cooldown >= 0.0f)) entry.Fault("\"Cooldown\" must not be below 0");
    DefaultCharges = entry.Int("DefaultCharges", DefaultCharges, 0, ContentEntry::MaxCount);
    Instant = entry.Bool("Instant", Instant);
    Resurrection = entry.Bool("Resurrection", Resurrection);
    Upgradable = entry.Bool("Upgradable", Upgradable);
    MaxLevel = entry.Int("MaxLevel", MaxLevel, 1, ContentEntry::MaxLevel);
    const std::string calculation = entry.String("CalculationType", "PERCENT");
    if (auto value = BuffCalculationTypeFromString(calculation))
        CalculationType = *value;
    else
        entry.Fault("\"CalculationType\" " + calculation + " is not PERCENT or ADDON");
    BaseValue = entry.Float("BaseValue", BaseValue);
    GainPerLevel = entry.Float("GainPerLevel", GainPerLevel);
    DescriptionType = entry.Int("DescriptionType", 0, 0);
    // The types count from 0, so a kind with one description type accepts just 0.
    if (rules && DescriptionType >= rules->descriptionTypes) entry.Fault("\"DescriptionType\" is out of the kind's range");
    // The catalogue was read by its own loader: its items are found by name in the registry.
    entry.Objects("UpgradeRequirements", [&](ContentEntry& inner) {
        const std::string item = inner.RequiredString("Item");
        ::IndexedItem* found = registry.Find<::IndexedItem>(item);
        if (!found && !item.empty()) inner.Fault("\"Item\" " + item + " names no catalogue item");
        // The requirement is added even when its item was not found. That keeps the list from
        // being empty, so the check after the loop does not raise a second fault for the same
        // mistake. It also means the item pointer can be null here.
        UpgradeRequirements.emplace_back(found, inner.Int("BasicQuantity", 1, 0), inner.Float("GainPerLevelCoef", 0.0f));
        inner.ReportUnreadKeys();
    });
    if (Upgradable && UpgradeRequirements.empty())
        entry.Fault("an upgradable ability needs \"UpgradeRequirements\"");

    // A name that resolves to nothing and a name left out are separate faults: the first is
    // reported for any kind, the second just for kinds that need a spell. The projectile below
    // follows the same pattern.
    if (const std::string spell = entry.String("Spell"); !spell.empty()) {
        Spell = registry.Find<SpellDefinition_BM>(spell);
        if (!Spell) entry.Fault("\"Spell\" " + spell + " names no spell");
    } else if (rules && rules->needsSpell) {
        entry.Fault("the kind " + Kind + " needs a \"Spell\"");
    }
    if (const std::string projectile = entry.String("Projectile"); !projectile.empty()) {
        Projectile = registry.Find<ProjectileTemplate>(projectile);
        if (!Projectile) entry.Fault("\"Projectile\" " + projectile + " names no projectile");
    } else if (rules && rules->needsProjectile) {
        entry.Fault("the kind " + Kind + " needs a \"Projectile\"");
    }
    entry.Object("Buffs", [&](ContentEntry& buffs) {
        // Without rules there is no list of valid slots, so the keys are neither read nor reported
        // as unread.
        if (!rules) return;
        for (std::string_view slot : rules->buffSlots) {
            const std::string name = buffs.String(slot);
            // Slots are optional. One left out gets no entry in Buffs, and Build then passes null
            // for it.
            if (name.empty()) continue;
            // Only a buff that was found is stored, so Buffs holds no null pointers; Build relies
            // on this when it dereferences the entry.
            BuffDefinition_BM* buff = registry.Find<BuffDefinition_BM>(name);
            if (!buff)
                buffs.Fault("\"" + std::string(slot) + "\" " + name + " names no buff");
            else
                Buffs[std::string(slot)] = buff;
        }
        // Keys outside the kind's slots were not read above, so this is where a misspelt or
        // foreign slot comes to light.
        buffs.ReportUnreadKeys();
    });
    entry.Object("Values", [&](ContentEntry& values) {
        if (!rules) return;
        // Storing just the keys that are present lets Build tell them from missing ones and keep
        // the controller's own default for the latter.
        for (std::string_view key : rules->values)
            if (values.Has(key)) Values[std::string(key)] = values.Float(key, 0.0f);
        values.ReportUnreadKeys();
    });
    // Build casts this number to int, and casting a float beyond the range of int is undefined, so
    // the size is checked here while it is still a float. A missing key counts as 0 and passes.
    if (const float shots = ValueOr(Values, "NumberOfShots", 0.0f); shots < 0.0f)
        entry.Fault("\"NumberOfShots\" must not be below 0");
    else if (shots > static_cast<float>(ContentEntry::MaxCount))
        entry.Fault("\"NumberOfShots\" is " + std::to_string(shots) + ", out of range (to " +
                    std::to_string(ContentEntry::MaxCount) + ")");
    if (const std::string study = entry.String("UpgradeBlueprint", ""); !study.empty()) {
        UpgradeBlueprint = registry.Find<Blueprint>(study);
        if (!UpgradeBlueprint) entry.Fault("\"UpgradeBlueprint\" " + study + " names no blueprint");
    }
    for (const std::string& name : entry.Strings("Artefacts")) {
        // Names that are not found are left out, so the list holds no null pointers.
        Artefact* artefact = registry.Find<Artefact>(name);
        if (!artefact)
            entry.Fault("\"Artefacts\" " + name + " names no artefact");
        else
            Artefacts.push_back(artefact);
    }
    entry.Objects("AutomaticFor", [&](ContentEntry& use) {
        // The reference points into the vector, so nothing else may be added to AutomaticUses
        // until this callback is done. The element stays in the list even if its unit is not
        // found, with Unit null.
        AutomaticUse& automatic = AutomaticUses.emplace_back();
        const std::string unit = use.RequiredString("Unit");
        automatic.Unit = registry.Find<CharacterDefinition_BM>(unit);
        if (!automatic.Unit && !unit.empty()) use.Fault("\"Unit\" " + unit + " names no unit");
        automatic.AbilityFireDistance = use.Float("AbilityFireDistance", automatic.AbilityFireDistance);
        automatic.AbilityCooldown = use.Float("AbilityCooldown", automatic.AbilityCooldown);
        // The distance must be strictly positive while a cooldown of 0 is allowed; both checks
        // reject NaN as well.
        if (!(automatic.AbilityFireDistance > 0.0f)) use.Fault("\"AbilityFireDistance\" must be above 0");
        if (!(automatic.AbilityCooldown >= 0.0f)) use.Fault("\"AbilityCooldown\" must not be below 0");
        use.ReportUnreadKeys();
    });
}

// Creates the object under the parent and returns its controller, which is owned by that object as
// a component. The functions in world may be empty: calling an empty std::function throws, so each
// use is guarded and the matching pointer stays null.
AbilityController_BM* AbilityDefinition_BM::Build(engine::Scene& scene, engine::Transform* parent,
                                                  const AbilityWorld& world) const {
    engine::GameObject* object = scene.CreateObject(name(), parent);
    // Gives null both for a slot the entry left out and for a world without a buff source. It
    // captures by reference, so it must not be kept after Build returns.
    auto buff = [&](std::string_view slot) -> BuffController* {
        auto it = Buffs.find(slot);
        return it != Buffs.end() && world.Buff ? world.Buff(*it->second) : nullptr;
    };
    AbilityController_BM* ability = nullptr;
    if (Kind == "cast_spell") {
        auto* kind = object->AddComponent<AbilityController_cast_spell>();
        kind->DescriptionType = static_cast<AbilityController_cast_spell::DescriptionTypes>(DescriptionType);
        ability = kind;
    } else if (Kind == "charge") {
        auto* kind = object->AddComponent<AbilityController_charge>();
        kind->Buff_knockback_target = buff("Buff_knockback_target");
        kind->Buff_knockback_striker = buff("Buff_knockback_striker");
        kind->Buff_strength = buff("Buff_strength");
        kind->Buff_shield = buff("Buff_shield");
        ability = kind;
    } else if (Kind == "purge_wave") {
        auto* kind = object->AddComponent<AbilityController_purge_wave>();
        // The freshly made component supplies the fallback, so the default is kept in one place,
        // the controller class.
        kind->TargetDirection = ValueOr(Values, "TargetDirection", kind->TargetDirection);
        kind->ActivePlayers = world.ActivePlayers;
        ability = kind;
    } else if (Kind == "rage") {
        auto* kind = object->AddComponent<AbilityController_rage>();
        kind->BuffSpeed = buff("BuffSpeed");
        kind->BuffStrength = buff("BuffStrength");
        kind->BuffShieldMelee = buff("BuffShieldMelee");
        kind->BuffShieldPiercing = buff("BuffShieldPiercing");
        kind->BuffShieldMagical = buff("BuffShieldMagical");
        ability = kind;
    } else if (Kind == "shoot_projectile") {
        auto* kind = object->AddComponent<AbilityController_shoot_projectile>();
        kind->ShootDistance = ValueOr(Values, "ShootDistance", kind->ShootDistance);
        // Left out, this gives the controller's 3 shots; an explicit 0 is kept, and
        // ShootMultiArrows then returns without firing.
        kind->NumberOfShots = static_cast<int>(ValueOr(Values, "NumberOfShots", static_cast<float>(kind->NumberOfShots)));
        kind->ShotsSpacingX = ValueOr(Values, "ShotsSpacingX", kind->ShotsSpacingX);
        // The content stores this choice as a number: 1 takes the points from the equipment, while
        // 0 or a missing key means none.
        kind->DamagePoints = ValueOr(Values, "DamagePoints", 0.0f) > 0.0f
                                 ? AbilityController_shoot_projectile::DamagePointsTypes::FROM_EQUIPMENT
                                 : AbilityController_shoot_projectile::DamagePointsTypes::ZERO;
        ability = kind;
    } else if (Kind == "airship_drop_explosive") {
        auto* kind = object->AddComponent<AIRSHIP_drop_explosive>();
        kind->DamagePercent = ValueOr(Values, "DamagePercent", kind->DamagePercent);
        if (Projectile && world.Pool) kind->ExplosivesPool01 = world.Pool(*Projectile);
        // Its buttons show the bomb it drops; the picture itself is never drawn in the world.
        if (Projectile) {
            kind->Icon = object->AddComponent<engine::SpriteRenderer>();
            // The sprite is a pointer into the projectile definition, so that definition must
            // outlive this object.
            kind->Icon->sprite = &Projectile->Picture;
            kind->Icon->SetEnabled(false);
        }
        ability = kind;
    } else if (Kind != "throw_object") {
        // The remaining kinds are built elsewhere from the same ingredients. The two lambdas refer
        // to this call's locals and to this definition, so they serve during the call and must not
        // be stored.
        ability = BuildRetiredAbility(Kind, *object,
                                      {buff, [this](std::string_view key, float fallback) { return ValueOr(Values, key, fallback); },
                                       Spell && world.Spell ? world.Spell(Spell->name()) : nullptr,
                                       Projectile && world.Pool ? world.Pool(*Projectile) : nullptr});
    }
    // Reached by throw_object itself, and by any other kind for which BuildRetiredAbility gave
    // null. Every path therefore has a controller before the shared fields are set.
    if (!ability) {
        auto* kind = object->AddComponent<AbilityController_throw_object>();
        kind->DescriptionType = static_cast<AbilityController_throw_object::DescriptionTypes>(DescriptionType);
        kind->TargetDirection = ValueOr(Values, "TargetDirection", kind->TargetDirection);
        ability = kind;
    }
    ability->Index = Index;
    ability->LocalisedName = LocalisedName;
    ability->LocalisedDescription = LocalisedDescription;
    ability->Cooldown = Cooldown;
    ability->DefaultCharges = DefaultCharges;
    ability->Instant = Instant;
    ability->Resurrection = Resurrection;
    ability->Upgradable = Upgradable;
    ability->MaxLevel = MaxLevel;
    ability->CalculationType = CalculationType;
    ability->BaseValue = BaseValue;
    ability->GainPerLevel = GainPerLevel;
    ability->UpgradeRequirements = UpgradeRequirements;
    // Spell and pool are wired here for all kinds, so the branches above fetch them just where a
    // controller needs them in a field of its own.
    if (Spell && world.Spell) ability->AbilitySpell = world.Spell(Spell->name());
    if (Projectile && world.Pool) ability->AbilityProjectilePool = world.Pool(*Projectile);
    return ability;
}
