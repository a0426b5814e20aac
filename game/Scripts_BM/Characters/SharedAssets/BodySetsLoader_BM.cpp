/*
 * Turns the body set JSON into BodySet_BM assets and hangs each one on the unit definitions it
 * names. LoadFile reads the text and hands it to LoadText, which walks the entries; the Read
 * helpers each fill one portion of a set. Problems are gathered in one shared report instead of
 * stopping at the first, so a single run shows as many as possible. Only a report without faults
 * hands the sets to the caller, but sets already created and units already linked stay as they
 * are.
 */
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace {

// Pairs a part list's JSON name with a pointer to the BodySet_BM member it fills, so one loop in
// ReadSprites can serve all the lists.
struct SpriteListKey {
    const char* key;
    BodySet_BM::SpriteList BodySet_BM::*list;
};

// A new part list needs a row here as well as its member; without the row ReadSprites reports its
// name as unknown.
const SpriteListKey kSpriteLists[] = {
    {"body", &BodySet_BM::body},           {"head_normal", &BodySet_BM::head_normal},
    {"head_equipped", &BodySet_BM::head_equipped}, {"eye_normal", &BodySet_BM::eye_normal},
    {"eye_damage", &BodySet_BM::eye_damage}, {"hair_normal", &BodySet_BM::hair_normal},
    {"hair_equipped", &BodySet_BM::hair_equipped}, {"arm_left", &BodySet_BM::arm_left},
    {"arm_right", &BodySet_BM::arm_right}, {"glove_left", &BodySet_BM::glove_left},
    {"glove_right", &BodySet_BM::glove_right}, {"leg_left", &BodySet_BM::leg_left},
    {"leg_right", &BodySet_BM::leg_right}, {"wings", &BodySet_BM::wings},
    {"cape", &BodySet_BM::cape}};

// Reports through `ok` whether the file opened, so an empty file (ok, empty text) can be told from
// an unreadable one. Binary mode keeps the bytes as they are.
std::string ReadText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// Uses the current value of `out` as the default for each component. For HeadPos, {"x": 0.5}
// changes x to 0.5 and leaves y at 0.295.
void ReadVec2(ContentEntry& entry, const char* key, engine::Vec2& out) {
    entry.Object(key, [&out](ContentEntry& v) {
        out.x = v.Float("x", out.x);
        out.y = v.Float("y", out.y);
        v.ReportUnreadKeys();
    });
}

void ReadSprites(ContentEntry& entry, const nlohmann::json& json, BodySet_BM& set, const std::filesystem::path& assets) {
    auto it = json.find("Sprites");
    // Sprites may be left out altogether: the lists then stay empty and no fault is raised.
    if (it == json.end()) return;
    if (!it->is_object()) {
        entry.Fault("Sprites: must be an object of part lists");
        return;
    }
    for (const auto& [key, files] : it->items()) {
        const SpriteListKey* list = nullptr;
        // The search yields a row of kSpriteLists, whose member pointer selects the vector the
        // files are appended to, in file order.
        for (const SpriteListKey& candidate : kSpriteLists)
            if (key == candidate.key) list = &candidate;
        if (!list) {
            entry.Fault("Sprites: no part list is called \"" + key + "\"");
            continue;
        }
        if (!files.is_array()) {
            entry.Fault("Sprites." + key + ": must be a list of sprite files");
            continue;
        }
        for (const auto& file : files) {
            if (!file.is_string() || file.get<std::string>().empty()) {
                entry.Fault("Sprites." + key + ": every sprite is a file name");
                continue;
            }
            const std::string name = file.get<std::string>();
            // A missing file is a fault, yet the sprite is still added. The fault alone is enough
            // to keep the sets from the caller.
            if (!std::filesystem::exists(assets / "sprites" / name))
                entry.Fault("Sprites." + key + ": sprite \"" + name + "\" is not there");
            engine::Sprite sprite;
            // The check above looks under `assets`, but the sprite keeps a path relative to that
            // folder.
            sprite.path = "sprites/" + name;
            (set.*(list->list)).push_back(set.AddSprite(std::move(sprite)));
        }
    }
}

// Demands a complete order: every rig part has a place, no two share one, and no other names
// appear. Unlike Sprites, the key itself is required.
void ReadDrawingOrder(ContentEntry& entry, const nlohmann::json& json, BodySet_BM& set) {
    auto it = json.find("DrawingOrder");
    if (it == json.end() || !it->is_object()) {
        entry.Fault("DrawingOrder: must give each body part its place");
        return;
    }
    const auto& names = CharacterBuilder_BM::PartNames();
    std::set<int> places;
    for (const auto& [part, place] : it->items()) {
        if (std::find(names.begin(), names.end(), part) == names.end()) {
            entry.Fault("DrawingOrder: the rig has no part \"" + part + "\"");
            continue;
        }
        // 3 passes, while 3.0 is a floating-point number in the JSON and is refused.
        if (!place.is_number_integer()) {
            entry.Fault("DrawingOrder." + part + ": must be a whole number");
            continue;
        }
        // The place is recorded before the duplicate check, so a part whose place is taken is
        // reported for that alone and not again as having no place. If two parts both give 4, the
        // one visited second gets the fault.
        set.DrawingOrder[part] = place.get<int>();
        if (!places.insert(place.get<int>()).second)
            entry.Fault("DrawingOrder." + part + ": place " + std::to_string(place.get<int>()) + " is taken");
    }
    // Catches parts that were left out. A part skipped above for a place that is not a whole
    // number is reported here too.
    for (int i = 0; i < CharacterBuilder_BM::BodyPartCount; ++i)
        if (!set.DrawingOrder.count(names[static_cast<std::size_t>(i)]))
            entry.Fault(std::string("DrawingOrder: no place for ") + names[static_cast<std::size_t>(i)]);
}

// Reads the clips file and checks it against the rig and the event relay before the set takes the
// clips. An unreadable or unparsable file leaves the set without clips; faults found in the later
// checks do not.
void ReadClips(ContentEntry& entry, BodySet_BM& set, const std::filesystem::path& assets) {
    set.ClipsFile = entry.RequiredString("Clips");
    // With an empty name the path below would be the clips folder itself, so reading stops here.
    if (set.ClipsFile.empty()) return;
    bool readable = false;
    const std::string text = ReadText(assets / "units" / "clips" / set.ClipsFile, readable);
    if (!readable) {
        entry.Fault("Clips: \"" + set.ClipsFile + "\" cannot be read");
        return;
    }
    engine::AnimationClipParse parse = engine::ParseAnimationClips(text);
    if (!parse.ok()) {
        entry.Fault("Clips: " + set.ClipsFile + ": " + parse.error);
        return;
    }
    std::set<std::string> names;
    const std::vector<std::string> paths = CharacterBuilder_BM::RigPaths();
    const auto& operations = BodySetsLoader_BM::RelayOperations();
    for (const auto& clip : parse.clips) {
        // Names are collected while events and tracks are checked, so that the required clips can
        // be looked up in one pass afterwards.
        names.insert(clip->name());
        for (const engine::AnimationEvent& event : clip->events())
            if (std::find(operations.begin(), operations.end(), event.function) == operations.end())
                entry.Fault("Clips: clip \"" + clip->name() + "\": the event relay has no operation \"" +
                            event.function + "\"");
        // A track's path must equal one of the rig's node paths exactly; a partial match counts as
        // unknown.
        for (const engine::AnimationTrack& track : clip->tracks())
            if (std::find(paths.begin(), paths.end(), track.path) == paths.end())
                entry.Fault("Clips: clip \"" + clip->name() + "\": the rig has no node \"" + track.path + "\"");
    }
    // Clips beyond the required ones are accepted; just the absent ones are reported.
    for (const char* required : BodySetsLoader_BM::RequiredClips())
        if (!names.count(required)) entry.Fault("Clips: " + set.ClipsFile + " has no clip \"" + required + "\"");
    // The move comes last because the loops above still read parse.clips.
    set.Clips = std::move(parse.clips);
}

}  // namespace

