/*
 * Reads the equipment JSON in two phases and links the results. The item phase creates the armour
 * types and items, resolves their references, gives weapons their projectile pools and fills the
 * players' collections. The set phase dresses units and builds the enemy groups from items already
 * in the registry, so it has to run second, and after the units exist. Both take their text
 * through a Source, from a folder or from memory, and gather faults in a ContentReport rather than
 * stopping at the first, so that one run shows as many as possible.
 */
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/WeaponProjectilesPool_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Wings_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace {
// These names pick the file in the folder or the text in memory, and they also head the fault
// messages.
constexpr std::string_view kArmorTypes = "armortypes.json";
constexpr std::string_view kWeapons = "weapons.json";
constexpr std::string_view kArmors = "armors.json";
constexpr std::string_view kHelmets = "helmets.json";
constexpr std::string_view kShields = "shields.json";
constexpr std::string_view kArrows = "arrows.json";
constexpr std::string_view kWings = "wings.json";
constexpr std::string_view kSets = "sets.json";
constexpr std::string_view kGroups = "enemygroups.json";

using Source = std::function<std::optional<std::string>(std::string_view file, ContentReport& report)>;

// The folder is captured by value, so the source does not depend on the caller's path object.
Source FolderSource(const std::filesystem::path& folder) {
    return [folder](std::string_view file, ContentReport& report) { return ReadContentFile(folder / file, report); };
}

// The texts are captured by reference, so the map has to outlive the source.
Source TextSource(const EquipmentLoader_BM::Texts& texts) {
    return [&texts](std::string_view file, ContentReport& report) -> std::optional<std::string> {
        auto it = texts.find(file);
        if (it == texts.end()) {
            // A missing text is a fault, not an empty list. The nullopt makes the reader skip this
            // file and go on with the others.
            report.faults.push_back(std::string(file) + ": is missing");
            return std::nullopt;
        }
        return it->second;
    };
}

// Every entry of `file` made a T by `make` and read by `read`, with its label.
template <class T> struct Loaded {
    T* asset;
    // Read by the loader, not by the item. Such items stay out of the players' collections, but
    // sets and enemy groups can still name them.
    bool enemyOnly;
};

// T must offer LoadContent, Index, Sprite and Icon. A file that is missing or does not parse gives
// an empty result, and the other kinds are still read.
template <class T>
std::vector<Loaded<T>> LoadKind(ContentLoader& loader, const Source& source, std::string_view file,
                                const std::filesystem::path& sprites) {
    std::vector<Loaded<T>> loaded;
    const std::optional<std::string> text = source(file, loader.Report());
    if (!text) return loaded;
    nlohmann::json json;
    if (!loader.Parse(file, *text, json)) return loaded;
    // Fresh for each file, so indices are compared within one kind only: a weapon and a helmet may
    // both have index 3.
    UniqueIndices indices;
    loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
        T* item = engine::AssetRegistry::Instance().Create<T>(name);
        // An entry without a name is still created and read, so its other faults show up in the
        // same run, but it cannot be referred to.
        if (!name.empty()) loader.AddNamed(item, entry);
        item->LoadContent(entry, loader);
        const bool enemyOnly = entry.Bool("EnemyOnly", false);
        // Has to follow the last read, EnemyOnly included, or a valid key would count as unread.
        entry.ReportUnreadKeys();
        indices.Check(entry, item->Index);
        // An empty folder turns the picture check off.
        if (!sprites.empty()) {
            for (const engine::Sprite* sprite : {item->Sprite, item->Icon}) {
                if (!sprite) continue;
                // With an error_code the file test returns false instead of throwing, so a path
                // that cannot be examined becomes a fault as well.
                std::error_code error;
                // Sprite paths already begin with sprites/equipment, so two levels come off the
                // folder: assets/sprites/equipment becomes assets, and the result is
                // assets/sprites/equipment/axe.svg. The folder must have no trailing slash, as
                // parent_path would spend one step on removing it.
                const std::filesystem::path file = sprites.parent_path().parent_path() / sprite->path;
                if (!std::filesystem::is_regular_file(file, error)) entry.Fault("picture " + sprite->path + " does not exist");
            }
        }
        loaded.push_back({item, enemyOnly});
    });
    return loaded;
}

// The items keep the order they have in the file.
template <class T> std::vector<IndexedItem*> PlayersItems(const std::vector<Loaded<T>>& loaded) {
    std::vector<IndexedItem*> items;
    for (const auto& each : loaded)
        if (!each.enemyOnly) items.push_back(each.asset);
    return items;
}

