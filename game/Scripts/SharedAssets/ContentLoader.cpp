/*
 * Turns JSON text into checked values and linked assets. ReadContentFile and Parse produce the
 * JSON, then ForEachEntry wraps each object of the list in a ContentEntry, whose getters check a
 * value and fall back to a usable one on a fault. Problems collect in one shared ContentReport, so
 * loading goes on and a single run can show several. Names go into a table through AddNamed while
 * references wait in a queue; ResolveReferences has to run after the last name is added, because
 * it looks them up in that table.
 */
#include "Scripts/SharedAssets/ContentLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"

#include "engine/core/Asset.h"

namespace {
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

std::string ContentReport::Message() const {
    std::string message;
    for (const std::string& fault : faults) {
        if (!message.empty()) message += '\n';
        message += fault;
    }
    return message;
}

// The entry keeps references to the JSON and the report, so both must outlive it. The label uses
// the member file_ because the parameter has already been moved from.
ContentEntry::ContentEntry(const nlohmann::json& json, std::string file, int position, ContentReport& report)
    : json_(json), file_(std::move(file)), report_(report) {
    label_ = file_ + ", entry " + std::to_string(position);
    if (json_.is_object()) {
        auto it = json_.find("Name");
        if (it != json_.end() && it->is_string()) label_ += " " + Quoted(it->get<std::string>());
    }
}

// The key is marked before the lookup, so a value of the wrong type gives one fault and not an
// unknown-key warning as well. The pointer leads into the JSON itself and is null when the key is
// absent.
const nlohmann::json* ContentEntry::Find(std::string_view key) {
    read_.emplace(key);
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

// Leaves the key unmarked, so one that is only tested here is still reported as unknown.
bool ContentEntry::Has(std::string_view key) const {
    return json_.is_object() && json_.find(key) != json_.end();
}

int ContentEntry::Int(std::string_view key, int defaultValue, int minimum, int maximum) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    // A number written with a decimal point counts as a float, so 5.0 is refused too.
    if (!value->is_number_integer()) {
        Fault(Quoted(key) + " must be a whole number");
        return defaultValue;
    }
    // Non-negative numbers arrive unsigned; anything past INT_MAX is out of range either way.
    const long long number = value->is_number_unsigned()
                                 ? static_cast<long long>(std::min<unsigned long long>(
                                       value->get<unsigned long long>(), static_cast<unsigned long long>(INT_MAX) + 1))
                                 : value->get<long long>();
    // 3000000000 was capped to 2147483648 above, which still exceeds the largest possible maximum;
    // the message prints the original value. The default itself is not held to the range.
    if (number < minimum || number > maximum) {
        std::string range = "from " + std::to_string(minimum);
        if (maximum < INT_MAX) range += " to " + std::to_string(maximum);
        Fault(Quoted(key) + " is " + value->dump() + ", out of range (" + range + ")");
        return defaultValue;
    }
    return static_cast<int>(number);
}

int ContentEntry::RequiredInt(std::string_view key, int minimum, int maximum) {
    if (!Has(key)) {
        Find(key);
        Fault(Quoted(key) + " is missing");
        return minimum;
    }
    // The minimum doubles as the default, so the caller gets a number to go on with even after a
    // fault.
    return Int(key, minimum, minimum, maximum);
}

float ContentEntry::Float(std::string_view key, float defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (!value->is_number()) {
        Fault(Quoted(key) + " must be a number");
        return defaultValue;
    }
    const double number = value->get<double>();
    // Tested after narrowing: 1e39 is finite as a double but infinite as a float.
    if (!std::isfinite(static_cast<float>(number))) {
        Fault(Quoted(key) + " is out of range");
        return defaultValue;
    }
    return static_cast<float>(number);
}

bool ContentEntry::Bool(std::string_view key, bool defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (!value->is_boolean()) {
        Fault(Quoted(key) + " must be true or false");
        return defaultValue;
    }
    return value->get<bool>();
}

std::string ContentEntry::String(std::string_view key, std::string defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (!value->is_string()) {
        Fault(Quoted(key) + " must be a text");
        return defaultValue;
    }
    return value->get<std::string>();
}

std::vector<std::string> ContentEntry::Strings(std::string_view key) {
    std::vector<std::string> strings;
    const nlohmann::json* value = Find(key);
    if (!value) return strings;
    if (!value->is_array()) {
        Fault(Quoted(key) + " must be a list of texts");
        return strings;
    }
    for (const nlohmann::json& element : *value) {
        if (element.is_string())
            strings.push_back(element.get<std::string>());
        else
            Fault(Quoted(key) + " must hold only texts");
    }
    return strings;
}

std::vector<float> ContentEntry::Floats(std::string_view key) {
    std::vector<float> numbers;
    const nlohmann::json* value = Find(key);
    if (!value) return numbers;
    if (!value->is_array()) {
        Fault(Quoted(key) + " must be a list of numbers");
        return numbers;
    }
    for (const nlohmann::json& element : *value) {
        if (element.is_number())
            numbers.push_back(element.get<float>());
        else
            Fault(Quoted(key) + " must hold only numbers");
    }
    return numbers;
}

// A missing, mistyped or empty value comes back as an empty text with its fault already recorded,
// so a caller such as Refer need only test for empty.
std::string ContentEntry::RequiredString(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        Fault(Quoted(key) + " is missing");
        return {};
    }
    if (!value->is_string()) {
        Fault(Quoted(key) + " must be a text");
        return {};
    }
    std::string text = value->get<std::string>();
    if (text.empty()) Fault(Quoted(key) + " is empty");
    return text;
}

