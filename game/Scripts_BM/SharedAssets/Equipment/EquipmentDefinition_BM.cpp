/*
 * Turns an item's class and level into stat points, checks and carries out upgrades, and reads the
 * item's content. The level, equipped state and shop state are not kept in the object: Progress()
 * names the GameStats fields of the item's kind, and Index or the hero picks the entry. A kind
 * whose Progress() is null reads as level 0, not equipped and not unlocked, and writes to it do
 * nothing. An upgrade runs its checks, raises the reward events for the current level's cost, then
 * sets and saves the next level.
 */
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

#include <algorithm>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/Tools/Helpers_BM.h"

using G = GlobalParameters;

// Index 0 is worth 1 point whatever its class or level. In class 1 the boost multiplies the base
// as well; from class 2 on it multiplies only the part added to the base. Class 3 at level 5
// without a boost gives base + (multiplier * 2 + 4) * 3 / adjustment + 0.01, rounded.
int EquipmentDefinition_BM::PointsToStat() const {
    if (Index == 0) return 1;
    const float boost = BoostProperty ? BoostProperty->BoostCoef() : 1.0f;
    const float level = static_cast<float>(Level());
    if (Class == 1) return Helpers::RoundToInt(boost * (G::EquipmentStatsBase + level));
    const float c = static_cast<float>(Class);
    const float points = G::EquipmentStatsBase +
                         (G::EquipmentStatsClassMultiplier * (c - 1.0f) + (level - 1.0f)) * boost * c /
                             G::EquipmentStatsAdjustmentCoef +
                         0.01f;
    return Helpers::RoundToInt(points);
}

int EquipmentDefinition_BM::Level() const {
    const EquipmentProgress* progress = Progress();
    const int* level = progress ? ProgressEntry(progress->Levels) : nullptr;
    return level ? *level : 0;
}

void EquipmentDefinition_BM::SetLevel(int level) {
    const EquipmentProgress* progress = Progress();
    if (!progress) return;
    // Without an entry the level stays as it was. Saving is a separate step, done by SaveLevel.
    if (int* entry = ProgressEntryForWrite(progress->Levels, "SetLevel")) *entry = level;
}

void EquipmentDefinition_BM::SaveLevel() {
    const EquipmentProgress* progress = Progress();
    if (progress && Globals::GameStats) (Globals::GameStats->*progress->SaveLevelEntry)(Index, true);
}

bool EquipmentDefinition_BM::Equipped(const CharacterControl* character) const {
    const EquipmentProgress* progress = Progress();
    if (!progress || !character || !Globals::GameStats) return false;
    const std::vector<int>& equipped = Globals::GameStats->*progress->Equipped;
    // Heroes count from 1 and the list from 0, so hero 3 is looked up at equipped[2]. The test for
    // hero >= 0 has to come before the cast, which would turn -1 into a huge size_t.
    const int hero = character->Index() - 1;
    return hero >= 0 && static_cast<std::size_t>(hero) < equipped.size() &&
           equipped[static_cast<std::size_t>(hero)] == Index;
}

bool EquipmentDefinition_BM::UnlockedForShop() const {
    const EquipmentProgress* progress = Progress();
    const int* flag = progress ? ProgressEntry(progress->ShopFlags) : nullptr;
    return flag && *flag == 1;
}

void EquipmentDefinition_BM::SetStatusForShop(bool unlock) {
    const EquipmentProgress* progress = Progress();
    if (!progress || !Globals::GameStats) return;
    GameStats& stats = *Globals::GameStats;
    if (int* flag = ProgressEntryForWrite(progress->ShopFlags, "SetStatusForShop")) *flag = unlock ? 1 : 0;
    // One field serves the whole kind, so it holds the last item unlocked, and locking an item of
    // the kind puts it back to 0.
    stats.*progress->NewForShop = unlock ? Index : 0;
    (stats.*progress->SaveShopFlagEntry)(Index, true);
    (stats.*progress->SaveNewForShop)(true);
}

int EquipmentDefinition_BM::TotalUpgradeTime() const {
    // Pointers rather than values, so the times are read at each call and follow later changes to
    // the parameters.
    static constexpr int* kBase[] = {&G::EquipmentBaseUpgradeTimeClass1, &G::EquipmentBaseUpgradeTimeClass2,
                                     &G::EquipmentBaseUpgradeTimeClass3, &G::EquipmentBaseUpgradeTimeClass4,
                                     &G::EquipmentBaseUpgradeTimeClass5, &G::EquipmentBaseUpgradeTimeClass6};
    // Class 0 gives slot 0 and class 9 gives slot 5, which keeps the index inside the table.
    const int slot = std::clamp(Class, 1, 6) - 1;
    return *kBase[slot] + UpgradeTimeAddon;
}

// Stops at the first failure. hideUpgradeButton is only raised here, at the maximum level, and
// never lowered, so both callers clear it first.
bool EquipmentDefinition_BM::CanBeUpgradedAtAll(std::string& messageKey, bool& hideUpgradeButton) const {
    if (!Found()) {
        messageKey = "Not_found";
        return false;
    }
    if (!Icon) {
        messageKey = "No_icon_on_item";
        return false;
    }
    if (Level() >= MaxLevel) {
        hideUpgradeButton = true;
        messageKey = "Equipment_maxxed";
        return false;
    }
    return true;
}

