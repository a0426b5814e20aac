#pragma once
// The game's content read from texts in memory, in the order the game reads its files
// (catalogue, projectiles, equipment items, world, buffs, heroes, knockback, body sets,
// equipment sets, spells, abilities), so a fuzzed file meets every reader downstream of it.
// Files are named by their path under assets/ ("catalogue/currencies.json").

#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace fuzzsupport {

// The content files of each group, in reading order.
const std::vector<std::string>& CatalogueFiles();
const std::vector<std::string>& WorldFiles();
const std::vector<std::string>& UnitFiles();  // units/ and equipment/

// The real texts of every content file.
const Texts& ContentTexts();

// Reads the whole content from `texts` over the statics as they are (reset them before and
// after). A reader downstream of a faulty catalogue is not run, as in the game. Returns
// whether the content was sound. The body sets read every unit's animation clips and
// pictures from disk, which takes most of the time of a whole read: `withBodySets` says
// whether they are read too.
bool LoadContent(const Texts& texts, bool withBodySets = true);

}  // namespace fuzzsupport
