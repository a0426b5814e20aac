/*
 * Turns the background JSON into layer settings, all or nothing. LoadFile reads the text and
 * passes it to LoadText, which parses into a local list, checks it and replaces the caller's list
 * only if the report is in order.
 */
#include "Scripts_BM/Environment/BackgroundLayersLoader_BM.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Scripts_BM/SharedAssets/Area_BM.h"

std::filesystem::path BackgroundLayersLoader_BM::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets/world/backgrounds.json";
}

ContentReport BackgroundLayersLoader_BM::LoadFile(const std::filesystem::path& path, const std::vector<Area_BM*>& areas,
                                                  std::vector<BackgroundLayerSettings_BM>& layers) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    // Without text the report goes back as it is and layers stays untouched.
    if (!text) return report;
    return LoadText(path.filename().string(), *text, areas, layers);
}

ContentReport BackgroundLayersLoader_BM::LoadText(std::string_view file, std::string_view text,
                                                  const std::vector<Area_BM*>& areas,
                                                  std::vector<BackgroundLayerSettings_BM>& layers) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<BackgroundLayerSettings_BM> read;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
            BackgroundLayerSettings_BM& layer = read.emplace_back();
            layer.Name = name;
            // The struct's own defaults are passed in as fallbacks, so they are kept in one place.
            layer.ScrollSpeedCoef = entry.Float("ScrollSpeedCoef", layer.ScrollSpeedCoef);
            layer.AutomaticScrollSpeed = entry.Float("AutomaticScrollSpeed", layer.AutomaticScrollSpeed);
            layer.SpriteSortingOrder = entry.Int("SpriteSortingOrder", layer.SpriteSortingOrder);
            if (!std::isfinite(layer.ScrollSpeedCoef) || !std::isfinite(layer.AutomaticScrollSpeed))
                entry.Fault("ScrollSpeedCoef and AutomaticScrollSpeed must be finite");
            if (layer.SpriteSortingOrder >= 0) entry.Fault("SpriteSortingOrder must be below 0, behind the units");
            // Comes after the reads above; a new key must be read before this call to count as
            // known.
            entry.ReportUnreadKeys();
        });
        // An area with more pictures than layers would leave some with no layer to show them: six
        // against five is a fault, while four is accepted and leaves the last layer off.
        for (const Area_BM* area : areas)
            if (area && area->AreaLayers.size() > read.size())
                report.faults.push_back(std::string(file) + ": area \"" + area->name() + "\" names " +
                                        std::to_string(area->AreaLayers.size()) + " layers, there are " +
                                        std::to_string(read.size()));
    }
    if (report.Ok()) layers = std::move(read);
    return report;
}
