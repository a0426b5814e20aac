/*
 * Reads the world's JSON files into registry assets and, only when no fault was found, hooks them
 * into the target configs. LoadFolder and LoadTexts differ just in the Source callback they give
 * to Load, which runs the whole sequence: make the catalogue known, create the assets, resolve
 * references, check, commit. Readers hand addresses of pointer fields to the loader, so those
 * fields must stay in place and count as null until ResolveReferences has run. Faults gather in
 * one shared report, so a single run can show problems from several files.
 */
#include "Scripts_BM/SharedAssets/WorldLoader_BM.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace {
// These names are what a Source is asked for, what LoadTexts looks up in its map, and how faults
// name a file. A new file also has to be added to Files() and to the sequence in Load.
constexpr std::string_view kEnemies = "enemies.json";
constexpr std::string_view kStatsGroups = "statsgroups.json";
constexpr std::string_view kRosters = "rosters.json";
constexpr std::string_view kWaves = "waves.json";
constexpr std::string_view kChests = "chests.json";
constexpr std::string_view kChestDefinitions = "chestdefinitions.json";
constexpr std::string_view kAreas = "areas.json";
constexpr std::string_view kEncounters = "encounters.json";
constexpr std::string_view kChains = "chains.json";
constexpr std::string_view kLocations = "locations.json";
constexpr std::string_view kSettings = "settings.json";

using Source = std::function<std::optional<std::string>(std::string_view file, ContentReport& report)>;
using Strings = std::vector<std::string>;

