#pragma once
// Reads and writes JSON whose top level is an object with one member `Items`, a list of
// records: the shape of every file the game's web host serves.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonHelper {
public:
    JsonHelper() = delete;

    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The records of `json`, each read by `T::FromJson(const nlohmann::json&)`. None for the
    // empty text, malformed JSON, or a top level without an `Items` list.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        const std::optional<nlohmann::json> items = ItemsOf(json);
        if (!items) return std::nullopt;
        std::vector<T> out;
        out.reserve(items->size());
        for (const nlohmann::json& record : *items) out.push_back(T::FromJson(record));
        return out;
    }

    // The `Items` list of `json` as it stands (see FromJson for when there is none).
    static std::optional<nlohmann::json> ItemsOf(std::string_view json);

    // `items` wrapped as {"Items": [...]}, optionally indented.
    static std::string ToJson(const nlohmann::json& items, bool prettyPrint = false);
};