// An existing collection is kept and its contents replaced, so pointers to it stay valid and a
// second load does not append.
void Fill(IndexedItemCollection*& slot, const char* name, std::vector<IndexedItem*> items) {
    if (!slot) slot = engine::AssetRegistry::Instance().Create<IndexedItemCollection>(name);
    slot->Collection = std::move(items);
}

// Only logs; the report keeps its entries for the caller.
void Finish(ContentReport& report, const char* what) {
    for (const std::string& warning : report.warnings) engine::Log::Warning(std::string(what) + ": " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error(std::string(what) + ": " + fault);
}

ContentReport LoadItemsFrom(const Source& source, Config_collections& collections,
                            const std::filesystem::path& sprites) {
    ContentReport report;
    ContentLoader loader(report);
    // Upgrades cost catalogue items, boost cards scale the points, arrows name their projectile.
    loader.AddKnownItems(collections.CatalogueLists(), "catalogue");
    auto& registry = engine::AssetRegistry::Instance();
    // These come from the registry, so boost properties and projectile templates must have been
    // created before the items are loaded.
    for (BoostPropertyDefinition* property : registry.All<BoostPropertyDefinition>())
        loader.AddKnown(property, "catalogue");
    for (ProjectileTemplate* projectile : registry.All<ProjectileTemplate>()) loader.AddKnown(projectile, "catalogue");

    // Armour types are plain assets read here: only armours name them.
    if (const std::optional<std::string> text = source(kArmorTypes, report)) {
        nlohmann::json json;
        if (loader.Parse(kArmorTypes, *text, json))
            loader.ForEachEntry(kArmorTypes, json, [&](ContentEntry& entry, const std::string& name) {
                auto* type = registry.Create<ArmorType>(name);
                if (!name.empty()) loader.AddNamed(type, entry);
                type->NameKey = entry.String("NameKey");
                // A factor that is not given keeps the default of ArmorType.
                type->DamageUnknown = entry.Float("DamageUnknown", type->DamageUnknown);
                type->DamagePhysical = entry.Float("DamagePhysical", type->DamagePhysical);
                type->DamagePiercing = entry.Float("DamagePiercing", type->DamagePiercing);
                type->DamageMagic = entry.Float("DamageMagic", type->DamageMagic);
                entry.ReportUnreadKeys();
            });
    }
    const auto weapons = LoadKind<Weapon_BM>(loader, source, kWeapons, sprites);
    const auto armors = LoadKind<Armor_BM>(loader, source, kArmors, sprites);
    const auto helmets = LoadKind<Helmet_BM>(loader, source, kHelmets, sprites);
    const auto shields = LoadKind<Shield_BM>(loader, source, kShields, sprites);
    const auto arrows = LoadKind<Arrow_BM>(loader, source, kArrows, sprites);
    const auto wings = LoadKind<Wings_BM>(loader, source, kWings, sprites);
    // Runs once, after all the item files are read, so that a reference can reach an asset from
    // another file, such as an armour's type.
    loader.ResolveReferences();

    // One shared pool per projectile template, whatever number of weapons shoot it.
    auto poolFor = [&](Weapon_BM& weapon, const std::string& templateName) -> ProjectileControllersPool* {
        // No name means no pool and no fault here; a weapon that needs a projectile was already
        // faulted in Weapon_BM::LoadContent.
        if (templateName.empty()) return nullptr;
        auto* source = registry.Find<ProjectileTemplate>(templateName);
        // Weapons keep the template's name as plain text instead of passing it to Refer, so a
        // wrong name has to be caught here.
        if (!source) {
            report.faults.push_back(std::string(kWeapons) + ", \"" + weapon.name() + "\": projectile \"" +
                                    templateName + "\" is not a projectile template");
            return nullptr;
        }
        // Sharing works through the derived name: the first weapon that shoots "Bolt" creates
        // "BoltWeaponPool", and the next one finds it.
        const std::string poolName = templateName + "WeaponPool";
        auto* pool = registry.Find<WeaponProjectilesPool_BM>(poolName);
        // The template and count are set only on creation; later weapons take the pool as it is.
        if (!pool) {
            pool = registry.Create<WeaponProjectilesPool_BM>(poolName);
            pool->Source = source;
            pool->HowManyInit = 3;
        }
        return pool;
    };
    // Weapons for enemies only get their pools too, so the flag plays no part here.
    for (const auto& [weapon, enemyOnly] : weapons) {
        weapon->ProjectilesPool = poolFor(*weapon, weapon->projectileName);
        weapon->AlternativeProjectiles = poolFor(*weapon, weapon->alternativeProjectileName);
    }

    // Comes after the pools, since poolFor can still add faults.
    Finish(report, "equipment");
    // With a fault the players' collections keep what they held before, although the assets
    // created so far have already been registered.
    if (!report.Ok()) return report;
    Fill(collections.WeaponsCollectionPlayers, "WeaponsCollectionPlayers", PlayersItems(weapons));
    Fill(collections.ArmorsCollectionPlayers, "ArmorsCollectionPlayers", PlayersItems(armors));
    Fill(collections.HelmetsCollectionPlayers, "HelmetsCollectionPlayers", PlayersItems(helmets));
    Fill(collections.ShieldsCollectionPlayers, "ShieldsCollectionPlayers", PlayersItems(shields));
    // Wings get no players' collection; sets reach them through the registry.
    Fill(collections.ArrowsCollectionPlayers, "ArrowsCollectionPlayers", PlayersItems(arrows));
    return report;
}

// The set phase has a loader of its own, which knows nothing of the items from the first phase
// until they are added here.
template <class T> void Known(ContentLoader& loader) {
    for (T* asset : engine::AssetRegistry::Instance().All<T>()) loader.AddKnown(asset, "equipment");
}

ContentReport LoadSetsFrom(const Source& source) {
    ContentReport report;
    ContentLoader loader(report);
    Known<EquipmentDefinition_BM>(loader);
    auto& registry = engine::AssetRegistry::Instance();
    std::map<std::string, std::string> dressed;  // unit and the set that dresses it
    if (const std::optional<std::string> text = source(kSets, report)) {
        nlohmann::json json;
        if (loader.Parse(kSets, *text, json))
            loader.ForEachEntry(kSets, json, [&](ContentEntry& entry, const std::string& name) {
                auto* set = registry.Create<EquipmentSet_BM>(name);
                if (!name.empty()) loader.AddNamed(set, entry);
                // The lists of a set are typed by kind, unlike those of the enemy groups, which is
                // why only the groups need a kind check further down.
                loader.ReferList(entry, "Weapon", &set->Weapon, "weapon");
                loader.ReferList(entry, "Armor", &set->Armor, "armour");
                loader.ReferList(entry, "Helmet", &set->Helmet, "helmet");
                loader.ReferList(entry, "Shield", &set->Shield, "shield");
                loader.ReferList(entry, "Arrow", &set->Arrow, "arrow");
                loader.ReferList(entry, "Wings", &set->Wings, "wings");
                for (const std::string& unit : entry.Strings("Units")) {
                    // Units are looked up at once, not when references are resolved, so they must
                    // exist before the sets are read.
                    auto* def = registry.Find<CharacterDefinition>(unit);
                    if (!def) {
                        entry.Fault("Units: there is no unit \"" + unit + "\"");
                        continue;
                    }
                    // emplace does not overwrite, so the first set to name a unit keeps it. If two
                    // sets list "guard", the second gets a fault quoting the label of the first,
                    // and the unit is left as it is.
                    auto [it, fresh] = dressed.emplace(unit, entry.Label());
                    if (!fresh) {
                        entry.Fault("Units: \"" + unit + "\" is already dressed by " + it->second);
                        continue;
                    }
                    // Written straight away, so the unit keeps this set even if the report ends
                    // with faults.
                    def->EquipmentSet = set;
                }
                entry.ReportUnreadKeys();
            });
    }
    if (const std::optional<std::string> text = source(kGroups, report)) {
        nlohmann::json json;
        if (loader.Parse(kGroups, *text, json))
            loader.ForEachEntry(kGroups, json, [&](ContentEntry& entry, const std::string& name) {
                auto* groups = registry.Create<EnemyEquipmentGroups>(name);
                if (!name.empty()) loader.AddNamed(groups, entry);
                // Weapon lists are mandatory and helmet lists are not: an enemy may go bareheaded,
                // but not without a weapon to pick.
                for (auto [key, list] : {std::pair{"MeleeWeapons", &groups->MeleeWeapons},
                                         std::pair{"RangedWeapons", &groups->RangedWeapons},
                                         std::pair{"MagicWeapons", &groups->MagicWeapons}}) {
                    // The size is asked of the JSON, because the pointers in the list are only
                    // settled when references are resolved below.
                    if (entry.ArraySize(key) == 0) entry.Fault(std::string(key) + ": an enemy of every kind needs a weapon");
                    loader.ReferList(entry, key, list, "weapon");
                }
                loader.ReferList(entry, "MeleeHelmets", &groups->MeleeHelmets, "helmet");
                loader.ReferList(entry, "RangedHelmets", &groups->RangedHelmets, "helmet");
                loader.ReferList(entry, "MagicHelmets", &groups->MagicHelmets, "helmet");
                entry.ReportUnreadKeys();
            });
    }
    // Must come before the checks that follow, since they look at the resolved pointers.
    loader.ResolveReferences();
    // Weapon groups hold weapons and helmet groups helmets.
    for (EnemyEquipmentGroups* groups : registry.All<EnemyEquipmentGroups>()) {
        // The group lists hold the common base type, so an armour named among the weapons would
        // fit the list; the cast tells it apart. Null entries are skipped.
        auto check = [&](const std::vector<EquipmentDefinition_BM*>& list, bool weapons, const char* key) {
            for (const EquipmentDefinition_BM* item : list)
                if (item && (weapons ? !dynamic_cast<const Weapon_BM*>(item) : !dynamic_cast<const Helmet_BM*>(item)))
                    report.faults.push_back(std::string(kGroups) + ", \"" + groups->name() + "\": " + key + " holds \"" +
                                            item->name() + "\", which is not a " + (weapons ? "weapon" : "helmet"));
        };
        check(groups->MeleeWeapons, true, "MeleeWeapons");
        check(groups->RangedWeapons, true, "RangedWeapons");
        check(groups->MagicWeapons, true, "MagicWeapons");
        check(groups->MeleeHelmets, false, "MeleeHelmets");
        check(groups->RangedHelmets, false, "RangedHelmets");
        check(groups->MagicHelmets, false, "MagicHelmets");
    }
    // A unit fights as its weapon does: every fighting unit is given one of its own kind.
    for (const CharacterDefinition_BM* def : registry.All<CharacterDefinition_BM>()) {
        // A unit with no attack kind does not fight and may go without a set.
        if (def->AttackType == ATTACK_TYPE::NONE) continue;
        // Casting a null EquipmentSet gives null, so a unit that no set names gets the same fault
        // as one whose set has no weapon.
        const auto* set = dynamic_cast<const EquipmentSet_BM*>(def->EquipmentSet);
        if (!set || set->Weapon.empty()) {
            report.faults.push_back(std::string(kSets) + ": unit \"" + def->name() +
                                    "\" fights but no equipment set gives it a weapon");
            continue;
        }
        // Each weapon of the set is compared, not just the first: a set holding a melee and a
        // ranged weapon is faulted for a melee unit and for a ranged one.
        for (const Weapon_BM* weapon : set->Weapon)
            if (weapon && weapon->AttackType != def->AttackType)
                report.faults.push_back(std::string(kSets) + ": unit \"" + def->name() + "\" is given \"" +
                                        weapon->name() + "\", which does not attack as the unit does");
    }
    Finish(report, "equipment sets");
    return report;
}
}  // namespace