bool ContentEntry::Object(std::string_view key, const std::function<void(ContentEntry&)>& read) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    if (!value->is_object()) {
        Fault(Quoted(key) + " must be an object");
        return false;
    }
    // The inner entry has its own set of read keys, so its leftovers are reported here, once the
    // callback returns. True is returned even if reading it recorded faults.
    ContentEntry inner(*value, file_, 0, report_);
    inner.label_ = label_ + ", " + std::string(key);
    read(inner);
    inner.ReportUnreadKeys();
    return true;
}

std::size_t ContentEntry::ArraySize(std::string_view key) const {
    if (!json_.is_object()) return 0;
    auto it = json_.find(key);
    return it != json_.end() && it->is_array() ? it->size() : 0;
}

void ContentEntry::Objects(std::string_view key, const std::function<void(ContentEntry&)>& read) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) {
        Fault(Quoted(key) + " must be a list");
        return;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& element = (*value)[i];
        ContentEntry inner(element, file_, 0, report_);
        // Replaces the label built with position 0; the second element of a list under Waves gets
        // a label ending in "Waves 2".
        inner.label_ = label_ + ", " + std::string(key) + " " + std::to_string(i + 1);
        if (!element.is_object()) {
            inner.Fault("must be an object");
            continue;
        }
        read(inner);
        inner.ReportUnreadKeys();
    }
}

void ContentEntry::Fault(std::string_view what) { report_.faults.push_back(label_ + ": " + std::string(what)); }

void ContentEntry::Warning(std::string_view what) {
    report_.warnings.push_back(label_ + ": " + std::string(what));
}

// Call it after the last getter: a key read later would already have been warned about.
void ContentEntry::ReportUnreadKeys() {
    if (!json_.is_object()) return;
    for (auto it = json_.begin(); it != json_.end(); ++it)
        if (!read_.contains(it.key())) Warning("unknown key " + Quoted(it.key()) + " is ignored");
}