bool EquipmentDefinition_BM::CanBeInstantlyUpgraded(std::string& messageKey, bool& hideUpgradeButton) const {
    hideUpgradeButton = false;
    messageKey.clear();
    if (!CanBeUpgradedAtAll(messageKey, hideUpgradeButton)) return false;
    // The cost goes by the current level: an upgrade from 4 to 5 asks for Required(4). A
    // requirement without an item counts as 0 held, so it passes only if nothing is required.
    const int level = Level();
    for (const ::ResourceRequirements& requirement : ResourceRequirements) {
        const int holding = requirement.IndexedItem ? requirement.IndexedItem->Holding() : 0;
        if (holding < requirement.Required(level)) {
            messageKey = "No_resources";
            return false;
        }
    }
    return true;
}

// Shares the basic checks with the instant upgrade but leaves the resources to the factory, which
// is also given the plastics; the instant check does not look at those.
bool EquipmentDefinition_BM::xCanBeUpgraded(std::string& messageKey, bool& hideUpgradeButton) {
    hideUpgradeButton = false;
    if (!CanBeUpgradedAtAll(messageKey, hideUpgradeButton)) return false;
    return Factory_BM::IsEnoughResources(upgradedInFactory, Level(), 1, ResourceRequirements, RequiredPlastics,
                                         messageKey);
}

void EquipmentDefinition_BM::Upgrade(bool checkRequirements, bool consumeResources) {
    std::string key;
    bool hide = false;
    if (checkRequirements && !CanBeInstantlyUpgraded(key, hide)) return;
    if (consumeResources) {
        // The cost belongs to the level before the raise, so from level 4 the events carry
        // ProcessedItem(4). A requirement whose item is not a Valuable raises no event.
        const int level = Level();
        ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
        for (::ResourceRequirements& requirement : ResourceRequirements)
            if (reward && dynamic_cast<Valuable*>(requirement.IndexedItem))
                reward->Raise(&requirement.ProcessedItem(level), 1, true);
    }
    SetLevel(Level() + 1);
    SaveLevel();
}

int EquipmentDefinition_BM::Notification() {
    if (!Found()) return 0;
    // The check needs somewhere to write its key and flag; both are dropped here.
    std::string key;
    bool hide = false;
    return CanBeInstantlyUpgraded(key, hide) ? 1 : 0;
}

int EquipmentDefinition_BM::InProduction() const {
    if (!upgradedInFactory || !Globals::GameStats) return 0;
    const int slot = upgradedInFactory->Index - 1;
    const int type = Helpers_BM::GetItemType(this);
    int count = 0;
    // The factory's index counts from 1, its slot from 0. A list with no slot for the factory, or
    // a null one, is skipped while the other still counts. Type and index are compared together,
    // since items of different kinds can share an index.
    for (auto* lists : {&Globals::GameStats->FactoryItemsInProduction, &Globals::GameStats->FactoryItemsFinished}) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= lists->size() || !(*lists)[static_cast<std::size_t>(slot)])
            continue;
        for (const FactoryProductionItem_BM& item : (*lists)[static_cast<std::size_t>(slot)]->FactoryItems)
            if (item.Active() && item.IndexedItemType == type && item.IndexedItemIndex == Index) ++count;
    }
    return count;
}

const engine::Sprite* EquipmentDefinition_BM::KeepSprite(const std::string& file) {
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->path = "sprites/equipment/" + file + ".svg";
    // The vector holds pointers, so when it grows the sprites themselves do not move.
    sprites_.push_back(std::move(sprite));
    return sprites_.back().get();
}

void EquipmentDefinition_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    IndexedItem::LoadContent(entry, loader);
    Class = entry.Int("Class", Class, 1);
    if (Class > 6) entry.Fault("\"Class\" must be 1 to 6");
    const std::string stat = entry.RequiredString("PrimaryStat");
    // The position in this list is cast to STATS_TYPE, so the names must stand in the enum's
    // order: DEXTERITY gives 2.
    static const char* kStats[] = {"CONSTITUTION", "STRENGTH", "DEXTERITY", "DEFENCE", "MAXHP", "LEVEL", "REPUTATION"};
    bool known = false;
    for (int i = 0; i < 7; ++i)
        if (stat == kStats[i]) {
            PrimaryStat = static_cast<STATS_TYPE>(i);
            known = true;
        }
    if (!known && !stat.empty()) entry.Fault("\"PrimaryStat\" " + stat + " is not a stat");
    // The loader gets the address of the pointer, to be filled when references are resolved, so
    // the item must not move before then.
    loader.Refer(entry, "BoostProperty", &BoostProperty, "boost property");
    MaxLevel = entry.Int("MaxLevel", MaxLevel, 1, ContentEntry::MaxLevel);
    ::ResourceRequirements::LoadList(entry, "ResourceRequirements", ResourceRequirements, loader);
    entry.Object("RequiredPlastics", [&](ContentEntry& inner) { RequiredPlastics.LoadContent(inner, loader); });
    UpgradeTimeAddon = entry.Int("UpgradeTimeAddon", UpgradeTimeAddon, 0);
    const std::string sprite = entry.String("Sprite");
    // With neither a sprite nor an icon name both pointers stay null, and a found item then fails
    // the upgrade checks with No_icon_on_item.
    if (!sprite.empty()) Sprite = KeepSprite(sprite);
    // The item screens show the item's own picture unless it has an icon of its own.
    if (!IconName.empty())
        Icon = KeepSprite(IconName);
    else
        Icon = Sprite;
}