const std::array<const char*, 26>& BodySetsLoader_BM::RequiredClips() {
    // The size 26 is part of the return type, so the header must change along with the list. One
    // name too many does not compile, but one too few leaves a null pointer at the end, which
    // ReadClips would turn into a string.
    static const std::array<const char*, 26> clips{
        "anim_bow_idle",      "anim_staff_idle",    "anim_melee_idle",    "anim_bow_walk",
        "anim_staff_walk",    "anim_boss_walk",     "anim_melee_walk",    "anim_bow_damage",
        "anim_staff_damage",  "anim_melee_damage",  "anim_bow_shoot",     "anim_staff_attack1",
        "anim_melee_attack1", "anim_bow_shoot_1",   "anim_staff_attack2", "anim_melee_attack2",
        "anim_melee_stab",    "anim_bow_jump",      "anim_staff_jump",    "anim_melee_jump",
        "anim_death1",        "anim_staff_casting", "anim_throw",         "anim_melee_charge",
        "anim_init",          "anim_melee_walk_and_attack"};
    return clips;
}

const std::vector<const char*>& BodySetsLoader_BM::RelayOperations() {
    // A clip may carry events with these function names only. A new operation has to be added here
    // before a clips file can use it.
    static const std::vector<const char*> operations{"OnHitting", "OnCastSpell", "OnThrowProjectile"};
    return operations;
}

