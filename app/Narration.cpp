/*
 * Tells a run as sentences, each written and flushed by Line. Most calls print at once, but
 * LocationStarted also keeps the name and LootListed only keeps its text, because LocationEnded
 * needs both for its closing line. A location therefore has to be started before it is ended.
 */
#include "Narration.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

namespace {
// A table text, or the fallback when the tables lack the key (a faulty table must not make
// the line read as a key).
std::string Text(std::string_view key, std::string_view fallback) {
    std::string text = LocalizationManager::Localize(key);
    return text.empty() ? std::string(fallback) : text;
}
}  // namespace

void Narration::Line(const std::string& text) {
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void Narration::LocationStarted(int location, const std::string& name) {
    location_ = name;
    // Drops loot left from an earlier location, so it cannot show up in this one's end.
    loot_.clear();
    Line("Location " + std::to_string(location) + ", " + name + ": the party sets off.");
}

void Narration::WaveStarted(int wave, int wavesTotal) {
    Line("  " + Text("Wave", "Wave") + " " + std::to_string(wave) + " of " + std::to_string(wavesTotal) + ".");
}

void Narration::HeroDied(const Character_BM& hero) {
    const CharacterDefinition_BM* definition = hero.ActualDefinition();
    // A hero without a definition has no name to look up, so the line reads "A hero falls."
    const std::string name = definition ? definition->LocalisedName() : "A hero";
    Line("  " + name + " falls.");
}

void Narration::LootListed(const std::vector<ProcessedIndexedItem>& listed) {
    // A later listing replaces the earlier one instead of adding to it.
    loot_.clear();
    for (const ProcessedIndexedItem& row : listed) {
        if (!row.IndexedItem) continue;
        // Looks at the text so far, not the row's position: if the first row has no item and is
        // skipped, the list still starts without a comma.
        if (!loot_.empty()) loot_ += ", ";
        loot_ += Helpers::NumberToString(row.Quantity) + " " + row.IndexedItem->LocalisedName();
    }
}

void Narration::LocationEnded(bool won) {
    std::string line = std::string("  ") + (won ? "Won " : "Lost ") + location_ + ".";
    if (!loot_.empty()) line += " " + Text("Loot", "Loot") + ": " + loot_ + ".";
    loot_.clear();
    Line(line);
}

void Narration::StoryDone() { Line("The story is done."); }

void Narration::Total(int won, int lost) {
    // Only exactly 1 takes the singular; 0 gives "0 locations won".
    Line("In all: " + std::to_string(won) + (won == 1 ? " location" : " locations") + " won, " +
         std::to_string(lost) + " lost.");
}
