#pragma once
// The window asking the player to rate the game: offered whenever the main menu shows
// after the chosen story location was the last one finished, until the player has rated.

#include <string>

#include "engine/core/Component.h"

class MenuWindow;
class Location_BM;

class RateGame : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    Location_BM* ShowAfterLocation = nullptr;
    std::string StorePage;  // the store link, a setting; read from the store settings when empty

    // Sets the title; reads the store link when none is set.
    void Initialize();
    bool CanBeShown() const;
    void Show();
    void Hide();
    // Opens the store page in the browser (through engine::UrlOpener).
    void RateMe();
    void SaveRated();

    // The "store_page" of the store settings file; empty (with a log line) when missing.
    static std::string ReadStorePage(const std::string& path);
    static constexpr const char* kStoreSettings = BM_SOURCE_DIR "/assets/config/store.json";
};