std::filesystem::path BodySetsLoader_BM::AssetsFolder() { return std::filesystem::path(BM_SOURCE_DIR) / "assets"; }

std::filesystem::path BodySetsLoader_BM::DefaultPath() { return AssetsFolder() / "units" / "bodysets.json"; }

ContentReport BodySetsLoader_BM::LoadFile(const std::filesystem::path& path, const std::filesystem::path& assets,
                                          bool requireEveryUnit, std::vector<BodySet_BM*>* loaded) {
    ContentReport report;
    // On failure the last fault is logged at once, which relies on ReadContentFile having added
    // one. On success LoadText starts a report of its own, and the file name without its folders
    // labels the messages.
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        engine::Log::Error("body sets: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, assets, requireEveryUnit, loaded);
}

ContentReport BodySetsLoader_BM::LoadText(std::string_view file, std::string_view text,
                                          const std::filesystem::path& assets, bool requireEveryUnit,
                                          std::vector<BodySet_BM*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<BodySet_BM*> sets;
    // Units given a set during this call. It lets a second claim on the same unit be reported
    // instead of silently replacing the first.
    std::set<const CharacterDefinition_BM*> dressed;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        if (!json.is_array() || json.empty()) {
            report.faults.push_back(std::string(file) + ": must be a non-empty list of body sets");
        } else {
            for (std::size_t i = 0; i < json.size(); ++i) {
                // Entries are numbered from 1 in messages, so json[0] is reported as entry 1.
                ContentEntry entry(json[i], std::string(file), static_cast<int>(i) + 1, report);
                if (!json[i].is_object()) {
                    entry.Fault("must be an object");
                    continue;
                }
                const std::string name = entry.RequiredString("Name");
                // The set is created even when the name is empty, so the rest of the entry can
                // still be checked; only a named set is passed to the loader.
                auto* set = engine::AssetRegistry::Instance().Create<BodySet_BM>(name);
                if (!name.empty()) loader.AddNamed(set, entry);
                ReadSprites(entry, json[i], *set, assets);
                // The scale has a third component, z, so ReadVec2 does not fit; the defaults work
                // the same way.
                entry.Object("CharScale", [set](ContentEntry& v) {
                    set->CharScale = {v.Float("x", set->CharScale.x), v.Float("y", set->CharScale.y),
                                      v.Float("z", set->CharScale.z)};
                    v.ReportUnreadKeys();
                });
                ReadVec2(entry, "ColliderTargetSize", set->ColliderTargetSize);
                ReadVec2(entry, "ColliderTargetOffset", set->ColliderTargetOffset);
                set->ColliderStrikerSize1 = entry.Float("ColliderStrikerSize1", set->ColliderStrikerSize1);
                ReadVec2(entry, "EyePos", set->EyePos);
                ReadVec2(entry, "BodyPos", set->BodyPos);
                ReadVec2(entry, "HeadPos", set->HeadPos);
                ReadVec2(entry, "ArmFrontPos", set->ArmFrontPos);
                ReadVec2(entry, "ArmBackPos", set->ArmBackPos);
                ReadVec2(entry, "Leg0Pos", set->Leg0Pos);
                ReadVec2(entry, "Leg1Pos", set->Leg1Pos);
                ReadVec2(entry, "WingsPos1", set->WingsPos1);
                // Written as "not above 0" so that zero, negative values and NaN all fail.
                if (!(set->ColliderTargetSize.x > 0.0f) || !(set->ColliderTargetSize.y > 0.0f) ||
                    !(set->ColliderStrikerSize1 > 0.0f))
                    entry.Fault("the hit-box sizes must be above 0");
                // Only exactly 0 is refused; a negative x passes.
                if (set->CharScale.x == 0.0f) entry.Fault("CharScale.x must not be 0");
                ReadDrawingOrder(entry, json[i], *set);
                ReadClips(entry, *set, assets);

                const auto units = json[i].find("Units");
                if (units == json[i].end() || !units->is_array() || units->empty()) {
                    entry.Fault("Units: must list the units built from this set");
                } else {
                    for (const auto& unit : *units) {
                        // An item that is not a string becomes an empty name, because get would
                        // throw on it; it then goes through the same lookup as the others.
                        const std::string unitName = unit.is_string() ? unit.get<std::string>() : std::string();
                        auto* def = engine::AssetRegistry::Instance().Find<CharacterDefinition_BM>(unitName);
                        if (!def) {
                            entry.Fault("Units: there is no unit \"" + unitName + "\"");
                        } else if (!dressed.insert(def).second) {
                            entry.Fault("Units: \"" + unitName + "\" already has a body set");
                        } else {
                            // Reached only on the first claim: if two sets list one unit, the
                            // earlier entry keeps it and the later one gets the fault.
                            def->BodySet = set;
                        }
                    }
                }
                // The lists and the orders are read straight from the JSON, so unknown keys
                // are looked for here rather than by the entry.
                static const std::set<std::string> known{
                    "Name",     "Units",   "Clips",       "Sprites",  "CharScale", "ColliderTargetSize",
                    "ColliderTargetOffset", "ColliderStrikerSize1", "EyePos", "BodyPos", "HeadPos",
                    "ArmFrontPos", "ArmBackPos", "Leg0Pos", "Leg1Pos", "WingsPos1", "DrawingOrder"};
                // A key newly read above must also be added to `known`, or files that use it get
                // this warning.
                for (const auto& [key, value] : json[i].items())
                    if (!known.count(key)) entry.Warning("unknown key \"" + key + "\" is ignored");
                // Faulty sets are listed as well; the report check at the end decides whether the
                // list goes out.
                sets.push_back(set);
            }
        }
    }
    // Runs once all entries are read and before the logging, so whatever it adds to the report is
    // logged too.
    loader.ResolveReferences();
    // Looks at the BodySet pointer and not at `dressed`, so a unit linked by an earlier load
    // counts as covered. It also runs when the text did not parse, adding a fault for each unit
    // still without a set.
    if (requireEveryUnit)
        for (const CharacterDefinition_BM* def : engine::AssetRegistry::Instance().All<CharacterDefinition_BM>())
            if (!def->BodySet) report.faults.push_back(std::string(file) + ": unit \"" + def->name() + "\" has no body set");
    for (const std::string& warning : report.warnings) engine::Log::Warning("body sets: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("body sets: " + fault);
    // With any fault `*loaded` is left untouched, so the caller must look at the report before
    // using it.
    if (report.Ok() && loaded) *loaded = std::move(sets);
    return report;
}