// Built on the first call and shared afterwards. The views point at string literals, so they stay
// valid.
const std::vector<std::string_view>& EquipmentLoader_BM::ItemFiles() {
    static const std::vector<std::string_view> files = {kArmorTypes, kWeapons, kArmors, kHelmets,
                                                        kShields,    kArrows,  kWings};
    return files;
}

const std::vector<std::string_view>& EquipmentLoader_BM::SetFiles() {
    static const std::vector<std::string_view> files = {kSets, kGroups};
    return files;
}

// BM_SOURCE_DIR is set by the build, so the default does not depend on the directory the program
// is started from.
std::filesystem::path EquipmentLoader_BM::DefaultFolder() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "equipment";
}

// Has the shape the picture check in LoadKind relies on: two levels below assets and no trailing
// slash.
std::filesystem::path EquipmentLoader_BM::DefaultSpritesFolder() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "sprites" / "equipment";
}

// Pictures are looked for in the default sprites folder even when the items come from another
// folder.
ContentReport EquipmentLoader_BM::LoadItems(const std::filesystem::path& folder, Config_collections& collections) {
    return LoadItemsFrom(FolderSource(folder), collections, DefaultSpritesFolder());
}

// An empty spritesFolder lets texts be loaded without picture files.
ContentReport EquipmentLoader_BM::LoadItemTexts(const Texts& texts, Config_collections& collections,
                                                const std::filesystem::path& spritesFolder) {
    return LoadItemsFrom(TextSource(texts), collections, spritesFolder);
}

// Needs the items from LoadItems or LoadItemTexts in the registry, or the names in the sets and
// groups have nothing to refer to.
ContentReport EquipmentLoader_BM::LoadSets(const std::filesystem::path& folder) {
    return LoadSetsFrom(FolderSource(folder));
}

// The source refers to the caller's map but is gone once this returns, so the texts need not be
// kept.
ContentReport EquipmentLoader_BM::LoadSetTexts(const Texts& texts) { return LoadSetsFrom(TextSource(texts)); }
