#pragma once
// The heroes' definitions, assets/units/heroes.json: a list of at most four heroes in party
// order, each with `Index` = its place + 1 (the per-hero arrays of the progress record follow
// it). Read through the content validator after the catalogue, since a hero names catalogue
// items; only a sound file fills `PlayersDefsCollection`.

#include <filesystem>
#include <string_view>

#include "Scripts/SharedAssets/ContentLoader.h"

class Config_collections;

class HeroesLoader_BM {
public:
    HeroesLoader_BM() = delete;

    static constexpr int MaxHeroes = 4;

    static std::filesystem::path DefaultPath();
    static ContentReport LoadFile(const std::filesystem::path& path, Config_collections& collections);
    // The same from a text in memory; `file` names it in messages.
    static ContentReport LoadText(std::string_view file, std::string_view text, Config_collections& collections);
};
