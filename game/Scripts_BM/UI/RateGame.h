#pragma once
// The window asking the player to rate the game: offered whenever the main menu shows
// after the chosen story location was the last one finished, until the player has rated.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class MenuWindow;
class Location_BM;

class RateGame : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    Location_BM* ShowAfterLocation = nullptr;
    std::string StorePage;  // the store link, a setting
    // Opens a link.
    // Seam: the window backend opens the system browser; until then the link is logged.
    std::function<void(const std::string&)> OpenUrl;

    void Initialize();
    bool CanBeShown() const;
    void Show();
    void Hide();
    void RateMe();
    void SaveRated();

    // The "store_page" of the store settings file; empty (with a log line) when missing.
    static std::string ReadStorePage(const std::string& path);
};
