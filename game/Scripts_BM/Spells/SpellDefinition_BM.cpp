/*
 * Turns a spell's content entry into checked fields, then builds from them the stopped spell
 * object that a pool copies. One table row per kind drives the reading: LoadContent finds the row
 * for Kind, reads the keys it lists, records a fault for each bad one and hands the names it read
 * to ResolveNames, which swaps them for loaded assets. Build runs later and reads only the stored
 * fields, so the keys it asks for must match the row's spelling exactly. A new kind needs both a
 * row in Kinds and a branch in Build.
 */
#include "Scripts_BM/Spells/SpellDefinition_BM.h"

#include <optional>
#include <utility>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Spells/SpellController_Arcane_Blessing.h"
#include "Scripts_BM/Spells/SpellController_Armor_Powerup.h"
#include "Scripts_BM/Spells/SpellController_Purge_Wave.h"
#include "Scripts_BM/Spells/SpellController_Silence_harmony.h"
#include "Scripts_BM/Spells/SpellController_Spirit_link.h"
#include "Scripts_BM/Spells/SpellController_Vampiric_touch_heal.h"
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"
#include "Scripts_BM/Spells/SpellController_Weapons_Powerup.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "Scripts_BM/Spells/SpellController_damage_over_time.h"
#include "Scripts_BM/Spells/SpellController_firestorm.h"
#include "Scripts_BM/Spells/SpellController_frostfire_volcano.h"
#include "Scripts_BM/Spells/SpellController_heal.h"
#include "Scripts_BM/Spells/SpellController_heal_flask.h"
#include "Scripts_BM/Spells/SpellController_heal_in_time.h"
#include "Scripts_BM/Spells/SpellController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_healing_cloud.h"
#include "Scripts_BM/Spells/SpellController_hit_targets_by_distance.h"
#include "Scripts_BM/Spells/SpellController_lightning_strike.h"
#include "Scripts_BM/Spells/SpellController_resin_reprisal.h"
#include "Scripts_BM/Spells/SpellController_shield.h"
#include "Scripts_BM/Spells/SpellController_shield_and_healing.h"
#include "Scripts_BM/Spells/SpellController_spectral_arrows.h"
#include "Scripts_BM/Spells/SpellController_throw_projectile.h"
#include "Scripts_BM/Spells/SpellController_time_distortion.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/ParticleEffect.h"

