#pragma once
// Content is data: the catalogues are authored as JSON in assets/ and read at start
// through one validator. Each kind reads its own keys from a ContentEntry; what it does not
// read is reported as a warning naming the file and the entry. A fault (a file that does
// not parse, a value of the wrong type or out of range, a reference that does not resolve)
// stops start-up with a message naming the file and the entry. No exception leaves here.

#include <climits>
#include <filesystem>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine { class Asset; }

// What loading content found: faults stop start-up, warnings are only logged.
struct ContentReport {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;

    bool Ok() const { return faults.empty(); }
    // Every fault, one per line.
    std::string Message() const;
};

// One object of a content file while a kind reads it. Every getter marks its key as read;
// a key that is present with the wrong type or out of range is a fault and gives the
// default.
class IndexedItemCollection;

class ContentEntry {
public:
    // Upper bounds of the numbers that size something at run time, so that a typing slip in
    // content is refused at start instead of allocating until the machine runs out.
    // An Index also sizes the progress record's arrays.
    static constexpr int MaxIndex = 9999;
    // Copies made of one thing at once: enemies in a wave, units drawn from a group, shots of
    // one ability, items dropped from a chest.
    static constexpr int MaxCount = 1000;
    // Upgrade levels of one item.
    static constexpr int MaxLevel = 1000;

    // `position` is the 1-based place of the entry in its file.
    ContentEntry(const nlohmann::json& json, std::string file, int position, ContentReport& report);

    // `file, entry n "Name"` (or `file, entry n` when the entry has no name).
    const std::string& Label() const { return label_; }

    bool Has(std::string_view key) const;
    int Int(std::string_view key, int defaultValue, int minimum = INT_MIN, int maximum = INT_MAX);
    // A whole number that must be present and from `minimum` to `maximum`.
    int RequiredInt(std::string_view key, int minimum, int maximum = INT_MAX);
    float Float(std::string_view key, float defaultValue);
    bool Bool(std::string_view key, bool defaultValue);
    std::string String(std::string_view key, std::string defaultValue = {});
    // A text that must be present and not empty.
    std::string RequiredString(std::string_view key);
    // A list of texts (absent: empty; an element that is no text is a fault and skipped).
    std::vector<std::string> Strings(std::string_view key);
    // A list of numbers (absent: empty; an element that is no number is a fault and skipped).
    std::vector<float> Floats(std::string_view key);
    // The value of `key` as an object entry of its own (a nested record), or nothing.
    bool Object(std::string_view key, const std::function<void(ContentEntry&)>& read);
    // Each element of the array `key`, as an object entry of its own.
    // ArraySize tells how many there are, so a kind can reserve its storage first (references
    // into it must not move).
    std::size_t ArraySize(std::string_view key) const;
    void Objects(std::string_view key, const std::function<void(ContentEntry&)>& read);

    void Fault(std::string_view what);
    void Warning(std::string_view what);
    // A warning for every key no getter asked for.
    void ReportUnreadKeys();

private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json& json_;
    std::string file_;
    std::string label_;
    ContentReport& report_;
    std::set<std::string, std::less<>> read_;
};

// Reports an Index that another entry of the same kind has taken already.
class UniqueIndices {
public:
    void Check(ContentEntry& entry, int index);

private:
    std::map<int, std::string> taken_;  // index and the label of the entry that took it
};

// The whole text of a content file, or nothing with a fault naming the file.
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, ContentReport& report);

// Collects the names of the loaded assets and the references between them, which resolve
// once every file has been read (so files may refer to each other in any order).
class ContentLoader {
public:
    explicit ContentLoader(ContentReport& report) : report_(report) {}

    ContentReport& Report() { return report_; }

    // Parses one file's text; a parse error is a fault naming the file (false, `out` unset).
    bool Parse(std::string_view file, std::string_view text, nlohmann::json& out);

    // Walks a file that must be a non-empty list of entries: an element that is not an object
    // is a fault, every other one is handed over with its required "Name". A file that is not
    // such a list is a fault naming the file.
    void ForEachEntry(std::string_view file, const nlohmann::json& list,
                      const std::function<void(ContentEntry& entry, const std::string& name)>& each);

    // Makes an asset known by its name; names are unique across all content.
    void AddNamed(engine::Asset* asset, ContentEntry& entry);
    // The same for an asset loaded elsewhere, as if entry `position` of `origin` had named it.
    void AddKnown(engine::Asset* asset, std::string_view origin, int position = 0);
    // Every item of `lists` (unset lists and items skipped), numbered from 1 in that order.
    void AddKnownItems(const std::vector<const IndexedItemCollection*>& lists, std::string_view origin,
                       bool numbered = false);
    engine::Asset* FindNamed(std::string_view name) const;

    // Reads the name under `key` and, once every file is read, points `slot` at the asset of
    // that name, which must be a T (`what` names T in messages). An absent key leaves the
    // slot as it is unless `required`.
    template <class T>
    void Refer(ContentEntry& entry, std::string_view key, T** slot, std::string_view what, bool required = false) {
        const std::string name = required ? entry.RequiredString(key) : entry.String(key);
        if (name.empty()) return;
        AddReference(entry, key, name, what, [slot](engine::Asset* asset) {
            T* typed = dynamic_cast<T*>(asset);
            if (typed) *slot = typed;
            return typed != nullptr;
        });
    }

    // The same for a list of names under `key`: `list` gets one element per name, in order,
    // each pointed at its asset once the references resolve.
    template <class T>
    void ReferList(ContentEntry& entry, std::string_view key, std::vector<T*>* list, std::string_view what) {
        const std::vector<std::string> names = entry.Strings(key);
        list->assign(names.size(), nullptr);
        for (std::size_t i = 0; i < names.size(); ++i)
            AddReference(entry, key, names[i], what, [list, i](engine::Asset* asset) {
                T* typed = dynamic_cast<T*>(asset);
                if (typed) (*list)[i] = typed;
                return typed != nullptr;
            });
    }

    // Resolves every reference made so far; one that names nothing, or an asset of the wrong
    // kind, is a fault naming the entry that made it.
    void ResolveReferences();

private:
    struct Reference {
        std::string label;
        std::string key;
        std::string name;
        std::string what;
        std::function<bool(engine::Asset*)> assign;
    };
    void AddReference(ContentEntry& entry, std::string_view key, std::string name, std::string_view what,
                      std::function<bool(engine::Asset*)> assign);

    ContentReport& report_;
    std::map<std::string, std::pair<engine::Asset*, std::string>, std::less<>> named_;  // asset and its label
    std::vector<Reference> references_;
};