void ContentLoader::ForEachEntry(std::string_view file, const nlohmann::json& list,
                                 const std::function<void(ContentEntry& entry, const std::string& name)>& each) {
    if (!list.is_array()) {
        report_.faults.push_back(std::string(file) + ": must be a list of entries");
        return;
    }
    if (list.empty()) {
        report_.faults.push_back(std::string(file) + ": has no entries");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        ContentEntry entry(list[i], std::string(file), static_cast<int>(i) + 1, report_);
        if (!list[i].is_object()) {
            entry.Fault("must be an object");
            continue;
        }
        // An entry without a name is still handed over, with an empty one, so its other faults
        // surface in the same run. Unread keys are not reported here, unlike in Objects; that is
        // left to the callback.
        const std::string name = entry.RequiredString("Name");
        each(entry, name);
    }
}

void UniqueIndices::Check(ContentEntry& entry, int index) {
    // Zero and negative numbers are not tracked, so several entries may share them. For the rest
    // the first taker stays recorded, and a third entry with the same number is reported against
    // the first.
    if (index <= 0) return;
    const auto [it, fresh] = taken_.emplace(index, entry.Label());
    if (!fresh) entry.Fault("Index " + std::to_string(index) + " is taken by " + it->second);
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& path, ContentReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.faults.push_back(path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, not nothing; Parse then rejects it as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

bool ContentLoader::Parse(std::string_view file, std::string_view text, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        report_.faults.push_back(std::string(file) + ": not valid JSON: " + e.what());
        return false;
    }
}

// The asset must already carry its name, since the key comes from it and not from the entry. On a
// duplicate the first asset keeps the name, and references resolve to that one.
void ContentLoader::AddNamed(engine::Asset* asset, ContentEntry& entry) {
    const std::string& name = asset->name();
    auto [it, added] = named_.try_emplace(name, asset, entry.Label());
    if (!added) entry.Fault("the name " + Quoted(name) + " is already used by " + it->second.second);
}

void ContentLoader::AddKnown(engine::Asset* asset, std::string_view origin, int position) {
    if (!asset) return;
    // A one-key object lets the entry build its usual label; it is declared first because the
    // entry only refers to it.
    const nlohmann::json named = {{"Name", asset->name()}};
    ContentEntry entry(named, std::string(origin), position, report_);
    AddNamed(asset, entry);
}

void ContentLoader::AddKnownItems(const std::vector<const IndexedItemCollection*>& lists, std::string_view origin,
                                  bool numbered) {
    int position = 0;
    for (const IndexedItemCollection* list : lists) {
        if (!list) continue;
        // Numbering runs on across the lists: after a list of 3 items the next one starts at 4.
        // Unset items take no number.
        for (IndexedItem* item : list->Collection)
            if (item) AddKnown(item, origin, numbered ? ++position : 0);
    }
}

engine::Asset* ContentLoader::FindNamed(std::string_view name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second.first;
}

void ContentLoader::AddReference(ContentEntry& entry, std::string_view key, std::string name, std::string_view what,
                                 std::function<bool(engine::Asset*)> assign) {
    // The label is copied because the entry may be gone when references resolve. The assign
    // function holds a pointer to the slot or list, which must stay in place until then.
    references_.push_back({entry.Label(), std::string(key), std::move(name), std::string(what), std::move(assign)});
}

void ContentLoader::ResolveReferences() {
    for (const Reference& ref : references_) {
        engine::Asset* asset = FindNamed(ref.name);
        // The assign call does the write itself; when it returns false for a wrong type, the slot
        // keeps its earlier value.
        if (!asset)
            report_.faults.push_back(ref.label + ": " + Quoted(ref.key) + " names " + Quoted(ref.name) +
                                     ", which is not in the content");
        else if (!ref.assign(asset))
            report_.faults.push_back(ref.label + ": " + Quoted(ref.key) + " names " + Quoted(ref.name) +
                                     ", which is not a " + ref.what);
    }
    // Emptied so that a second call neither repeats these faults nor writes through old slot
    // pointers.
    references_.clear();
}
