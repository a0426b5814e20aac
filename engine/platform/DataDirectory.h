#pragma once
// Where the game keeps the player's files (the preferences store and anything else that
// must outlive a run).

#include <filesystem>

namespace engine {

// The name of the preferences store inside the data directory.
inline constexpr const char* kPreferencesFileName = "preferences.sqlite3";

// The data directory: `override` when not empty, else $XDG_DATA_HOME/brindlemoor (when that
// variable is set to an absolute path, as the XDG base-directory rules ask), else $HOME/.local/share/brindlemoor
// (the home directory comes from the password database when $HOME is unset). Creates the
// directory, and its parents, if missing. Never throws: a directory that cannot be created is
// logged and its path still returned (opening a store there then fails, and is logged too).
std::filesystem::path ResolveDataDirectory(const std::filesystem::path& override);

}  // namespace engine