// Keeps the entry's label beside its asset, because the checks run after the ContentEntry is gone
// and still have to say where a fault lies. The pointer does not own the asset.
template <class T> struct Loaded {
    T* asset;
    std::string label;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The parsed text of a file, or nothing (the report says why).
std::optional<nlohmann::json> ParseFile(ContentLoader& loader, const Source& source, std::string_view file) {
    const std::optional<std::string> text = source(file, loader.Report());
    if (!text) return std::nullopt;
    nlohmann::json json;
    if (!loader.Parse(file, *text, json)) return std::nullopt;
    return json;
}

// Takes the list of texts under `key` out of `element` (the generic reader knows no lists of
// texts); a value that is not such a list is a fault of the entry.
Strings TakeStrings(nlohmann::json& element, std::string_view key, ContentEntry& entry) {
    // An absent key yields an empty list without a fault. A faulty list also comes back empty, so
    // a caller learns of the difference only through the report.
    Strings strings;
    auto it = element.find(key);
    if (it == element.end()) return strings;
    bool sound = it->is_array();
    if (sound)
        for (const nlohmann::json& text : *it) {
            if (!text.is_string() || text.get<std::string>().empty()) {
                sound = false;
                break;
            }
            strings.push_back(text.get<std::string>());
        }
    if (!sound) {
        entry.Fault(Quoted(key) + " must be a list of non-empty texts");
        strings.clear();
    }
    // The key is removed even when its value was faulty, so that the entry built from this element
    // afterwards does not report it as unread as well.
    element.erase(it);
    return strings;
}

// Creates one asset per entry of `file` and lets it read its keys. A file must be a
// non-empty list: each kind is drawn from or referred to. With `stringsKey`, that key's list
// of texts is handed to `read` beside the entry.
template <class T>
std::vector<Loaded<T>> LoadFile(ContentLoader& loader, const Source& source, std::string_view file,
                                const std::function<void(T&, ContentEntry&, const Strings&)>& read,
                                std::string_view stringsKey = {}) {
    // The result holds one element per object entry, in file order. An unreadable file, a wrong
    // top level or an empty list gives an empty result plus a fault, and the caller goes on with
    // the next file.
    std::vector<Loaded<T>> loaded;
    ContentReport& report = loader.Report();
    std::optional<nlohmann::json> json = ParseFile(loader, source, file);
    if (!json) return loaded;
    if (!json->is_array()) {
        report.faults.push_back(std::string(file) + ": must be a list of entries");
        return loaded;
    }
    if (json->empty()) {
        report.faults.push_back(std::string(file) + ": has no entries");
        return loaded;
    }
    for (std::size_t i = 0; i < json->size(); ++i) {
        // A copy, since TakeStrings erases a key from it.
        nlohmann::json element = (*json)[i];
        // Used for the faults that can arise before the real entry is built. Entries are counted
        // from 1, so the element at position 2 is reported as number 3.
        ContentEntry probe(element, std::string(file), static_cast<int>(i) + 1, report);
        if (!element.is_object()) {
            probe.Fault("must be an object");
            continue;
        }
        const Strings strings = stringsKey.empty() ? Strings{} : TakeStrings(element, stringsKey, probe);
        // Built only after the texts were taken out, so it sees the element without their key.
        ContentEntry entry(element, std::string(file), static_cast<int>(i) + 1, report);
        const std::string name = entry.RequiredString("Name");
        T* asset = engine::AssetRegistry::Instance().Create<T>(name);
        // An entry with an empty name still gets an asset and is read in full, which brings its
        // other faults into the same run. It is just not registered as something references can
        // name.
        if (!name.empty()) loader.AddNamed(asset, entry);
        read(*asset, entry, strings);
        // Has to follow the read callback: a key counts as unread when no reader asked for it,
        // which is how misspelled keys come to light.
        entry.ReportUnreadKeys();
        loaded.push_back({asset, entry.Label()});
    }
    return loaded;
}

template <class T>
std::vector<Loaded<T>> LoadItems(ContentLoader& loader, const Source& source, std::string_view file) {
    return LoadFile<T>(loader, source, file,
                       [&loader](T& item, ContentEntry& entry, const Strings&) { item.LoadContent(entry, loader); });
}

// Within a kind every Index is unique.
template <class T> void CheckIndices(ContentReport& report, const std::vector<Loaded<T>>& items) {
    std::map<int, const std::string*> seen;
    for (const auto& [item, label] : items) {
        // try_emplace keeps the first holder, so if three items share Index 4, the second and the
        // third are both reported against the first. The map stores pointers to labels inside the
        // items vector, which does not change during the check.
        auto [it, added] = seen.try_emplace(item->Index, &label);
        if (!added)
            report.faults.push_back(label + ": \"Index\" " + std::to_string(item->Index) + " is already used by " +
                                    *it->second);
    }
}

// The catalogue is loaded first; its items become known by name so that the world can
// refer to them, and a world name may not repeat one of theirs.
void KnowCatalogue(ContentLoader& loader, const Config_collections* collections) {
    if (!collections) return;
    loader.AddKnownItems(collections->CatalogueLists(), "catalogue", true);
}

// The value passed in supplies the default of each component: with (0, 1, 0) and an object holding
// only x = 2, the result is (2, 1, 0).
engine::Vec3 ReadVector(ContentEntry& entry, std::string_view key, engine::Vec3 value) {
    entry.Object(key, [&](ContentEntry& inner) {
        value.x = inner.Float("x", value.x);
        value.y = inner.Float("y", value.y);
        value.z = inner.Float("z", value.z);
    });
    return value;
}

void ReadStatsGroup(CharactersStatsGroups& group, ContentEntry& entry, const Strings&) {
    group.Index = entry.RequiredInt("Index", 1, ContentEntry::MaxIndex);
    group.NumberOfGeneratedMin = entry.Int("NumberOfGeneratedMin", group.NumberOfGeneratedMin, 1, ContentEntry::MaxCount);
    group.NumberOfGeneratedMax = entry.Int("NumberOfGeneratedMax", group.NumberOfGeneratedMax, 1, ContentEntry::MaxCount);
    // Compared after the defaults are filled in, so an entry that gives only a minimum above the
    // default maximum is a fault too.
    if (group.NumberOfGeneratedMax < group.NumberOfGeneratedMin)
        entry.Fault("\"NumberOfGeneratedMax\" is below \"NumberOfGeneratedMin\"");
    group.SpeedBonus = entry.Float("SpeedBonus", group.SpeedBonus);
    group.DamageBonus = entry.Float("DamageBonus", group.DamageBonus);
    group.HealthPointsBonus = entry.Float("HealthPointsBonus", group.HealthPointsBonus);
}

float ReadProbability(ContentEntry& entry, std::string_view key, float value) {
    value = entry.Float(key, value);
    // Both ends are allowed. A value outside the range is still returned, but the fault makes Load
    // stop before it touches the configs.
    if (value < 0.0f || value > 1.0f) entry.Fault(Quoted(key) + " must lie between 0 and 1");
    return value;
}

void ReadUnits(ContentEntry& entry, ContentLoader& loader, std::string_view key,
               std::vector<AssignedCharactersToLocation>& units) {
    // Needed for correctness, not speed: Refer below keeps the address of each unit's CharacterDef
    // until ResolveReferences fills it. If the vector grew past its capacity, the units would move
    // and the earlier addresses would dangle.
    units.reserve(entry.ArraySize(key));
    entry.Objects(key, [&](ContentEntry& inner) {
        // A unit without a weight gets 100, so a list that names no weights is drawn from evenly.
        // A weight of 0 is accepted.
        AssignedCharactersToLocation& unit = units.emplace_back(nullptr, inner.Int("Weight", 100, 0));
        loader.Refer(inner, "CharacterDef", &unit.CharacterDef, "character definition", true);
    });
}

void ReadRoster(EnemiesForLocation& roster, ContentEntry& entry, ContentLoader& loader) {
    roster.Index = entry.RequiredInt("Index", 1, ContentEntry::MaxIndex);
    roster.PlasticProbability = ReadProbability(entry, "PlasticProbability", roster.PlasticProbability);
    roster.AutomaticAbilityProbab = ReadProbability(entry, "AutomaticAbilityProbab", roster.AutomaticAbilityProbab);
    // Reserved for the same reason as in ReadUnits: the loader holds addresses inside these
    // elements until the references are resolved.
    roster.StatsGroups.reserve(entry.ArraySize("StatsGroups"));
    entry.Objects("StatsGroups", [&](ContentEntry& inner) {
        AssignedStatsGroups& group = roster.StatsGroups.emplace_back(nullptr, inner.RequiredInt("Weight", 0));
        loader.Refer(inner, "StatsGroup", &group.StatsGroup, "stats group", true);
    });
    ReadUnits(entry, loader, "MeleeEnemies", roster.MeleeEnemies);
    ReadUnits(entry, loader, "RangedEnemies", roster.RangedEnemies);
    ReadUnits(entry, loader, "MagicEnemies", roster.MagicEnemies);
    // An omitted kind weight is 0. CheckRoster later uses the plastics' weights to decide which of
    // their lists may be empty.
    roster.MeleeEnemiesWeight = entry.Int("MeleeEnemiesWeight", 0, 0);
    roster.RangedEnemiesWeight = entry.Int("RangedEnemiesWeight", 0, 0);
    roster.MagicEnemiesWeight = entry.Int("MagicEnemiesWeight", 0, 0);
    ReadUnits(entry, loader, "MeleePlastics", roster.MeleePlastics);
    ReadUnits(entry, loader, "RangedPlastics", roster.RangedPlastics);
    ReadUnits(entry, loader, "MagicPlastics", roster.MagicPlastics);
    roster.MeleePlasticsWeight = entry.Int("MeleePlasticsWeight", 0, 0);
    roster.RangedPlasticsWeight = entry.Int("RangedPlasticsWeight", 0, 0);
    roster.MagicPlasticsWeight = entry.Int("MagicPlasticsWeight", 0, 0);
}

// Every list a draw can take from holds a unit, and every unit sits in a list of its kind.
// The server may replace the enemies' kind weights, so each enemy list can be drawn; the
// plastics' weights always come from here: a list is drawn when its weight counts, the
// magic list also when none does.
void CheckRoster(ContentReport& report, const EnemiesForLocation& roster, const std::string& label) {
    if (roster.StatsGroups.empty()) report.faults.push_back(label + ": \"StatsGroups\" is empty; a group is drawn for every unit");
    // Each weight was read with a minimum of 0, so a sum of 0 means that all three are 0.
    const bool noPlasticWeight =
        roster.MeleePlasticsWeight + roster.RangedPlasticsWeight + roster.MagicPlasticsWeight == 0;
    // One row per unit list: the key for messages, the units, the attack type and plastic flag
    // each unit must have, and whether a draw can reach the list.
    struct List {
        const char* key;
        const std::vector<AssignedCharactersToLocation>* units;
        ATTACK_TYPE kind;
        bool plastic;
        bool drawn;
    };
    // Plastics weights of 70, 30 and 0 require units in the melee and ranged lists and let the
    // magic list be empty. With 0, 0 and 0 only the magic list needs units. The three enemy lists
    // must be filled whatever their weights are.
    const List lists[] = {
        {"MeleeEnemies", &roster.MeleeEnemies, ATTACK_TYPE::MELEE, false, true},
        {"RangedEnemies", &roster.RangedEnemies, ATTACK_TYPE::RANGED, false, true},
        {"MagicEnemies", &roster.MagicEnemies, ATTACK_TYPE::MAGICAL, false, true},
        {"MeleePlastics", &roster.MeleePlastics, ATTACK_TYPE::MELEE, true, roster.MeleePlasticsWeight > 0},
        {"RangedPlastics", &roster.RangedPlastics, ATTACK_TYPE::RANGED, true, roster.RangedPlasticsWeight > 0},
        {"MagicPlastics", &roster.MagicPlastics, ATTACK_TYPE::MAGICAL, true,
         roster.MagicPlasticsWeight > 0 || noPlasticWeight},
    };
    for (const List& list : lists) {
        if (list.drawn && list.units->empty())
            report.faults.push_back(label + ": " + Quoted(list.key) + " is empty but units are drawn from it");
        for (const AssignedCharactersToLocation& unit : *list.units) {
            const CharacterDefinition_BM* def = unit.CharacterDef;
            if (!def) continue;  // an unresolved name is reported on its own
            // Checked for lists that are never drawn as well, so a misplaced unit is found before
            // somebody raises the weight. Both the attack type and the plastic flag have to match.
            if (def->AttackType != list.kind || def->Plastic != list.plastic)
                report.faults.push_back(label + ": " + Quoted(list.key) + " holds " + Quoted(def->name()) +
                                        ", which is not of that kind");
        }
    }
}

void ReadWaves(EnemyWavesDefinition& waves, ContentEntry& entry, ContentLoader& loader) {
    loader.Refer(entry, "EnemiesDefinition", &waves.EnemiesDefinition, "enemy roster", true);
    entry.Objects("WavesDeailsList", [&](ContentEntry& inner) {
        // The list may grow freely here, unlike those in ReadRoster, because a wave holds only a
        // number and no address inside it is given away. Waves keep the order of the file.
        waves.WavesDeailsList.push_back({inner.RequiredInt("EnemiesCountInWave", 1, ContentEntry::MaxCount)});
    });
}

void ReadChest(ChestContents& chest, ContentEntry& entry, ContentLoader& loader) {
    // The loader keeps the address of each IndexedItem until references are resolved, so the
    // elements must not move while the list fills.
    chest.ProcessedItems.reserve(entry.ArraySize("ProcessedItems"));
    entry.Objects("ProcessedItems", [&](ContentEntry& inner) {
        ProcessedIndexedItem& item = chest.ProcessedItems.emplace_back(nullptr, inner.Int("Quantity", 1, 0));
        loader.Refer(inner, "Item", &item.IndexedItem, "catalogue item", true);
    });
    chest.DroppedItems = entry.Int("DroppedItems", chest.DroppedItems, -1, ContentEntry::MaxCount);
}

void CheckChest(ContentReport& report, const ChestContents& chest, const std::string& label) {
    // Meaningful only after ResolveReferences, as each IndexedItem is null before. A chest whose
    // items all have quantity 0, or whose names did not resolve, counts as holding nothing.
    const bool holds = std::any_of(chest.ProcessedItems.begin(), chest.ProcessedItems.end(),
                                   [](const ProcessedIndexedItem& e) { return e.IndexedItem && e.Quantity > 0; });
    if (!holds) report.faults.push_back(label + ": holds no item with a quantity above 0; items are drawn from it");
}

// A picture named under `key`: a file of sprites/`folder` without folder or extension.
bool ReadPicture(ContentEntry& entry, std::string_view key, std::string_view folder, engine::Sprite& picture) {
    const std::string name = entry.String(key, "");
    // A picture is optional: no name means false without a fault, and the caller leaves its sprite
    // pointer alone.
    if (name.empty()) return false;
    // Slashes and dots are refused so that the name stays a plain file in the given folder. For
    // chests "wood" becomes sprites/chests/wood.svg, while "wood.svg" or "old/wood" is a fault.
    if (name.find_first_of("/\\.") != std::string::npos) {
        entry.Fault(Quoted(key) + " names a file of sprites/" + std::string(folder) + " without folder or extension");
        return false;
    }
    picture.path = "sprites/" + std::string(folder) + "/" + name + ".svg";
    // The stored path is relative to the assets folder, so the source folder is put in front only
    // for this test. When the file is absent picture.path is already set, and the false result
    // keeps callers from pointing at it.
    if (!std::filesystem::exists(std::filesystem::path(BM_SOURCE_DIR) / "assets" / picture.path)) {
        entry.Fault(Quoted(key) + " " + Quoted(name) + ": " + picture.path + " is not there");
        return false;
    }
    return true;
}

void ReadChestLook(ChestDefinition_BM& look, ContentEntry& entry) {
    // The public pointer leads to a sprite stored in the same asset, so it stays valid only while
    // that asset stays where it is. A part without a picture keeps its pointer as it was.
    if (ReadPicture(entry, "ChestClosed", "chests", look.closedPicture)) look.ChestClosed = &look.closedPicture;
    if (ReadPicture(entry, "ChestOpenBottom", "chests", look.openBottomPicture))
        look.ChestOpenBottom = &look.openBottomPicture;
    if (ReadPicture(entry, "ChestOpenUpper", "chests", look.openUpperPicture))
        look.ChestOpenUpper = &look.openUpperPicture;
    // The three parts share one size, set whether or not their pictures were found.
    look.closedPicture.size = look.openBottomPicture.size = look.openUpperPicture.size = {1.2f, 1.0f};
}

void ReadEncounter(Encounter_BM& encounter, ContentEntry& entry, ContentLoader& loader, const Strings& dialog) {
    // The qualified call runs IndexedItem's own reading and skips any override; the encounter's
    // remaining keys are read here.
    encounter.IndexedItem::LoadContent(entry, loader);
    encounter.DialogSet = dialog;
    loader.Refer(entry, "CharacterDef", &encounter.CharacterDef, "character definition");
    encounter.NPCPosOffset = ReadVector(entry, "NPCPosOffset", encounter.NPCPosOffset);
    // An absent key is read as "NONE" and goes through the same conversion as a written one. Any
    // other unknown word is a fault that quotes it.
    const std::string side = entry.String("NPCLeaveDir", "NONE");
    if (auto direction = Direction1DFromString(side))
        encounter.NPCLeaveDir = *direction;
    else
        entry.Fault("\"NPCLeaveDir\" " + side + " is not NONE, LEFT or RIGHT");
    encounter.ImagePosOffset = ReadVector(entry, "ImagePosOffset", encounter.ImagePosOffset);
    encounter.ImageScale = ReadVector(entry, "ImageScale", encounter.ImageScale);
    encounter.EffectPosOffset = ReadVector(entry, "EffectPosOffset", encounter.EffectPosOffset);
    // ImageWidth and ImageHeight are read only when there is a picture. Without one they stay
    // unread, so an entry that still has them gets them reported by ReportUnreadKeys.
    if (ReadPicture(entry, "ImageInScene", "encounters", encounter.ImagePicture)) {
        const engine::Vec2 size{entry.Float("ImageWidth", 3.0f), entry.Float("ImageHeight", 3.0f)};
        // Written as a negated "greater than", which would also refuse a value that is not a
        // number.
        if (!(size.x > 0.0f) || !(size.y > 0.0f)) entry.Fault("ImageWidth and ImageHeight must be above 0");
        encounter.ImagePicture.size = size;
        encounter.ImageInScene = &encounter.ImagePicture;
    }
}

// Each dialog line of an encounter is a key of the dialog table.
void CheckDialogKeys(ContentReport& report, const Encounter_BM& encounter, const std::string& label,
                     const std::set<std::string, std::less<>>& keys) {
    for (const std::string& key : encounter.DialogSet)
        if (!keys.contains(key))
            report.faults.push_back(label + ": dialog line " + Quoted(key) + " is not in the dialog table");
}

// Holding place for the values of the settings file. The loader fills the pointers in
// ResolveReferences, so the object must outlive that call, and Load copies it into the configs
// only once the checks have passed.
struct Settings {
    Location_BM* gold = nullptr;
    Location_BM* gems = nullptr;
    Location_BM* scroll = nullptr;
    Location_BM* lastBeforeOutro = nullptr;
    Encounter_BM* defaultClosing = nullptr;
    Encounter_BM* sublocationClosing = nullptr;
    CharactersStatsGroups* defaultStatsGroup = nullptr;
    std::vector<int> questTypesWeights;  // gold, gems, item
};

void LoadSettings(ContentLoader& loader, const Source& source, Settings& settings) {
    std::optional<nlohmann::json> json = ParseFile(loader, source, kSettings);
    if (!json) return;
    // Created before the type test so that a top level that is not an object can be reported with
    // a label.
    ContentEntry entry(*json, std::string(kSettings), 1, loader.Report());
    if (!json->is_object()) {
        entry.Fault("must be an object");
        return;
    }
    loader.Refer(entry, "Location_gold", &settings.gold, "location", true);
    loader.Refer(entry, "Location_gems", &settings.gems, "location", true);
    loader.Refer(entry, "Location_scroll_of_knowledge", &settings.scroll, "location", true);
    loader.Refer(entry, "LastLocationBeforeOutro", &settings.lastBeforeOutro, "location");
    loader.Refer(entry, "DefaultEncounterEndGame", &settings.defaultClosing, "encounter");
    loader.Refer(entry, "SublocationEncounterEndGame", &settings.sublocationClosing, "encounter");
    loader.Refer(entry, "DefaultStatsGroup", &settings.defaultStatsGroup, "stats group");
    // The quest kinds are drawn by these weights; a list that can draw nothing is refused.
    if (const std::vector<float> weights = entry.Floats("QuestTypesWeights"); !weights.empty()) {
        int total = 0;
        for (float weight : weights) {
            // The cast drops the fraction and the comparison below detects that: 2.5 becomes 2,
            // which differs from 2.5, so it is refused, while 2.0 passes.
            const int whole = static_cast<int>(weight);
            if (weight < 0 || static_cast<float>(whole) != weight) {
                entry.Fault("\"QuestTypesWeights\" must hold whole numbers of 0 or more");
                // Stops at the first bad weight. For [3, 2.5, 1] only the 3 has been kept, so the
                // count test below reports a second fault.
                break;
            }
            settings.questTypesWeights.push_back(whole);
            total += whole;
        }
        if (settings.questTypesWeights.size() != 3 || total <= 0)
            entry.Fault("\"QuestTypesWeights\" needs three weights (gold, gems, item) that are not all 0");
    }
    entry.ReportUnreadKeys();
}

// Each chain's locations in Index order; locations numbered alike in one chain, a chain
// without locations and a quest location in the story are faults.
std::vector<std::vector<IndexedItem*>> BuildChains(ContentReport& report,
                                                   const std::vector<Loaded<IndexedItemCollection>>& chains,
                                                   const std::vector<Loaded<Location_BM>>& locations,
                                                   const std::deque<IndexedItemCollection*>& chainOf) {
    // One list per chain, in the order of the chains file, so members[0] belongs to the main
    // story. Load relies on the same positions when it fills the chains.
    std::vector<std::vector<IndexedItem*>> members(chains.size());
    for (std::size_t c = 0; c < chains.size(); ++c) {
        std::vector<std::size_t> held;
        // The two containers run in parallel: the read callback adds one slot to chainOf for each
        // location that LoadFile returns. A location whose chain did not resolve has a null slot
        // and joins no chain.
        for (std::size_t l = 0; l < locations.size() && l < chainOf.size(); ++l)
            if (chainOf[l] == chains[c].asset) held.push_back(l);
        // Sorting brings equal numbers next to each other, so the loop below need only compare
        // neighbours. Stability keeps equal ones in file order, and the later entry is the one
        // reported.
        std::stable_sort(held.begin(), held.end(), [&](std::size_t a, std::size_t b) {
            return locations[a].asset->Index < locations[b].asset->Index;
        });
        if (held.empty()) report.faults.push_back(chains[c].label + ": has no locations");
        for (std::size_t k = 0; k < held.size(); ++k) {
            const Loaded<Location_BM>& location = locations[held[k]];
            // For sorted numbers 1, 2, 2, 3 only the third location is reported, against the
            // second. Gaps such as 1, 2, 5 are accepted.
            if (k > 0 && locations[held[k - 1]].asset->Index == location.asset->Index)
                report.faults.push_back(location.label + ": \"Index\" " + std::to_string(location.asset->Index) +
                                        " is already used in its chain by " + locations[held[k - 1]].label);
            // Only the first chain is held to this; locations in other chains may have Index 0,
            // which CheckSettings demands of the three quest locations.
            if (c == 0 && location.asset->Index < 1)
                report.faults.push_back(location.label +
                                        ": the main story (the first chain) is numbered from 1; 0 is a quest location");
            members[c].push_back(location.asset);
        }
    }
    return members;
}

// Null locations are skipped, as there is nothing to compare. The story is null when no chain was
// loaded, and the outro test is then left out.
void CheckSettings(ContentReport& report, const Settings& settings, const std::vector<IndexedItem*>* story) {
    const std::string file(kSettings);
    for (auto [key, location] : {std::pair{"Location_gold", settings.gold},
                                 {"Location_gems", settings.gems},
                                 {"Location_scroll_of_knowledge", settings.scroll}})
        if (location && location->Index != 0)
            report.faults.push_back(file + ": " + Quoted(key) + " names " + Quoted(location->name()) +
                                    ", which is not a quest location (Index 0)");
    if (settings.lastBeforeOutro && story &&
        std::find(story->begin(), story->end(), settings.lastBeforeOutro) == story->end())
        report.faults.push_back(file + ": \"LastLocationBeforeOutro\" names " +
                                Quoted(settings.lastBeforeOutro->name()) + ", which is not in the main story");
}

ContentReport Load(const Source& source, const WorldLoader_BM::Targets& targets) {
    ContentReport report;
    ContentLoader loader(report);
    // Comes before the world files so that the loader already knows the catalogue's names when it
    // meets a world entry that repeats one.
    KnowCatalogue(loader, targets.collections);

    // Loading goes on after a faulty file so that one run covers them all. References are resolved
    // by name at the end, so a file may refer to entries of a file read later.
    const auto enemies = LoadItems<CharacterDefinition_BM>(loader, source, kEnemies);
    const auto groups = LoadFile<CharactersStatsGroups>(loader, source, kStatsGroups, ReadStatsGroup);
    const auto rosters = LoadFile<EnemiesForLocation>(
        loader, source, kRosters,
        [&loader](EnemiesForLocation& roster, ContentEntry& entry, const Strings&) { ReadRoster(roster, entry, loader); });
    const auto waves = LoadFile<EnemyWavesDefinition>(
        loader, source, kWaves,
        [&loader](EnemyWavesDefinition& w, ContentEntry& entry, const Strings&) { ReadWaves(w, entry, loader); });
    const auto chests = LoadFile<ChestContents>(
        loader, source, kChests,
        [&loader](ChestContents& chest, ContentEntry& entry, const Strings&) { ReadChest(chest, entry, loader); });
    // The result is dropped because nothing below checks or lists these assets. They were created
    // in the registry and registered under their names like the others.
    LoadFile<ChestDefinition_BM>(loader, source, kChestDefinitions,
                                 [](ChestDefinition_BM& look, ContentEntry& entry, const Strings&) {
                                     ReadChestLook(look, entry);
                                 });
    const auto areas = LoadItems<Area_BM>(loader, source, kAreas);
    const auto encounters = LoadFile<Encounter_BM>(
        loader, source, kEncounters,
        [&loader](Encounter_BM& encounter, ContentEntry& entry, const Strings& dialog) {
            ReadEncounter(encounter, entry, loader, dialog);
        },
        "DialogSet");
    // A chain entry has no keys of its own beyond its name, and others are reported as unread. Its
    // members come from the "Chain" key of the locations.
    const auto chains = LoadFile<IndexedItemCollection>(loader, source, kChains,
                                                        [](IndexedItemCollection&, ContentEntry&, const Strings&) {});
    std::deque<IndexedItemCollection*> chainOf;  // per location; a deque keeps the slots in place
    const auto locations = LoadFile<Location_BM>(
        loader, source, kLocations, [&loader, &chainOf](Location_BM& location, ContentEntry& entry, const Strings&) {
            location.LoadContent(entry, loader);
            loader.Refer(entry, "Chain", &chainOf.emplace_back(nullptr), "location chain", true);
        });
    Settings settings;
    LoadSettings(loader, source, settings);
    // The referred pointers are filled here. It must follow the last Refer call and precede the
    // checks, which look through those pointers.
    loader.ResolveReferences();

    // Locations are left out because their Index is unique only within a chain, which BuildChains
    // checks.
    CheckIndices(report, enemies);
    CheckIndices(report, groups);
    CheckIndices(report, rosters);
    CheckIndices(report, areas);
    CheckIndices(report, encounters);
    for (const auto& [roster, label] : rosters) CheckRoster(report, *roster, label);
    for (const auto& [chest, label] : chests) CheckChest(report, *chest, label);
    if (targets.dialogKeys)
        for (const auto& [encounter, label] : encounters) CheckDialogKeys(report, *encounter, label, *targets.dialogKeys);
    const auto members = BuildChains(report, chains, locations, chainOf);
    CheckSettings(report, settings, members.empty() ? nullptr : &members.front());

    for (const std::string& warning : report.warnings) engine::Log::Warning("world: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("world: " + fault);
    // Up to this point the targets have only been read. Returning here leaves the configs with
    // what they held before, so a faulty world is never half installed; warnings alone are logged
    // and do not stop the commit.
    if (!report.Ok()) return report;

    if (Config_collections* collections = targets.collections) {
        // Emptied first so that loading again replaces the chains and does not append to them. The
        // first one added is the main story.
        collections->LocationsCollections.clear();
        for (std::size_t c = 0; c < chains.size(); ++c) {
            chains[c].asset->Collection = members[c];
            collections->LocationsCollections.push_back(chains[c].asset);
        }
        // Created on the first load only. Later loads reuse the same collection object, so
        // pointers to it stay good while its contents change.
        if (!collections->AreasCollection)
            collections->AreasCollection =
                engine::AssetRegistry::Instance().Create<IndexedItemCollection>("AreasCollection");
        collections->AreasCollection->Collection.clear();
        for (const auto& area : areas) collections->AreasCollection->Collection.push_back(area.asset);
    }
    if (Config_quests* quests = targets.quests) {
        quests->Location_gold = settings.gold;
        quests->Location_gems = settings.gems;
        quests->Location_scroll_of_knowledge = settings.scroll;
        // Without weights in the settings file the config keeps its own. The three locations above
        // are written unconditionally.
        if (!settings.questTypesWeights.empty()) quests->QuestTypesWeights = settings.questTypesWeights;
    }
    if (Config_encounters_BM* config = targets.encounters) {
        // Written even when null, so a settings file without this key clears the earlier value.
        // The two closing encounters below differ: they replace the config's choice only when one
        // is named.
        config->LastLocationBeforeOutro = settings.lastBeforeOutro;
        if (settings.defaultClosing) config->DefaultEncounterEndGame = settings.defaultClosing;
        if (settings.sublocationClosing) config->SublocationEncounterEndGame = settings.sublocationClosing;
    }
    if (targets.characters && settings.defaultStatsGroup)
        targets.characters->DefaultStatsGroup = settings.defaultStatsGroup;
    return report;
}
}  // namespace

const std::vector<std::string_view>& WorldLoader_BM::Files() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The order is the one in which Load reads the files.
    static const std::vector<std::string_view> files = {kEnemies,    kStatsGroups, kRosters,    kWaves,
                                                        kChests,     kChestDefinitions, kAreas, kEncounters,
                                                        kChains,     kLocations,   kSettings};
    return files;
}

std::filesystem::path WorldLoader_BM::DefaultFolder() { return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "world"; }

ContentReport WorldLoader_BM::LoadFolder(const std::filesystem::path& folder, const Targets& targets) {
    // Capturing the folder by reference is enough, because Load calls the source only while it
    // runs and does not keep it.
    auto source = [&folder](std::string_view file, ContentReport& report) -> std::optional<std::string> {
        return ReadContentFile(folder / file, report);
    };
    return Load(source, targets);
}

ContentReport WorldLoader_BM::LoadTexts(const std::map<std::string, std::string, std::less<>>& texts,
                                        const Targets& targets) {
    auto source = [&texts](std::string_view file, ContentReport& report) -> std::optional<std::string> {
        // The map's std::less<> comparison lets a string_view be looked up without making a
        // std::string of it.
        auto it = texts.find(file);
        if (it == texts.end()) {
            // A missing text is a fault and not an empty file, so a caller has to supply all the
            // names in Files() for the load to succeed.
            report.faults.push_back(std::string(file) + ": is missing");
            return std::nullopt;
        }
        return it->second;
    };
    return Load(source, targets);
}
