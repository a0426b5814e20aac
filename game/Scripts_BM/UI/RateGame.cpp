/*
 * Decides whether the rating window may appear, and opens the store page on request. Initialize
 * fetches the link unless one is already set, and RateMe only logs a warning while it is empty.
 * Opening the page does not mark the game as rated: SaveRated does that, and CanBeShown refuses
 * while the mark is set.
 */
#include "Scripts_BM/UI/RateGame.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

void RateGame::Initialize() {
    if (MenuWindow) MenuWindow->SetTitleText(LocalizationManager::Localize("Rate_game"));
    if (StorePage.empty()) StorePage = ReadStorePage(kStoreSettings);
}

bool RateGame::CanBeShown() const {
    const GameStats& stats = Globals::GameStatsOrCreate();
    if (stats.Rated || (MenuWindow && MenuWindow->IsShown()) || !ShowAfterLocation) return false;
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty() || stats.FinishedLocations.empty()) return false;
    // Entry 0 of the finished list is looked up in the first collection. The match is by Index, so
    // the two pointers need not be the same object, and a null result means no prompt.
    const IndexedItem* last = collections->LocationsCollections.front()->GetItemByIndex(stats.FinishedLocations[0]);
    return last && last->Index == ShowAfterLocation->Index;
}

void RateGame::Show() {
    if (MenuWindow) MenuWindow->Show(0.3f);
}

void RateGame::Hide() {
    if (MenuWindow) MenuWindow->Hide();
}

void RateGame::RateMe() {
    if (StorePage.empty()) {
        engine::Log::Warning("RateGame: no store page is set.");
        return;
    }
    engine::UrlOpener::Current().Open(StorePage);
}

void RateGame::SaveRated() {
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.Rated = true;
    stats.SaveRated(true);
}

std::string RateGame::ReadStorePage(const std::string& path) {
    std::ifstream in(path);
    // With exceptions off, broken JSON yields a discarded value, which is no object. An unreadable
    // file gives null, so both end at the same warning and an empty link.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (j.is_object() && j.contains("store_page") && j["store_page"].is_string()) return j["store_page"].get<std::string>();
    engine::Log::Warning(path + ": no \"store_page\"; the rate prompt opens nothing.");
    return {};
}
