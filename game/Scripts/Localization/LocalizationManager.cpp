#include "Scripts/Localization/LocalizationManager.h"

namespace {
std::map<std::string, std::string, std::less<>>& DefaultTable() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}
}  // namespace

std::string LocalizationManager::Localize(std::string_view key) {
    if (key.empty()) return {};
    const auto& table = DefaultTable();
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

void LocalizationManager::SetDefaultTable(std::map<std::string, std::string, std::less<>> table) {
    DefaultTable() = std::move(table);
}
