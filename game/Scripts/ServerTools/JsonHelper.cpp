/*
 * Parses untrusted text without exceptions and takes out its list, or wraps a list for writing.
 */
#include "Scripts/ServerTools/JsonHelper.h"

std::optional<nlohmann::json> JsonHelper::ItemsOf(std::string_view json) {
    if (json.empty()) return std::nullopt;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    auto it = parsed.find("Items");
    if (it == parsed.end() || !it->is_array()) return std::nullopt;
    return std::move(*it);
}

std::string JsonHelper::ToJson(const nlohmann::json& items, bool prettyPrint) {
    const nlohmann::json wrapper = {{"Items", items.is_array() ? items : nlohmann::json::array()}};
    return wrapper.dump(prettyPrint ? 4 : -1);
}
