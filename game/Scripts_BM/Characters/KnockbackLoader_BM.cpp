/*
 * Turns knock-back JSON into three configuration values, all or nothing. LoadFile fetches the text
 * and hands it to LoadText, which gathers the faults in one report. Parsed values wait in locals
 * and reach the configuration only in the last lines, so a rejected text leaves the earlier
 * settings in force.
 */
#include "Scripts_BM/Characters/KnockbackLoader_BM.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"

std::filesystem::path KnockbackLoader_BM::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "units" / "knockback.json";
}

ContentReport KnockbackLoader_BM::LoadFile(const std::filesystem::path& path, Config_characters_BM& config) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        // `back()` needs a non-empty list, so ReadContentFile must record a fault whenever it
        // returns no text.
        engine::Log::Error("knockback: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, config);
}

ContentReport KnockbackLoader_BM::LoadText(std::string_view file, std::string_view text, Config_characters_BM& config) {
    ContentReport report;
    ContentLoader loader(report);
    nlohmann::json json;
    if (!loader.Parse(file, text, json)) return report;
    ContentEntry entry(json, std::string(file), 1, report);
    if (!json.is_object()) {
        entry.Fault("must be an object");
        return report;
    }
    const float strength = entry.Float("KnockbackDefaultStrength", config.KnockbackDefaultStrength);
    if (strength < 0) entry.Fault("KnockbackDefaultStrength must not be negative");
    const float duration = entry.Float("KnockbackDuration", config.KnockbackDuration);
    // The negated test also rejects NaN, which `duration <= 0` would let through.
    if (!(duration > 0)) entry.Fault("KnockbackDuration must be more than 0 seconds");

    std::vector<engine::Keyframe> keys;
    if (!entry.Has("PushBackCurve")) entry.Fault("PushBackCurve is missing: struck units would not move");
    entry.Objects("PushBackCurve", [&](ContentEntry& key) {
        engine::Keyframe k;
        // A missing Time or Value becomes -1, which the range checks below reject; a missing
        // tangent becomes 0, a flat slope.
        k.time = key.Float("Time", -1);
        k.value = key.Float("Value", -1);
        k.inTangent = key.Float("InTangent", 0);
        k.outTangent = key.Float("OutTangent", 0);
        if (k.time < 0 || k.time > 1) key.Fault("Time must lie in [0, 1]");
        if (k.value < 0 || k.value > 1) key.Fault("Value must lie in [0, 1]");
        key.ReportUnreadKeys();
        // A faulty key is kept too, so the count check below sees every listed key and adds no
        // misleading second fault.
        keys.push_back(k);
    });
    // A missing curve was reported above and is not reported twice; an empty list or a single key
    // fails here.
    if (entry.Has("PushBackCurve") && keys.size() < 2) entry.Fault("PushBackCurve needs at least two keys");
    entry.ReportUnreadKeys();

    for (const std::string& warning : report.warnings) engine::Log::Warning("knockback: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("knockback: " + fault);
    if (!report.Ok()) return report;
    config.KnockbackDefaultStrength = strength;
    config.KnockbackDuration = duration;
    config.PushBackCurve = engine::AnimationCurve(std::move(keys));
    return report;
}