namespace {

// How a number of a kind is checked.
enum class Range { Any, Positive, NotNegative, Fraction, Flag };

// One number a kind reads from its entry. A Flag is read as a bool, so its default counts as true
// when it is not 0, and the result is stored as 1 or 0.
struct ValueKey {
    const char* key;
    float defaultValue;
    Range range;
};

// What one kind reads beyond the keys all spells share. Names in requiredBuffs must also stand in
// buffSlots, because the check for a missing buff looks only among the slots that were read. A
// defaultSet of NONE also means that the entry's "Set" key is not read at all.
struct KindInfo {
    const char* name;
    std::vector<ValueKey> values;
    std::vector<const char*> buffSlots;
    std::vector<const char*> requiredBuffs;
    bool buffList = false;
    const char* projectileKey = nullptr;  // required when set
    SPELL_SET defaultSet = SPELL_SET::NONE;
};

// The same five names that the shieldSlots helper in Build looks up. A slot renamed in one place
// only would be read from the content and then left null on the controller.
const std::vector<const char*> ShieldSlots{"BuffShieldMelee", "BuffShieldPiercing", "BuffShieldMagic",
                                           "BuffShieldDebuffs", "KnockbackBonus"};

// Takes its first list by value, so ShieldSlots itself is not changed: joining "BuffHealOverTime"
// to its five names gives a new list of six, with the shield names first.
std::vector<const char*> Join(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built on the first call and stays constant, which lets FindKind hand out pointers
// into it. Row order is the order KindNames reports.
const std::vector<KindInfo>& Kinds() {
    using R = Range;
    const auto enemies = SPELL_SET::ACTIVE_ENEMIES;
    const auto heroes = SPELL_SET::ACTIVE_HEROES;
    static const std::vector<KindInfo> kinds{
        {"acid_arrow_cloud", {{"DistanceX", 2, R::Positive}, {"MaxHitDistance", 3, R::Positive}}, {}, {}, true, nullptr, enemies},
        {"damage_over_time", {{"DistanceX", 2, R::Positive}, {"DamageInterval", 0.5f, R::Positive}}, {}, {}, false, nullptr, enemies},
        {"firestorm",
         {{"MinimumShots", 3, R::NotNegative},
          {"NoOfShotsGainPerLevel", 0.5f, R::NotNegative},
          {"MinDistanceFromPlayer", 1, R::Any},
          {"MaxDistanceFromPlayer", 6, R::Any},
          {"MaxDistancePerLevel", 6, R::NotNegative},
          {"MinStartHeight", 5, R::Any},
          {"MaxStartHeight", 9, R::Any}},
         {}, {}, false, "SkyFirestormPool", SPELL_SET::NONE},
        {"frostfire_volcano", {{"DistanceX", 2, R::Positive}, {"DamageInterval", 0.5f, R::Positive}}, {}, {}, true, nullptr, enemies},
        {"hit_targets_by_distance", {{"MaxHitDistance", 3, R::Positive}}, {}, {}, true, nullptr, enemies},
        {"lightning_strike", {{"StrikerDamage", 0, R::NotNegative}, {"StrikerDamagePercent", 0, R::NotNegative}}, {}, {}, false, nullptr, enemies},
        {"resin_reprisal", {{"PlasticsOnly", 1, R::Flag}, {"DistanceX", 2, R::Positive}, {"Interval", 0.5f, R::Positive}}, {}, {}, true, nullptr, enemies},
        {"throw_projectile", {{"TargetDirection", 1, R::Any}}, {}, {}, false, "ThrowFlaskPool", SPELL_SET::NONE},
        {"time_distortion", {}, {}, {}, false, nullptr, heroes},
        {"Arcane_Blessing", {{"DegradeCoef", 0.9f, R::Fraction}}, {}, {}, false, nullptr, heroes},
        {"Armor_Powerup", {{"Healing", 0, R::Flag}}, {"BuffShield", "BuffShieldDebuffs", "Buff_knockback_shield"},
         {"BuffShield", "BuffShieldDebuffs"}, false, nullptr, heroes},
        {"heal", {}, {}, {}, false, nullptr, heroes},
        {"healing_cloud", {{"MaxDistance", 3, R::Positive}}, {}, {}, false, nullptr, heroes},
        {"heal_flask", {{"MaxHealingDistance", 3, R::Positive}}, {}, {}, false, nullptr, heroes},
        {"heal_in_time", {{"MaxHealingDistance", 3, R::Positive}}, {"BuffHealOverTime"}, {"BuffHealOverTime"}, false, nullptr, heroes},
        {"heal_over_time", {}, {"BuffHealOverTime"}, {"BuffHealOverTime"}, false, nullptr, heroes},
        {"Purge_Wave", {}, {}, {}, false, nullptr, heroes},
        {"shield", {}, ShieldSlots, {}, false, nullptr, heroes},
        {"shield_and_healing", {}, Join(ShieldSlots, {"BuffHealOverTime"}), {"BuffHealOverTime"}, false, nullptr, heroes},
        {"spectral_arrows", {}, Join(ShieldSlots, {"AlternativeArrowsBuff", "BuffDMGMalus"}), {"AlternativeArrowsBuff"}, false, nullptr, heroes},
        {"Silence_harmony", {{"MaxDistance", 6, R::Positive}}, {"BuffHealOverTime", "BuffSilence"},
         {"BuffHealOverTime", "BuffSilence"}, false, nullptr, heroes},
        {"Spirit_link", {}, {"BuffSpiritLink", "BuffShieldPiercing", "BuffShieldMagical", "Buff_knockback_shield"}, {}, false, nullptr, heroes},
        {"Vampiric_touch_heal", {}, {"VampiricTouchBuff", "HealOnHitBuff", "KnockbackBuff"},
         {"VampiricTouchBuff", "HealOnHitBuff", "KnockbackBuff"}, false, nullptr, heroes},
        {"Vapors_of_vitality", {{"DegradeCoef", 0.8f, R::Fraction}}, {}, {}, false, nullptr, heroes},
        {"Weapons_Powerup", {}, {"BuffWeaponsPowerup", "Buff_knockback_shield", "BuffShieldMelee", "BuffShieldPiercing", "BuffShieldMagic"},
         {}, false, nullptr, heroes},
    };
    return kinds;
}

// Matches the whole name, case included: "Heal" finds nothing although "heal" is a kind. Null for
// an unknown or empty name.
const KindInfo* FindKind(std::string_view name) {
    for (const KindInfo& kind : Kinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// NONE has no word here, so content cannot ask for it; any other text gives nullopt, which
// LoadContent turns into a fault.
std::optional<SPELL_SET> SetFromString(std::string_view name) {
    if (name == "ActiveHeroes") return SPELL_SET::ACTIVE_HEROES;
    if (name == "AllHeroes") return SPELL_SET::ALL_HEROES;
    if (name == "ActiveEnemies") return SPELL_SET::ACTIVE_ENEMIES;
    return std::nullopt;
}

// A particle effect of its own under the spell object.
engine::ParticleEffect* Effect(engine::Scene& scene, engine::GameObject& spell, const char* name) {
    return scene.CreateObject(name, &spell.transform())->AddComponent<engine::ParticleEffect>();
}

}  // namespace

// NONE gives null, so a controller wired from it gets no set. The switch has no default case,
// which lets a compiler warn when a new SPELL_SET value is not handled.
CharactersRuntimeSet_BM* SpellWorld::SetOf(SPELL_SET set) const {
    switch (set) {
        case SPELL_SET::ACTIVE_HEROES: return ActiveHeroes;
        case SPELL_SET::ALL_HEROES: return AllHeroes;
        case SPELL_SET::ACTIVE_ENEMIES: return ActiveEnemies;
        case SPELL_SET::NONE: break;
    }
    return nullptr;
}

std::vector<std::string> SpellDefinition_BM::KindNames() {
    std::vector<std::string> names;
    for (const KindInfo& kind : Kinds()) names.emplace_back(kind.name);
    return names;
}

// The shared keys come first and are read even when the kind is unknown, so that one bad Kind does
// not hide other mistakes in the entry. A field whose text is not understood keeps the value it
// had.
void SpellDefinition_BM::LoadContent(ContentEntry& entry) {
    Kind = entry.RequiredString("Kind");
    // Null for an unknown kind. An empty Kind is not reported by the check below, which speaks
    // only of a name that no row has.
    const KindInfo* kind = FindKind(Kind);
    if (!Kind.empty() && !kind) entry.Fault("Kind \"" + Kind + "\" is not a kind of spell");
    Index = entry.RequiredInt("Index", 1, ContentEntry::MaxIndex);
    // The present value serves as the default. The range check below is written as "not inside"
    // rather than "outside" so that a NaN, which fails every comparison, is a fault as well; 0 and
    // 60 themselves pass.
    Duration = entry.Float("Duration", Duration);
    // A spell holds its copy and its effects for this long; beyond a minute it is a typing slip.
    if (!(Duration >= 0.0f && Duration <= 60.0f)) entry.Fault("Duration must lie between 0 and 60 seconds");
    const std::string calculation = entry.String("CalculationType", "PERCENT");
    if (auto value = BuffCalculationTypeFromString(calculation))
        CalculationType = *value;
    else
        entry.Fault("CalculationType \"" + calculation + "\" is neither PERCENT nor ADDON");
    BaseValue = entry.Float("BaseValue", BaseValue);
    GainPerLevel = entry.Float("GainPerLevel", GainPerLevel);
    // Everything below depends on the kind's row, so without one Set, Values, the buffs and the
    // projectile are left untouched.
    if (!kind) return;

    // The default goes in first, so a missing or unknown "Set" leaves the kind's usual units.
    // firestorm and throw_projectile have NONE here and skip the key.
    Set = kind->defaultSet;
    if (kind->defaultSet != SPELL_SET::NONE) {
        const std::string set = entry.String("Set");
        if (!set.empty()) {
            if (auto value = SetFromString(set))
                Set = *value;
            else
                entry.Fault("Set \"" + set + "\" is none of ActiveHeroes, AllHeroes, ActiveEnemies");
        }
    }
    // Each key of the row ends up in Values, either read or by default, so Build finds a number
    // for every key the row lists.
    for (const ValueKey& key : kind->values) {
        float value = key.defaultValue;
        if (key.range == Range::Flag) {
            // Exactly 1 or 0 is stored, which is why Build can turn a flag back into a bool by
            // comparing it with 0.
            value = entry.Bool(key.key, key.defaultValue != 0.0f) ? 1.0f : 0.0f;
        } else {
            value = entry.Float(key.key, key.defaultValue);
            // Limits by example: DistanceX (Positive) refuses 0, MinimumShots (NotNegative)
            // accepts 0 but not -1, and DegradeCoef (Fraction) accepts 1 but not 1.2. Any passes
            // everything and a Flag never gets here, so the last message below can only concern a
            // Fraction.
            const bool ok = key.range == Range::Any || (key.range == Range::Positive && value > 0.0f) ||
                            (key.range == Range::NotNegative && value >= 0.0f) ||
                            (key.range == Range::Fraction && value >= 0.0f && value <= 1.0f);
            if (!ok)
                entry.Fault(std::string(key.key) + (key.range == Range::Positive      ? " must be above 0"
                                                    : key.range == Range::NotNegative ? " must not be negative"
                                                                                      : " must lie between 0 and 1"));
        }
        // Stored even after a fault, so the checks between two values below still have both
        // numbers to compare.
        Values[key.key] = value;
    }
    // These four are Range::Any on their own; what matters is the order within each pair, and
    // equal ends are allowed. The check needs Values filled, and defaults take part: a
    // MinStartHeight of 10 with no MaxStartHeight is compared with 9 and is a fault.
    if (Kind == "firestorm") {
        if (Value("MinDistanceFromPlayer") > Value("MaxDistanceFromPlayer"))
            entry.Fault("MinDistanceFromPlayer must not exceed MaxDistanceFromPlayer");
        if (Value("MinStartHeight") > Value("MaxStartHeight")) entry.Fault("MinStartHeight must not exceed MaxStartHeight");
    }
    // The damage type is a word, not a number, so it cannot be a row's ValueKey and is read here.
    // Other kinds do not read the key.
    if (Kind == "lightning_strike") {
        const std::string type = entry.String("StrikerDamageType", "MAGIC");
        if (auto value = DamageTypeFromString(type))
            StrikerDamageType = *value;
        else
            entry.Fault("StrikerDamageType \"" + type + "\" is not a damage type");
    }
    // Filled only for kinds whose row sets buffList. Order and duplicates are kept; an empty name
    // is passed on and skipped in ResolveNames.
    std::vector<std::string> buffNames;
    if (kind->buffList)
        entry.Objects("Buffs", [&buffNames](ContentEntry& buff) { buffNames.push_back(buff.RequiredString("Buff")); });
    // Only slots with a name go in, so a slot's absence means it was left out. The map sorts by
    // slot name, so ResolveNames reports its faults in that order and not in the row's.
    std::map<std::string, std::string, std::less<>> slotNames;
    for (const char* slot : kind->buffSlots) {
        const std::string name = entry.String(slot);
        if (!name.empty()) slotNames[slot] = name;
    }
    // Asks only whether a name was given. Whether that name leads to a buff is settled in
    // ResolveNames, so a slot gets one fault or the other, not both.
    for (const char* slot : kind->requiredBuffs)
        if (!slotNames.count(slot)) entry.Fault(std::string(slot) + " must name a buff");
    std::string projectileName;
    // The row's projectileKey is itself the key to read, such as "ThrowFlaskPool". An empty name
    // is reported here and passed over by ResolveNames, so it is not reported twice.
    if (kind->projectileKey) {
        projectileName = entry.String(kind->projectileKey);
        if (projectileName.empty()) entry.Fault(std::string(kind->projectileKey) + " must name a projectile");
    }
    // The names are looked up at this moment, so the buffs and projectiles must already be in the
    // asset registry.
    ResolveNames(entry, buffNames, slotNames, projectileName);
}

// Empties each target before filling it, so loading an entry again leaves no pointer from the
// earlier load. The definition keeps plain pointers to the registry's assets and never frees them.
void SpellDefinition_BM::ResolveNames(ContentEntry& entry, const std::vector<std::string>& buffNames,
                                      const std::map<std::string, std::string, std::less<>>& slotNames,
                                      const std::string& projectileName) {
    auto& registry = engine::AssetRegistry::Instance();
    // Records the fault itself and returns null, so callers need only skip a null. The key appears
    // only in the message: "Buffs" for the list, the slot's name otherwise.
    auto buffNamed = [&](const std::string& name, std::string_view key) -> BuffDefinition_BM* {
        BuffDefinition_BM* buff = registry.Find<BuffDefinition_BM>(name);
        if (!buff) entry.Fault(std::string(key) + " \"" + name + "\" names no buff");
        return buff;
    };
    Buffs.clear();
    for (const std::string& name : buffNames)
        if (!name.empty())
            if (BuffDefinition_BM* buff = buffNamed(name, "Buffs")) Buffs.push_back(buff);
    // A slot that fails below stays out of the map, and Build then gives the controller null for
    // it, the same as for an optional slot left empty.
    BuffSlots.clear();
    for (const auto& [slot, name] : slotNames) {
        BuffDefinition_BM* buff = buffNamed(name, slot);
        if (!buff) continue;
        // Build casts this slot's controller to BuffController_heal_over_time, and a cast of
        // another type would yield null and lose the healing without a word. Checking the kind
        // here makes it a fault in the content instead.
        if (slot == "BuffHealOverTime" && buff->Kind != BUFF_KIND::HEAL_OVER_TIME) {
            entry.Fault("BuffHealOverTime \"" + name + "\" is not a heal over time");
            continue;
        }
        BuffSlots[slot] = buff;
    }
    // Stays null for kinds that use no projectile, as well as for a name that is not found.
    Projectile = nullptr;
    if (!projectileName.empty()) {
        Projectile = registry.Find<ProjectileTemplate>(projectileName);
        if (!Projectile) entry.Fault("\"" + projectileName + "\" names no projectile");
    }
}

// A key that is not there reads as 0, the same as a stored 0, so a misspelt key in Build would
// pass unnoticed.
float SpellDefinition_BM::Value(std::string_view key) const {
    auto it = Values.find(key);
    return it == Values.end() ? 0.0f : it->second;
}

// Makes a new object under parent on each call and leaves the definition unchanged. It picks the
// controller by Kind, wires that kind's own fields, then sets the shared fields and stops the
// spell. Fields with no source, such as an empty slot or a missing function in world, become null.
SpellController* SpellDefinition_BM::Build(engine::Scene& scene, engine::Transform* parent,
                                           const SpellWorld& world) const {
    engine::GameObject* object = scene.CreateObject(name().empty() ? "Spell" : name(), parent);
    // Null when the slot is empty or world has no Buff function; otherwise world decides which
    // template stands for the definition.
    auto buff = [&](std::string_view slot) -> BuffController* {
        auto it = BuffSlots.find(slot);
        return it != BuffSlots.end() && it->second && world.Buff ? world.Buff(*it->second) : nullptr;
    };
    // The cast passes a null through, so an empty slot stays null here too.
    auto healOverTime = [&]() { return dynamic_cast<BuffController_heal_over_time*>(buff("BuffHealOverTime")); };
    // Nulls are left out, so the list can be shorter than Buffs but holds no gaps; the order is
    // kept.
    auto buffList = [&]() {
        std::vector<BuffController*> list;
        for (const BuffDefinition_BM* definition : Buffs)
            if (BuffController* b = definition && world.Buff ? world.Buff(*definition) : nullptr) list.push_back(b);
        return list;
    };
    // Null when there is no projectile or world has no Pool function.
    auto pool = [&]() { return Projectile && world.Pool ? world.Pool(*Projectile) : nullptr; };
    // Null for kinds whose Set is NONE; their branches do not use it.
    auto* set = world.SetOf(Set);
    auto effect = [&](const char* effectName) { return Effect(scene, *object, effectName); };

    SpellController* spell = nullptr;
    // Takes the base controller so that shield, shield_and_healing and spectral_arrows share one
    // wiring; the latter two must go on deriving from SpellController_shield.
    auto shieldSlots = [&](SpellController_shield* s) {
        s->EffectPS = effect("EffectPS");
        s->ActivePlayers = set;
        s->BuffShieldMelee = buff("BuffShieldMelee");
        s->BuffShieldPiercing = buff("BuffShieldPiercing");
        s->BuffShieldMagic = buff("BuffShieldMagic");
        s->BuffShieldDebuffs = buff("BuffShieldDebuffs");
        s->KnockbackBonus = buff("KnockbackBonus");
    };
    // From here on, one branch per row of Kinds. The effect names become the names of child
    // objects under the spell.
    if (Kind == "acid_arrow_cloud") {
        auto* s = object->AddComponent<SpellController_acid_arrow_cloud>();
        s->ApplyOnCharacters = set;
        s->Buffs = buffList();
        s->CloudPS = effect("CloudPS");
        s->DistanceX = Value("DistanceX");
        s->MaxHitDistance = Value("MaxHitDistance");
        spell = s;
    } else if (Kind == "damage_over_time") {
        auto* s = object->AddComponent<SpellController_damage_over_time>();
        s->ApplyOnCharacters = set;
        s->StartEffectPS = effect("StartEffectPS");
        s->ContinuousPS = effect("ContinuousPS");
        s->DistanceX = Value("DistanceX");
        s->DamageInterval = Value("DamageInterval");
        spell = s;
    } else if (Kind == "firestorm") {
        auto* s = object->AddComponent<SpellController_firestorm>();
        s->SkyFirestormPool = pool();
        s->MinimumShots = Value("MinimumShots");
        s->NoOfShotsGainPerLevel = Value("NoOfShotsGainPerLevel");
        s->MinDistanceFromPlayer = Value("MinDistanceFromPlayer");
        s->MaxDistanceFromPlayer = Value("MaxDistanceFromPlayer");
        s->MaxDistancePerLevel = Value("MaxDistancePerLevel");
        s->MinStartHeight = Value("MinStartHeight");
        s->MaxStartHeight = Value("MaxStartHeight");
        spell = s;
    } else if (Kind == "frostfire_volcano") {
        auto* s = object->AddComponent<SpellController_frostfire_volcano>();
        s->ApplyOnCharacters = set;
        s->EffectPS = effect("EffectPS");
        s->FlaskDroppedPS = effect("FlaskDroppedPS");
        s->DistanceX = Value("DistanceX");
        s->DamageInterval = Value("DamageInterval");
        s->Buffs = buffList();
        spell = s;
    } else if (Kind == "hit_targets_by_distance") {
        auto* s = object->AddComponent<SpellController_hit_targets_by_distance>();
        s->HitCharacters = set;
        s->Buffs = buffList();
        s->MaxHitDistance = Value("MaxHitDistance");
        spell = s;
    } else if (Kind == "lightning_strike") {
        // The striker needs a collider to point to, so the shape is added first. Being a trigger,
        // it reports overlaps without pushing bodies. Damage type and collider are set before
        // Initialize and Refresh, so both calls find them in place.
        auto* shape = object->AddComponent<engine::CircleShape>();
        shape->isTrigger = true;
        shape->radius = 0.25f;
        auto* striker = object->AddComponent<Striker_BM>();
        striker->DamageType = StrikerDamageType;
        striker->StrikerCollider2D = shape;
        striker->Initialize(nullptr);
        striker->Refresh(nullptr, Value("StrikerDamage"), Value("StrikerDamagePercent"));
        auto* s = object->AddComponent<SpellController_lightning_strike>();
        s->ActiveCharacters = set;
        s->EffectPS = effect("EffectPS");
        s->Striker = striker;
        spell = s;
    } else if (Kind == "resin_reprisal") {
        auto* s = object->AddComponent<SpellController_resin_reprisal>();
        s->ApplyOnCharacters = set;
        s->Buffs = buffList();
        s->CloudPS = effect("CloudPS");
        // Back from the stored 1 or 0 to a bool.
        s->PlasticsOnly = Value("PlasticsOnly") != 0.0f;
        s->DistanceX = Value("DistanceX");
        s->Interval = Value("Interval");
        spell = s;
    } else if (Kind == "throw_projectile") {
        auto* s = object->AddComponent<SpellController_throw_projectile>();
        s->ThrowFlaskPool = pool();
        s->TargetDirection = Value("TargetDirection");
        spell = s;
    } else if (Kind == "time_distortion") {
        auto* s = object->AddComponent<SpellController_time_distortion>();
        s->EffectPS = effect("EffectPS");
        // The chosen set decides only whose animation slows. The in-game clock slows whatever the
        // set, since the controller holds it through Globals.
        s->ActivePlayers = set;
        spell = s;
    } else if (Kind == "Arcane_Blessing") {
        auto* s = object->AddComponent<SpellController_Arcane_Blessing>();
        s->EffectPS = effect("EffectPS");
        s->ActivePlayers = set;
        // Comes straight from world, so the entry's "Set" changes ActivePlayers but not this.
        s->AllPlayers = world.AllHeroes;
        s->DegradeCoef = Value("DegradeCoef");
        spell = s;
    } else if (Kind == "Armor_Powerup") {
        auto* s = object->AddComponent<SpellController_Armor_Powerup>();
        s->EffectPS = effect("EffectPS");
        s->ActivePlayers = set;
        s->BuffShield = buff("BuffShield");
        s->BuffShieldDebuffs = buff("BuffShieldDebuffs");
        s->Buff_knockback_shield = buff("Buff_knockback_shield");
        s->Healing = Value("Healing") != 0.0f;
        spell = s;
    } else if (Kind == "heal") {
        auto* s = object->AddComponent<SpellController_heal>();
        s->HealPS = effect("HealPS");
        s->ActivePlayer = set;
        spell = s;
    } else if (Kind == "healing_cloud") {
        auto* s = object->AddComponent<SpellController_healing_cloud>();
        s->ApplyOnCharacters = set;
        s->CloudPS = effect("CloudPS");
        s->MaxDistance = Value("MaxDistance");
        spell = s;
    } else if (Kind == "heal_flask") {
        auto* s = object->AddComponent<SpellController_heal_flask>();
        s->HealPS = effect("HealPS");
        s->ActivePlayers = set;
        s->MaxHealingDistance = Value("MaxHealingDistance");
        spell = s;
    } else if (Kind == "heal_in_time") {
        auto* s = object->AddComponent<SpellController_heal_in_time>();
        s->HealPS = effect("HealPS");
        s->ActivePlayer = set;
        s->BuffHealOverTime = healOverTime();
        s->MaxHealingDistance = Value("MaxHealingDistance");
        spell = s;
    } else if (Kind == "heal_over_time") {
        auto* s = object->AddComponent<SpellController_heal_over_time>();
        s->EffectPS = effect("EffectPS");
        s->ActivePlayer = set;
        s->BuffHealOverTime = healOverTime();
        spell = s;
    } else if (Kind == "Purge_Wave") {
        auto* s = object->AddComponent<SpellController_Purge_Wave>();
        s->EffectPS = effect("EffectPS");
        s->ActivePlayers = set;
        spell = s;
    } else if (Kind == "shield") {
        auto* s = object->AddComponent<SpellController_shield>();
        shieldSlots(s);
        spell = s;
    } else if (Kind == "shield_and_healing") {
        auto* s = object->AddComponent<SpellController_shield_and_healing>();
        // Works because this controller is also a SpellController_shield; only the healing buff
        // has to be added.
        shieldSlots(s);
        s->BuffHealOverTime = healOverTime();
        spell = s;
    } else if (Kind == "spectral_arrows") {
        auto* s = object->AddComponent<SpellController_spectral_arrows>();
        shieldSlots(s);
        s->AlternativeArrowsBuff = buff("AlternativeArrowsBuff");
        s->BuffDMGMalus = buff("BuffDMGMalus");
        spell = s;
    } else if (Kind == "Silence_harmony") {
        auto* s = object->AddComponent<SpellController_Silence_harmony>();
        s->HealPS = effect("HealPS");
        s->ActivePlayers = set;
        // The enemies are fixed by world; "Set" steers only ActivePlayers. The same holds for
        // Vampiric_touch_heal below.
        s->ActiveEnemies = world.ActiveEnemies;
        s->BuffHealOverTime = healOverTime();
        s->BuffSilence = buff("BuffSilence");
        s->MaxDistance = Value("MaxDistance");
        spell = s;
    } else if (Kind == "Spirit_link") {
        auto* s = object->AddComponent<SpellController_Spirit_link>();
        s->EffectPS1 = effect("EffectPS1");
        s->ActivePlayer = set;
        s->BuffSpiritLink = buff("BuffSpiritLink");
        s->BuffShieldPiercing = buff("BuffShieldPiercing");
        s->BuffShieldMagical = buff("BuffShieldMagical");
        s->Buff_knockback_shield = buff("Buff_knockback_shield");
        spell = s;
    } else if (Kind == "Vampiric_touch_heal") {
        auto* s = object->AddComponent<SpellController_Vampiric_touch_heal>();
        s->HealPS = effect("HealPS");
        s->ActivePlayers = set;
        s->ActiveEnemies = world.ActiveEnemies;
        s->VampiricTouchBuff = buff("VampiricTouchBuff");
        s->HealOnHitBuff = buff("HealOnHitBuff");
        s->KnockbackBuff = buff("KnockbackBuff");
        spell = s;
    } else if (Kind == "Vapors_of_vitality") {
        auto* s = object->AddComponent<SpellController_Vapors_of_vitality>();
        s->HealPS = effect("HealPS");
        s->ActivePlayers = set;
        s->AllPlayers = world.AllHeroes;
        s->DegradeCoef = Value("DegradeCoef");
        spell = s;
    } else if (Kind == "Weapons_Powerup") {
        auto* s = object->AddComponent<SpellController_Weapons_Powerup>();
        s->EffectPS = effect("EffectPS");
        s->ActivePlayers = set;
        s->BuffWeaponsPowerup = buff("BuffWeaponsPowerup");
        s->Buff_knockback_shield = buff("Buff_knockback_shield");
        s->BuffShieldMelee = buff("BuffShieldMelee");
        s->BuffShieldPiercing = buff("BuffShieldPiercing");
        s->BuffShieldMagic = buff("BuffShieldMagic");
        spell = s;
    }
    // A Kind with no branch, such as that of a definition whose entry was faulted, still gets a
    // plain controller, so the lines below have an object to write to and Build does not return
    // null.
    if (!spell) spell = object->AddComponent<SpellController>();
    spell->Index = Index;
    spell->Duration = Duration;
    spell->CalculationType = CalculationType;
    spell->BaseValue = BaseValue;
    spell->GainPerLevel = GainPerLevel;
    // Must come after the wiring, because a kind's Stop may use its effects: that of
    // time_distortion stops EffectPS, then returns before touching the clock, since nothing is
    // distorting yet.
    spell->Stop();
    return spell;
}
