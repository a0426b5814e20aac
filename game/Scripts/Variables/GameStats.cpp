/*
 * Loads, checks and stores the player's progress, driven by the field table BM_GAMESTATS_FIELDS,
 * whose rows the macros turn into switch cases and save methods according to each field's kind.
 * LoadAll walks kLoadOrder, sizes the arrays from the game's catalogues, fills them from the
 * stored values and then sets loaded_. Until that flag is set, saves other than the intro flag are
 * refused, so defaults can't replace stored progress. ReviewStoredValues replaces impossible
 * values in memory. The single saves write a field or an element, and SaveAll walks kSaveOrder and
 * flushes at the end.
 */
#include "Scripts/Variables/GameStats.h"

#include <algorithm>
#include <iterator>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"

namespace {

using Field = GameStats::Field;
using FieldKind = GameStats::FieldKind;
using ArraySize = GameStats::ArraySize;

// Lets a caller make several saves with false and pay for one flush with the last of them.
void FlushIf(bool withSave) {
    if (withSave) LoadSaveTools::SavePrefs();
}

// Lengths end up cast to std::size_t, where -1 would become an enormous array size.
int NonNegative(int value) { return std::max(value, 0); }

// The member pointer lets one function serve each catalogue. The result is the highest Index, not
// the number of items, because an item's element stands at Index - 1: items 1, 2 and 5 need five
// elements. A missing configuration or catalogue gives 0.
int CatalogueLength(IndexedItemCollection* Config_collections::*collection) {
    const Config_collections* collections = Globals::Config_collections;
    const IndexedItemCollection* items = collections ? collections->*collection : nullptr;
    return items ? items->GetHighestIndex() : 0;
}

template <class T>
int HighestIndex(const std::vector<T*>& list) {
    // Starting at 0 makes an empty list, null entries and an Index below 1 add no length. Entries
    // with Index 1 and 4 give 4.
    int highest = 0;
    for (const T* entry : list)
        if (entry && entry->Index > highest) highest = entry->Index;
    return highest;
}

// Counts the list's entries, unlike the lengths that follow the highest Index.
int HeroCount() {
    const Config_collections* collections = Globals::Config_collections;
    const CharacterDefsCollection* heroes = collections ? collections->PlayersDefsCollection : nullptr;
    return heroes ? static_cast<int>(heroes->Collection.size()) : 0;
}

// FinishedLocations is matched to this list by position, as ReviewStoredValues does, so the number
// of chains is the right length.
int ChainCount() {
    const Config_collections* collections = Globals::Config_collections;
    return collections ? static_cast<int>(collections->LocationsCollections.size()) : 0;
}

// Globals' configuration comes first; the one in Globals_BM is used just when the first is null.
int AirshipCount() {
    const Config_basic* basic = Globals::Config_basic ? Globals::Config_basic : Globals_BM::Config_basic;
    const AirshipsCollection_BM* airships = basic ? basic->AirshipsCollection : nullptr;
    return airships ? static_cast<int>(airships->Collection.size()) : 0;
}

// Builds the key under which one factory's part is stored: prefix "Perks" and factory 3 give
// "Perks_3". Loading and saving both use it, so a change here would lose touch with what is
// stored.
std::string FactoryKey(std::string_view prefix, int factoryIndex) {
    return std::string(prefix) + "_" + std::to_string(factoryIndex);
}

// The enum value is the position in Fields, so the enum and the table have to keep the same order.
constexpr FieldKind KindOf(Field field) { return GameStats::Fields[static_cast<std::size_t>(field)].kind; }

// These kinds hold one element per factory and are loaded and saved factory by factory. A further
// kind of this sort must be added here, or WalkOrder would treat it as a plain field.
constexpr bool IsPerFactory(Field field) {
    const FieldKind kind = KindOf(field);
    return kind == FieldKind::Perks || kind == FieldKind::FinishTimes || kind == FieldKind::ProductionLists;
}

// The order LoadAll reads the fields in. The per-factory fields stand together: their arrays
// are made first, then each factory's elements are read in the order listed here.
constexpr Field kLoadOrder[] = {
    Field::DateOfFirstGameStart,
    Field::IntroShown,
    Field::Language,
    Field::MusicVolume,
    Field::SoundsVolume,
    Field::Rated,
    Field::FirstGameStart,
    Field::TutorialEnabled,
    Field::AirshipOperatorInfoEnabled,
    Field::ShopLevel,
    Field::MapLevel,
    Field::InventoryLevel,
    Field::BoostCardsSummoningLevel,
    Field::BoostCardsCollected,
    Field::BoostCardsActualLevel,
    Field::BoostCardsFirstSummon,
    Field::PlayerSelectEnabled,
    Field::SideQuestsLevel,
    Field::ReplenishLevel,
    Field::ReplenishPotionsCount,
    Field::TutorialSequencesFinished,
    Field::FinishedLocations,
    Field::FinishedSublocations1,
    Field::PlayersLevels,
    Field::ReputationPoints,
    Field::ReputationNeededForChest,
    Field::PlayersNames,
    Field::SubpointsLEVEL,
    Field::ExperiencePoints,
    Field::SelectedPlayers,
    Field::PlayersActualHP,
    Field::PlayersLastReplenishTime,
    Field::BlueprintsPurchasedPotion,
    Field::BlueprintsPurchasedAbility,
    Field::PlayersSTRENGTH,
    Field::SubpointsSTRENGTH,
    Field::PlayersDEXTERITY,
    Field::SubpointsDEXTERITY,
    Field::PlayersCONSTITUTION,
    Field::SubpointsCONSTITUTION,
    Field::WeaponsLevels,
    Field::ArmorsLevels,
    Field::ShieldsLevels,
    Field::HelmetsLevels,
    Field::ArrowsLevels,
    Field::EquippedWeapon,
    Field::EquippedArmor,
    Field::EquippedShield,
    Field::EquippedHelmet,
    Field::EquippedArrow,
    Field::WeaponsUnlockedForShop,
    Field::ArmorsUnlockedForShop,
    Field::ShieldsUnlockedForShop,
    Field::HelmetsUnlockedForShop,
    Field::ArrowsUnlockedForShop,
    Field::Currencies,
    Field::ResourceValuables,
    Field::ProductValuables,
    Field::PotionValuables,
    Field::NPIItems,
    Field::NPIItemsLevel,
    Field::BlueprintsQuantity,
    Field::BlueprintsStatus,
    Field::BlueprintsUnlockedForShop,
    Field::PotionLevels,
    Field::FactoriesLevels,
    Field::FactoryStates,
    Field::FactoryItemsInProduction,
    Field::FactoryItemsFinished,
    Field::FactoryPerks,
    Field::FactoryActualFinishTimes,
    Field::FactoryBoostersActive,
    Field::FactoryBoostersNextRenewal,
    Field::AirshipsLevels,
    Field::AirshipsLevelSelected,
    Field::AirshipsRecyclingEnabled,
    Field::AirshipOperatedByHero,
    Field::ArtefactLevels,
    Field::EquippedArtefacts,
    Field::AbilityLevels,
    Field::AbilityCharges,
    Field::NewBlueprintFound,
    Field::NewBlueprintUnlockedForShop,
    Field::NewArtefactFound,
    Field::NewWeaponUnlockedForShop,
    Field::NewHelmetUnlockedForShop,
    Field::NewShieldUnlockedForShop,
    Field::NewArmorUnlockedForShop,
    Field::NewArrowUnlockedForShop,
    Field::QuestParameters,
    Field::QuestRefreshTime,
    Field::ItemsOfferedInShop,
    Field::TimersPrefs,
    Field::AdRewardShown_01,
};

// The order SaveAll writes the fields in; per factory, in list order, the parts listed here.
constexpr Field kSaveOrder[] = {
    Field::DateOfFirstGameStart,
    Field::IntroShown,
    Field::FirstGameStart,
    Field::ShopLevel,
    Field::MapLevel,
    Field::InventoryLevel,
    Field::BoostCardsSummoningLevel,
    Field::PlayerSelectEnabled,
    Field::PlayersActualHP,
    Field::PlayersLastReplenishTime,
    Field::SideQuestsLevel,
    Field::ReplenishLevel,
    Field::ReplenishPotionsCount,
    Field::Language,
    Field::MusicVolume,
    Field::SoundsVolume,
    Field::Rated,
    Field::FinishedLocations,
    Field::FinishedSublocations1,
    Field::BlueprintsPurchasedPotion,
    Field::BlueprintsPurchasedAbility,
    Field::PlayersLevels,
    Field::ReputationPoints,
    Field::ReputationNeededForChest,
    Field::SubpointsLEVEL,
    Field::ExperiencePoints,
    Field::PlayersSTRENGTH,
    Field::SubpointsSTRENGTH,
    Field::PlayersDEXTERITY,
    Field::SubpointsDEXTERITY,
    Field::PlayersCONSTITUTION,
    Field::SubpointsCONSTITUTION,
    Field::WeaponsLevels,
    Field::ArmorsLevels,
    Field::ShieldsLevels,
    Field::HelmetsLevels,
    Field::ArrowsLevels,
    Field::EquippedWeapon,
    Field::EquippedArmor,
    Field::EquippedShield,
    Field::EquippedHelmet,
    Field::EquippedArrow,
    Field::Currencies,
    Field::WeaponsUnlockedForShop,
    Field::ArmorsUnlockedForShop,
    Field::ShieldsUnlockedForShop,
    Field::HelmetsUnlockedForShop,
    Field::ArrowsUnlockedForShop,
    Field::ResourceValuables,
    Field::ProductValuables,
    Field::PotionValuables,
    Field::NPIItems,
    Field::NPIItemsLevel,
    Field::BlueprintsQuantity,
    Field::BlueprintsStatus,
    Field::BlueprintsUnlockedForShop,
    Field::PotionLevels,
    Field::FactoriesLevels,
    Field::FactoryStates,
    Field::FactoryItemsInProduction,
    Field::FactoryItemsFinished,
    Field::FactoryActualFinishTimes,
    Field::FactoryPerks,
    Field::FactoryBoostersActive,
    Field::FactoryBoostersNextRenewal,
    Field::AirshipsLevels,
    Field::AirshipsLevelSelected,
    Field::AirshipsRecyclingEnabled,
    Field::AirshipOperatedByHero,
    Field::PlayersNames,
    Field::SelectedPlayers,
    Field::TutorialSequencesFinished,
    Field::ArtefactLevels,
    Field::EquippedArtefacts,
    Field::AbilityLevels,
    Field::AbilityCharges,
    Field::NewBlueprintFound,
    Field::NewBlueprintUnlockedForShop,
    Field::NewArtefactFound,
    Field::NewWeaponUnlockedForShop,
    Field::NewHelmetUnlockedForShop,
    Field::NewShieldUnlockedForShop,
    Field::NewArmorUnlockedForShop,
    Field::NewArrowUnlockedForShop,
    Field::QuestParameters,
    Field::QuestRefreshTime,
    Field::ItemsOfferedInShop,
    Field::TimersPrefs,
    Field::AdRewardShown_01,
    Field::TutorialEnabled,
    Field::AirshipOperatorInfoEnabled,
    Field::BoostCardsCollected,
    Field::BoostCardsActualLevel,
    Field::BoostCardsFirstSummon,
};

// Every field read and written exactly once, and the per-factory fields in one run.
template <std::size_t N>
constexpr bool CoversEveryFieldOnce(const Field (&order)[N]) {
    // With the right number of entries and no repeats, no field can be missing, so the two tests
    // together prove full coverage.
    if (N != GameStats::FieldCount) return false;
    std::array<bool, GameStats::FieldCount> seen{};
    for (Field field : order) {
        const auto i = static_cast<std::size_t>(field);
        if (seen[i]) return false;
        seen[i] = true;
    }
    return true;
}

template <std::size_t N>
constexpr bool PerFactoryFieldsTogether(const Field (&order)[N]) {
    // Counts the places where a per-factory field follows a plain one or opens the list. The
    // sequence plain, perks, plain, lists has two runs and fails; a list without such fields has
    // none and fails as well.
    int runs = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (IsPerFactory(order[i]) && (i == 0 || !IsPerFactory(order[i - 1]))) ++runs;
    return runs == 1;
}

// These checks run at build time: a field added to the table stops the build until both orders
// name it.
static_assert(CoversEveryFieldOnce(kLoadOrder), "LoadAll must read every field of the table once");
static_assert(CoversEveryFieldOnce(kSaveOrder), "SaveAll must write every field of the table once");
static_assert(PerFactoryFieldsTogether(kLoadOrder) && PerFactoryFieldsTogether(kSaveOrder),
              "the per-factory fields are handled factory by factory, so they must stand together");

// Runs `perField` for each field of `order`, but the run of per-factory fields as one step:
// `perFactoryRun(first, last)` with the half-open range of that run.
template <std::size_t N, class PerField, class PerFactoryRun>
void WalkOrder(const Field (&order)[N], PerField perField, PerFactoryRun perFactoryRun) {
    // The loop header doesn't advance i. A plain field moves it by one, and a run moves it to the
    // first field after the run.
    for (std::size_t i = 0; i < N;) {
        if (!IsPerFactory(order[i])) {
            perField(order[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < N && IsPerFactory(order[end])) ++end;
        // The end is computed from the array's start because `end` can equal N when the run closes
        // the list, and order[N] is no element.
        perFactoryRun(&order[i], &order[0] + end);
        i = end;
    }
}

}  // namespace

// ---- Sizes ----

int GameStats::ArrayLength(ArraySize rule) {
    // The switch has no default, so a compiler can warn when a new ArraySize value has no case
    // here.
    switch (rule) {
        case ArraySize::None: return 0;
        case ArraySize::PartySlots: return 4;
        case ArraySize::Heroes: return HeroCount();
        // Indexed by hero Index, so a fifth hero has an element of its own.
        case ArraySize::HeroesAtLeast4: return std::max(4, HeroCount());
        case ArraySize::Chains: return ChainCount();
        // Element Index - 1 per factory: a factory numbered past the count still fits.
        case ArraySize::Factories:
            // Factories numbered 1, 2 and 5 give max(3, 5) = 5, so factory 5 finds its element at
            // position 4.
            return std::max(static_cast<int>(Globals_BM::Factories.size()), HighestIndex(Globals_BM::Factories));
        case ArraySize::Airships: return AirshipCount();
        case ArraySize::TutorialSequences: return HighestIndex(Globals_BM::TutorialSequences);
        case ArraySize::Abilities: return HighestIndex(Globals_BM::AllAbilities);
        // The timer loader writes to element Index - 1 without testing the length, so this result
        // must cover the highest Index in the same list.
        case ArraySize::Timers: return HighestIndex(Globals_BM::Timers);
        case ArraySize::QuestSlots: return NonNegative(Globals::MaxNumberOfQuests);
        case ArraySize::ShopSlots:
            // Resource offers and other offers share one array. Each limit is clipped by itself,
            // so limits of 6 and -1 give 6, not 5.
            return NonNegative(Globals::MaxItemsInShopResources) + NonNegative(Globals::MaxItemsInShopOther);
        case ArraySize::Currencies: return CatalogueLength(&Config_collections::CurrenciesCollection);
        case ArraySize::ResourceValuables: return CatalogueLength(&Config_collections::ResourceValuablesCollection);
        case ArraySize::ProductValuables: return CatalogueLength(&Config_collections::ProductValuablesCollection);
        case ArraySize::PotionValuables: return CatalogueLength(&Config_collections::PotionValuablesCollection);
        case ArraySize::NPIItems: return CatalogueLength(&Config_collections::NPIItemsCollection);
        case ArraySize::Blueprints: return CatalogueLength(&Config_collections::BlueprintsCollection);
        case ArraySize::Artefacts: return CatalogueLength(&Config_collections::ArtefactsCollection);
        case ArraySize::Weapons: return CatalogueLength(&Config_collections::WeaponsCollectionPlayers);
        case ArraySize::Armors: return CatalogueLength(&Config_collections::ArmorsCollectionPlayers);
        case ArraySize::Shields: return CatalogueLength(&Config_collections::ShieldsCollectionPlayers);
        case ArraySize::Helmets: return CatalogueLength(&Config_collections::HelmetsCollectionPlayers);
        case ArraySize::Arrows: return CatalogueLength(&Config_collections::ArrowsCollectionPlayers);
    }
    return 0;
}

// The length of one factory's row of perks, counted in list entries. Without the configuration it
// is 0 and the rows stay empty.
int GameStats::PerksCount() {
    const Config_factories_BM* factories = Globals_BM::Config_factories_BM;
    const IndexedItemCollection* perks = factories ? factories->PerksCollection : nullptr;
    return perks ? static_cast<int>(perks->Collection.size()) : 0;
}

// ---- Loading ----

bool GameStats::GetIntroShown() { return LoadSaveTools::LoadInt("IntroShown", 0) == 1; }

// Turns a length rule named in the table into an array size. The loaders below share one parameter
// list, so that LoadField can choose among them by pasting the kind onto BM_GS_LOAD_; a kind that
// has no use for a parameter ignores it.
#define BM_GS_LENGTH(lengthRule) static_cast<std::size_t>(ArrayLength(ArraySize::lengthRule))
#define BM_GS_LOAD_Int(name, key, loadDefault, lengthRule) name = LoadSaveTools::LoadInt(key, loadDefault);
// A flag is stored as a number and reads as true for 1 alone; 2 or -1 give false. IntroShown takes
// its own branch through GetIntroShown, so there is a single place that knows how to read it.
#define BM_GS_LOAD_Flag(name, key, loadDefault, lengthRule) \
    name = Field::name == Field::IntroShown ? GetIntroShown() : LoadSaveTools::LoadInt(key, (loadDefault) ? 1 : 0) == 1;
#define BM_GS_LOAD_Date(name, key, loadDefault, lengthRule) name = LoadSaveTools::LoadDateTime(key, loadDefault);
// The array gets its length and default before the read, so its size follows the game's present
// content. The local constant evaluates the table's default expression once, although it is used
// twice. The braces keep that name apart from other uses.
#define BM_GS_LOAD_Ints(name, key, loadDefault, lengthRule)     \
    {                                                           \
        const int elementDefault = loadDefault;                 \
        name.assign(BM_GS_LENGTH(lengthRule), elementDefault);  \
        LoadSaveTools::LoadIntArray(name, key, elementDefault); \
    }
// LoadStringArray is given no default, unlike the number and date versions, so the text filled in
// beforehand is where the table's default takes effect.
#define BM_GS_LOAD_Texts(name, key, loadDefault, lengthRule)         \
    name.assign(BM_GS_LENGTH(lengthRule), std::string(loadDefault)); \
    LoadSaveTools::LoadStringArray(name, key);
// The default is evaluated once and shared, so the elements and the read start from the same
// moment.
#define BM_GS_LOAD_Dates(name, key, loadDefault, lengthRule)         \
    {                                                                \
        const DateTime elementDefault = loadDefault;                 \
        name.assign(BM_GS_LENGTH(lengthRule), elementDefault);       \
        LoadSaveTools::LoadDateTimeArray(name, key, elementDefault); \
    }
// The per-factory arrays are made here; each factory's element is read by LoadFactorySlot.
#define BM_GS_LOAD_Perks(name, key, loadDefault, lengthRule) name.assign(BM_GS_LENGTH(lengthRule), {});
// An element whose number belongs to no factory keeps this default, because LoadFactorySlot runs
// just for factories in the list.
#define BM_GS_LOAD_FinishTimes(name, key, loadDefault, lengthRule) name.assign(BM_GS_LENGTH(lengthRule), loadDefault);
// The elements own their lists through unique pointers, which can't be copied, so assign wouldn't
// do. Clearing first destroys the lists of an earlier load, and resizing then leaves null pointers
// for LoadFactorySlot to fill.
#define BM_GS_LOAD_ProductionLists(name, key, loadDefault, lengthRule) \
    name.clear();                                                      \
    name.resize(BM_GS_LENGTH(lengthRule));
// Records are numbered from 1 in storage, so element 0 reads record 1. The leading :: reaches the
// type, because inside the class the member of the same name hides it; the shop slots below work
// the same way.
#define BM_GS_LOAD_QuestSlots(name, key, loadDefault, lengthRule) \
    name.assign(BM_GS_LENGTH(lengthRule), ::QuestParameters{});   \
    for (std::size_t i = 0; i < name.size(); ++i) name[i].LoadFromPrefs(static_cast<int>(i) + 1);
#define BM_GS_LOAD_ShopSlots(name, key, loadDefault, lengthRule)   \
    name.assign(BM_GS_LENGTH(lengthRule), ::ItemsOfferedInShop{}); \
    for (std::size_t i = 0; i < name.size(); ++i) name[i].LoadFromPrefs(static_cast<int>(i) + 1);
// Only timers that exist get a record: with Index 1 and 3, elements 0 and 2 are filled and element
// 1 stays null. Code that walks the array must therefore test for null. The resize after a clear
// also drops old records, so a second load doesn't take them for duplicates.
#define BM_GS_LOAD_TimerRecords(name, key, loadDefault, lengthRule)                       \
    name.clear();                                                                         \
    name.resize(BM_GS_LENGTH(lengthRule));                                                \
    for (const Timer* timer : Globals_BM::Timers) {                                       \
        if (!timer || timer->Index < 1) continue;                                         \
        auto& record = name[static_cast<std::size_t>(timer->Index) - 1];                  \
        if (record) {                                                                     \
            engine::Log::Error("Two timers share Index " + std::to_string(timer->Index) + \
                               ": the first keeps the record");                           \
            continue;                                                                     \
        }                                                                                 \
        record = std::make_unique<TimerPrefs>(timer->Index);                              \
        record->LoadFromPrefs();                                                          \
    }

// The table expands to one case per field, and the pasted kind picks the loader. For a per-factory
// field this only makes the array; its contents come from LoadFactorySlot.
void GameStats::LoadField(Field field) {
    switch (field) {
#define BM_GS_LOAD(kind, name, key, ctor, loadDefault, lengthRule, whole, entry) \
    case Field::name: {                                                          \
        BM_GS_LOAD_##kind(name, key, loadDefault, lengthRule) break;             \
    }
        BM_GAMESTATS_FIELDS(BM_GS_LOAD)
#undef BM_GS_LOAD
    }
}

// LoadFactorySlot expands the whole table, so each kind needs a macro of this family. Those that
// aren't stored per factory map to nothing, and their cases just break.
#define BM_GS_LOADSLOT_NONE(name, key, loadDefault)
#define BM_GS_LOADSLOT_Int BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_Flag BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_Date BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_Ints BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_Texts BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_Dates BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_QuestSlots BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_ShopSlots BM_GS_LOADSLOT_NONE
#define BM_GS_LOADSLOT_TimerRecords BM_GS_LOADSLOT_NONE
// Uses `slot` and `factory` from the function it is expanded in. Each factory has a row of its
// own, as long as the perks list and filled with the default before its stored numbers are read.
#define BM_GS_LOADSLOT_Perks(name, key, loadDefault)                                             \
    {                                                                                            \
        const int elementDefault = loadDefault;                                                  \
        name[slot].assign(static_cast<std::size_t>(PerksCount()), elementDefault);               \
        LoadSaveTools::LoadIntArray(name[slot], FactoryKey(key, factory.Index), elementDefault); \
    }
// One date per factory, read under the factory's key; the default applies when LoadSaveTools finds
// nothing to use.
#define BM_GS_LOADSLOT_FinishTimes(name, key, loadDefault) \
    name[slot] = LoadSaveTools::LoadDateTime(FactoryKey(key, factory.Index), loadDefault);
// The lists read their own keys when their factory initialises.
#define BM_GS_LOADSLOT_ProductionLists(name, key, loadDefault) \
    name[slot] = std::make_unique<FactoryItemsList_BM>(&factory);

// Indexes the arrays without a range test. The caller must have run LoadField for this field first
// and must pass Index - 1 of a factory numbered 1 or higher, which the Factories length rule then
// covers.
void GameStats::LoadFactorySlot(Field field, const Factory_BM& factory, std::size_t slot) {
    switch (field) {
#define BM_GS_LOADSLOT(kind, name, key, ctor, loadDefault, lengthRule, whole, entry) \
    case Field::name: {                                                              \
        BM_GS_LOADSLOT_##kind(name, key, loadDefault) break;                         \
    }
        BM_GAMESTATS_FIELDS(BM_GS_LOADSLOT)
#undef BM_GS_LOADSLOT
    }
}

// Reads the record in kLoadOrder, handling the run of per-factory fields as one step: first their
// arrays, then the contents factory by factory. Factories, timers and catalogues have to be in
// place beforehand, since the array lengths are taken from them.
void GameStats::LoadAll() {
    WalkOrder(
        kLoadOrder, [this](Field field) { LoadField(field); },
        [this](const Field* first, const Field* last) {
            // All arrays of the run are made before any factory is read, because LoadFactorySlot
            // writes straight into them.
            for (const Field* f = first; f != last; ++f) LoadField(*f);
            for (const Factory_BM* factory : Globals_BM::Factories) {
                if (!factory) continue;
                // Index 0 would wrap round to a huge position in the unsigned subtraction below,
                // so such a factory is reported and skipped.
                if (factory->Index < 1) {
                    engine::Log::Error("A factory with Index " + std::to_string(factory->Index) +
                                       " has no place in the progress record");
                    continue;
                }
                const auto slot = static_cast<std::size_t>(factory->Index) - 1;
                for (const Field* f = first; f != last; ++f) LoadFactorySlot(*f, *factory, slot);
            }
        });

    // The language picks a column of the text tables. What is stored stays as it is until
    // the player picks a language again.
    if (Language < 1 || Language > MaxLanguage) {
        engine::Log::Warning("Stored language " + std::to_string(Language) + " is not one of 1 to " +
                             std::to_string(MaxLanguage) + ": language 1 is used");
        Language = 1;
    }
    // Set once the fields are read; from here CanSave lets writes through. Set any earlier, a save
    // during loading could store fields that still hold defaults.
    loaded_ = true;

    Globals_BM::SetActualLocation(Globals_BM::GetNextLocationMainStory());
}

namespace {

// A number above 0 names an array element and is turned into that element's key; 0 marks a single
// value, whose key is logged as it is. A ShopLevel of -2 is reported as "Stored ShopLevel = -2 is
// below 0: 0 is used".
void LogFixed(std::string_view key, int number, int stored, int used, std::string_view why) {
    engine::Log::Warning("Stored " + (number > 0 ? LoadSaveTools::ElementKey(key, number) : std::string(key)) + " = " +
                         std::to_string(stored) + " " + std::string(why) + ": " + std::to_string(used) +
                         " is used");
}

// Changes the value in memory and logs it; what is stored stays until the field is next saved.
void AtLeastZero(int& value, std::string_view key, int number) {
    if (value >= 0) return;
    LogFixed(key, number, value, 0, "is below 0");
    value = 0;
}

// Elements are reported with numbers from 1, as they are stored, so element 0 appears as number 1.
void AtLeastZero(std::vector<int>& values, std::string_view key) {
    for (std::size_t i = 0; i < values.size(); ++i) AtLeastZero(values[i], key, static_cast<int>(i) + 1);
}

// 0 (nothing) or the Index of an item of `items`; anything else reads as nothing.
void ItemOrNothing(std::vector<int>& values, std::string_view key, const IndexedItemCollection* items) {
    // With no catalogue to compare against, each number would look unknown and the player's
    // equipment would be wiped, so the check is left out.
    if (!items || items->Collection.empty()) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        int& value = values[i];
        // The sign is tested before the lookup, so a negative number never reaches GetItemByIndex.
        // With items 1 to 3, values 0 and 2 stay, while -1 and 7 become 0.
        if (value == 0 || (value > 0 && items->GetItemByIndex(value))) continue;
        LogFixed(key, static_cast<int>(i) + 1, value, 0, "names no such item");
        value = 0;
    }
}

// Levels of catalogue items: from 0 up to the item's own highest level.
void ItemLevels(std::vector<int>& levels, std::string_view key, const IndexedItemCollection* items) {
    // Runs before the catalogue test, so negative levels are put right even when there is no
    // catalogue.
    AtLeastZero(levels, key);
    if (!items) return;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Element i belongs to the item with Index i + 1. Where no such item exists, or it isn't
        // an EquipmentDefinition, the cast gives null and the level has no upper limit.
        const auto* item = dynamic_cast<const EquipmentDefinition*>(items->GetItemByIndex(static_cast<int>(i) + 1));
        if (!item || levels[i] <= item->MaxLevel) continue;
        LogFixed(key, static_cast<int>(i) + 1, levels[i], item->MaxLevel, "is past the item's highest level");
        // A stored level 9 for an item whose MaxLevel is 5 becomes 5.
        levels[i] = item->MaxLevel;
    }
}

// Without a hero list every hero number is taken as it is.
bool HeroExists(int index) {
    const Config_collections* collections = Globals::Config_collections;
    const CharacterDefsCollection* heroes = collections ? collections->PlayersDefsCollection : nullptr;
    // An empty list counts as no list, but the number must still be positive: 3 passes, 0 and -1
    // don't.
    if (!heroes || heroes->Collection.empty()) return index > 0;
    for (const CharacterDefinition* def : heroes->Collection)
        if (def && def->Index == index) return true;
    return false;
}

}  // namespace

// Pulls a due date that lies too far ahead back to one period from now, and returns true when it
// changed the date so that the caller can save it. With a period of 3600 s, a date 7200 s ahead
// becomes now + 3600 s; one 1800 s ahead or already past is left alone.
bool GameStats::DueWithinOnePeriod(DateTime& due, double periodSeconds, std::string_view what) {
    const DateTime now = DateTime::Now();
    // A negative period counts as none; otherwise the corrected date would land in the past.
    if (periodSeconds < 0) periodSeconds = 0;
    const double ahead = due.SecondsSince(now);
    // Written as a negation so that a difference that isn't a number also leaves the date
    // untouched.
    if (!(ahead > periodSeconds)) return false;
    engine::Log::Warning("Stored " + std::string(what) + " lies " + std::to_string(static_cast<long long>(ahead)) +
                         " s ahead, more than one period (" + std::to_string(static_cast<long long>(periodSeconds)) +
                         " s): it is brought back to now + one period");
    due = now.AddSeconds(periodSeconds);
    return true;
}

// Checks the loaded values against the game's content and corrects them in place, so it has to run
// after LoadAll and with the catalogues available; a check whose catalogue is missing is left out.
// Of the corrections, the quest refresh time and the replenish times are saved here, without a
// flush. The others stay in memory until their field is saved.
void GameStats::ReviewStoredValues() {
    const Config_collections* collections = Globals::Config_collections;

    // The highest location of each chain finished so far: 0, or a location of that chain.
    // A value past the chain reads as the whole chain finished; one in a gap as the location
    // below it.
    for (std::size_t c = 0; c < FinishedLocations.size(); ++c) {
        const IndexedItemCollection* chain =
            collections && c < collections->LocationsCollections.size() ? collections->LocationsCollections[c] : nullptr;
        int& finished = FinishedLocations[c];
        // Without the chain's locations there is nothing to compare with, so the value stays, even
        // a negative one.
        if (!chain || chain->Collection.empty()) continue;
        if (finished == 0 || (finished > 0 && chain->GetItemByIndex(finished))) continue;
        int used = 0;
        // Looks for the highest location that isn't past the stored number, whatever order the
        // chain is in. In a chain of 1, 2, 4 and 5 a stored 3 becomes 2 and a stored 9 becomes 5;
        // a negative number skips the search and becomes 0.
        if (finished > 0)
            for (const IndexedItem* location : chain->Collection)
                if (location && location->Index <= finished && location->Index > used) used = location->Index;
        LogFixed("FinishedLocations", static_cast<int>(c) + 1, finished, used,
                 finished < 0 ? "is below 0" : "is not a location of the chain");
        finished = used;
    }
    // Only the lower limit is checked here; a number past the chain's content is kept.
    AtLeastZero(FinishedSublocations1, "FinishedSublocations");

    // The party's slots: 0 (empty) or a hero, each hero in one slot at most.
    for (std::size_t i = 0; i < SelectedPlayers.size(); ++i) {
        int& hero = SelectedPlayers[i];
        // Empty slots are passed over before the search for duplicates, since several slots may be
        // 0 at once.
        if (hero == 0) continue;
        // Searches just the slots before this one, so a hero's first slot is kept and later ones
        // are emptied. With heroes 1 to 4, the party 2, 2, 9, 0 becomes 2, 0, 0, 0.
        const bool twice = std::find(SelectedPlayers.begin(), SelectedPlayers.begin() + static_cast<long>(i), hero) !=
                           SelectedPlayers.begin() + static_cast<long>(i);
        if (hero > 0 && HeroExists(hero) && !twice) continue;
        LogFixed("SelectedPlayers", static_cast<int>(i) + 1, hero, 0,
                 twice ? "stands in an earlier slot too" : "is no hero");
        hero = 0;
    }
    // 0 stands for no hero and is accepted without a lookup.
    if (AirshipOperatedByHero != 0 && !HeroExists(AirshipOperatedByHero)) {
        LogFixed("AirshipOperatedByHero", 0, AirshipOperatedByHero, 0, "is no hero");
        AirshipOperatedByHero = 0;
    }

    // Equipment is checked for naming an existing item, and equipment levels for lying within the
    // item's range. Each call pairs a field with its own catalogue; a mismatched pair would clear
    // valid choices.
    if (collections) {
        ItemOrNothing(EquippedWeapon, "EquippedWeapon", collections->WeaponsCollectionPlayers);
        ItemOrNothing(EquippedArmor, "EquippedArmor", collections->ArmorsCollectionPlayers);
        ItemOrNothing(EquippedShield, "EquippedShield", collections->ShieldsCollectionPlayers);
        ItemOrNothing(EquippedHelmet, "EquippedHelmet", collections->HelmetsCollectionPlayers);
        ItemOrNothing(EquippedArrow, "EquippedArrow", collections->ArrowsCollectionPlayers);
        ItemOrNothing(EquippedArtefacts, "EquippedArtefact", collections->ArtefactsCollection);
        ItemLevels(WeaponsLevels, "WeaponsLevels", collections->WeaponsCollectionPlayers);
        ItemLevels(ArmorsLevels, "ArmorsLevels", collections->ArmorsCollectionPlayers);
        ItemLevels(ShieldsLevels, "ShieldsLevels", collections->ShieldsCollectionPlayers);
        ItemLevels(HelmetsLevels, "HelmetsLevels", collections->HelmetsCollectionPlayers);
        ItemLevels(ArrowsLevels, "ArrowsLevels", collections->ArrowsCollectionPlayers);
    }
    // These arrays get a lower limit only. The pairs hold pointers because an initializer list
    // copies its elements, and the correction must reach the members themselves. The first pair is
    // spelled out so that the type of the rest can be deduced.
    for (auto [levels, key] : {std::pair{&PlayersLevels, "PlayersLevels"}, {&NPIItemsLevel, "NPIItemsLevel"},
                               {&PotionLevels, "PotionLevels"}, {&ArtefactLevels, "ArtefactLevels"},
                               {&AbilityLevels, "AbilityLevels"}, {&FactoriesLevels, "FactoriesLevels"},
                               {&AirshipsLevels, "AirshipsLevels"}, {&AirshipsLevelSelected, "AirshipsLevelSelected"}})
        AtLeastZero(*levels, key);
    // The same lower limit for single levels; the number 0 makes the log show the plain key.
    for (auto [level, key] : {std::pair{&ShopLevel, "ShopLevel"}, {&MapLevel, "MapLevel"},
                              {&InventoryLevel, "InventoryLevel"}, {&BoostCardsSummoningLevel, "BoostCardsSummoningLevel"},
                              {&BoostCardsActualLevel, "BoostCardsActualLevel"}, {&SideQuestsLevel, "SideQuestsLevel"},
                              {&ReplenishLevel, "ReplenishLevel"}})
        AtLeastZero(*level, key, 0);

    // Due dates. The side quests refresh once a period; a hero's last replenish time is a
    // moment past, so its period is none.
    const int questPeriod = Globals_BM::Config_quests ? Globals_BM::Config_quests->RefreshTimeSeconds : 0;
    // Without a configured period there is nothing to measure the date against, so it is left
    // alone. A period of 0 would otherwise pull any future date back to now.
    if (questPeriod > 0 && DueWithinOnePeriod(QuestRefreshTime, questPeriod, "QuestRefreshTime"))
        SaveQuestRefreshTime(false);
    // With a period of 0, a time 300 s in the future becomes now, while a time in the past stays.
    // Each corrected hero is saved as a single element, numbered from 1.
    for (std::size_t i = 0; i < PlayersLastReplenishTime.size(); ++i)
        if (DueWithinOnePeriod(PlayersLastReplenishTime[i], 0.0,
                               LoadSaveTools::ElementKey("PlayersLastReplenishTime", static_cast<int>(i) + 1)))
            SavePlayersLastReplenishTimeEntry(static_cast<int>(i) + 1, false);

    // LoadAll makes the same call on the values as they were read; it is repeated so that the
    // actual location follows the corrected ones.
    Globals_BM::SetActualLocation(Globals_BM::GetNextLocationMainStory());
}

// ---- Saving ----

bool GameStats::CanSave(Field field, std::string_view method) const {
    // The intro scene runs before the record is loaded and stores only its own flag.
    if (loaded_ || field == Field::IntroShown) return true;
    // At this point the members may still hold defaults, and writing them would replace the
    // player's stored progress.
    engine::Log::Error("GameStats::" + std::string(method) + " before the record is loaded: nothing is written");
    return false;
}

// Guards the saves of one element. The index counts from 1: with four elements held, 1 to 4 pass,
// and 0 and 5 are logged and refused.
bool GameStats::CanSaveEntry(Field field, std::string_view method, int index, std::size_t length) const {
    if (!CanSave(field, method)) return false;
    // The lower limit is tested first, so that a negative index isn't turned into a large unsigned
    // number by the cast.
    if (index >= 1 && static_cast<std::size_t>(index) <= length) return true;
    engine::Log::Error("GameStats::" + std::string(method) + "(" + std::to_string(index) + "): no such element (" +
                       std::to_string(length) + " held); nothing is written");
    return false;
}

// Finds a factory's array position for the save methods. `slot` is written only when the result is
// true, so callers have to test the result before they use it.
bool GameStats::FactorySlot(std::string_view method, const Factory_BM* factory, std::size_t length,
                            std::size_t& slot) const {
    if (!factory) {
        engine::Log::Error("GameStats::" + std::string(method) + " without a factory: nothing is written");
        return false;
    }
    // The array keeps the length it got at loading, so a factory with a higher number that joins
    // the list later has no element and is refused here.
    if (factory->Index < 1 || static_cast<std::size_t>(factory->Index) > length) {
        engine::Log::Error("GameStats::" + std::string(method) + ": factory " + std::to_string(factory->Index) +
                           " has no element (" + std::to_string(length) + " held); nothing is written");
        return false;
    }
    slot = static_cast<std::size_t>(factory->Index) - 1;
    return true;
}

// A refused save still flushes when asked: the caller's earlier writes become durable.
#define BM_GS_DEFINE_SCALAR(name, key, whole, write) \
    void GameStats::whole(bool withSave) {           \
        if (CanSave(Field::name, #whole)) write;     \
        FlushIf(withSave);                           \
    }
// The last argument is pasted in as the statement that CanSave guards, and the method's name also
// goes into the log text.
#define BM_GS_DEFINE_Int(name, key, whole, entry) \
    BM_GS_DEFINE_SCALAR(name, key, whole, LoadSaveTools::SaveInt(key, name))
// Writes 1 or 0, which fits the loader's test for exactly 1.
#define BM_GS_DEFINE_Flag(name, key, whole, entry) \
    BM_GS_DEFINE_SCALAR(name, key, whole, LoadSaveTools::SaveInt(key, name ? 1 : 0))
#define BM_GS_DEFINE_Date(name, key, whole, entry) \
    BM_GS_DEFINE_SCALAR(name, key, whole, LoadSaveTools::SaveDateTime(name, key))
// Defines two methods for an array: one writes all elements, the other a single one. Callers count
// elements from 1 while the LoadSaveTools entry functions are given a position from 0, hence index
// - 1. The last two arguments are the names of the LoadSaveTools functions for the element type.
#define BM_GS_DEFINE_ARRAY(name, key, whole, entry, saveArray, saveEntry)                                          \
    BM_GS_DEFINE_SCALAR(name, key, whole, LoadSaveTools::saveArray(name, key))                                     \
    void GameStats::entry(int index, bool withSave) {                                                              \
        if (CanSaveEntry(Field::name, #entry, index, name.size())) LoadSaveTools::saveEntry(name, index - 1, key); \
        FlushIf(withSave);                                                                                         \
    }
#define BM_GS_DEFINE_Ints(name, key, whole, entry) \
    BM_GS_DEFINE_ARRAY(name, key, whole, entry, SaveIntArray, SaveArrayEntryInt)
#define BM_GS_DEFINE_Texts(name, key, whole, entry) \
    BM_GS_DEFINE_ARRAY(name, key, whole, entry, SaveStringArray, SaveArrayEntryString)
#define BM_GS_DEFINE_Dates(name, key, whole, entry) \
    BM_GS_DEFINE_ARRAY(name, key, whole, entry, SaveDateTimeArray, SaveDateTimeArrayEntry)
// The order of the condition matters: FactorySlot sets `slot` before the pasted statement uses it,
// and a refusal by CanSave skips both. That statement relies on the names `slot` and `factory`
// declared here.
#define BM_GS_DEFINE_FACTORY(name, key, whole, write)                                               \
    void GameStats::whole(const Factory_BM* factory, bool withSave) {                               \
        std::size_t slot = 0;                                                                       \
        if (CanSave(Field::name, #whole) && FactorySlot(#whole, factory, name.size(), slot)) write; \
        FlushIf(withSave);                                                                          \
    }
// Stores the factory's whole row under the same key that loading builds, so the two must change
// together.
#define BM_GS_DEFINE_Perks(name, key, whole, entry) \
    BM_GS_DEFINE_FACTORY(name, key, whole, LoadSaveTools::SaveIntArray(name[slot], FactoryKey(key, factory->Index)))
#define BM_GS_DEFINE_FinishTimes(name, key, whole, entry) \
    BM_GS_DEFINE_FACTORY(name, key, whole, LoadSaveTools::SaveDateTime(name[slot], FactoryKey(key, factory->Index)))
// A list flushes by itself when asked; a list without a key (never set up by its factory)
// writes nothing, so an unread list never overwrites what is stored.
#define BM_GS_DEFINE_ProductionLists(name, key, whole, entry)                                                \
    void GameStats::whole(const Factory_BM* factory, bool withSave) {                                        \
        std::size_t slot = 0;                                                                                \
        if (CanSave(Field::name, #whole) && FactorySlot(#whole, factory, name.size(), slot) && name[slot]) { \
            name[slot]->Save(withSave);                                                                      \
            return;                                                                                          \
        }                                                                                                    \
        FlushIf(withSave);                                                                                   \
    }
// The block in braces travels as a single macro argument. Braces don't protect commas from the
// preprocessor, so a comma in it has to stand inside parentheses, as in the SaveToPrefs call.
#define BM_GS_DEFINE_SLOTS(name, key, whole, entry)                              \
    BM_GS_DEFINE_SCALAR(name, key, whole, {                                      \
        for (const auto& slotRecord : name) slotRecord.SaveToPrefs(true, false); \
    })
#define BM_GS_DEFINE_QuestSlots BM_GS_DEFINE_SLOTS
#define BM_GS_DEFINE_ShopSlots BM_GS_DEFINE_SLOTS
// Elements whose Index no timer uses are null: saving the whole array passes over them silently,
// while asking for one by number logs a warning.
#define BM_GS_DEFINE_TimerRecords(name, key, whole, entry)                                                   \
    BM_GS_DEFINE_SCALAR(name, key, whole, {                                                                  \
        for (const auto& record : name)                                                                      \
            if (record) record->SaveToPrefs();                                                               \
    })                                                                                                       \
    void GameStats::entry(int index, bool withSave) {                                                        \
        if (CanSaveEntry(Field::name, #entry, index, name.size())) {                                         \
            if (const auto& record = name[static_cast<std::size_t>(index) - 1])                              \
                record->SaveToPrefs();                                                                       \
            else                                                                                             \
                engine::Log::Warning("GameStats::" #entry ": no timer uses Index " + std::to_string(index)); \
        }                                                                                                    \
        FlushIf(withSave);                                                                                   \
    }

// Takes a full table row but hands on just what the save methods need; the kind picks the macro
// that defines them.
#define BM_GS_DEFINE(kind, name, key, ctor, loadDefault, lengthRule, whole, entry) \
    BM_GS_DEFINE_##kind(name, key, whole, entry)
// Here the table becomes the save methods. Arrays of numbers, texts and dates and the timers get a
// whole and an entry method, single values, quest slots and shop slots a whole one, and
// per-factory kinds a whole one that takes the factory.
BM_GAMESTATS_FIELDS(BM_GS_DEFINE)
#undef BM_GS_DEFINE

#define BM_GS_CALL_WHOLE(whole) whole(false);
#define BM_GS_CALL_NONE(whole)
#define BM_GS_CALL_Int BM_GS_CALL_WHOLE
#define BM_GS_CALL_Flag BM_GS_CALL_WHOLE
#define BM_GS_CALL_Date BM_GS_CALL_WHOLE
#define BM_GS_CALL_Ints BM_GS_CALL_WHOLE
#define BM_GS_CALL_Texts BM_GS_CALL_WHOLE
#define BM_GS_CALL_Dates BM_GS_CALL_WHOLE
#define BM_GS_CALL_QuestSlots BM_GS_CALL_WHOLE
#define BM_GS_CALL_ShopSlots BM_GS_CALL_WHOLE
#define BM_GS_CALL_TimerRecords BM_GS_CALL_WHOLE
#define BM_GS_CALL_Perks BM_GS_CALL_NONE
#define BM_GS_CALL_FinishTimes BM_GS_CALL_NONE
#define BM_GS_CALL_ProductionLists BM_GS_CALL_NONE

void GameStats::SaveWhole(Field field) {
    // Calls the field's own save method with false, leaving the flush to SaveAll. Per-factory
    // kinds expand to an empty case, because their methods need a factory; SaveFactoryPart handles
    // them.
    switch (field) {
#define BM_GS_SAVE_WHOLE(kind, name, key, ctor, loadDefault, lengthRule, whole, entry) \
    case Field::name: {                                                                \
        BM_GS_CALL_##kind(whole) break;                                                \
    }
        BM_GAMESTATS_FIELDS(BM_GS_SAVE_WHOLE)
#undef BM_GS_SAVE_WHOLE
    }
}

// The counterpart of the list above: here the plain kinds expand to nothing and the per-factory
// kinds make the call. A new kind needs an entry in both lists, since both switches expand the
// whole table.
#define BM_GS_CALL_PART_Int BM_GS_CALL_NONE
#define BM_GS_CALL_PART_Flag BM_GS_CALL_NONE
#define BM_GS_CALL_PART_Date BM_GS_CALL_NONE
#define BM_GS_CALL_PART_Ints BM_GS_CALL_NONE
#define BM_GS_CALL_PART_Texts BM_GS_CALL_NONE
#define BM_GS_CALL_PART_Dates BM_GS_CALL_NONE
#define BM_GS_CALL_PART_QuestSlots BM_GS_CALL_NONE
#define BM_GS_CALL_PART_ShopSlots BM_GS_CALL_NONE
#define BM_GS_CALL_PART_TimerRecords BM_GS_CALL_NONE
// Uses the `factory` parameter of SaveFactoryPart and passes false, so that no factory causes a
// flush of its own.
#define BM_GS_CALL_PART_FACTORY(whole) whole(factory, false);
#define BM_GS_CALL_PART_Perks BM_GS_CALL_PART_FACTORY
#define BM_GS_CALL_PART_FinishTimes BM_GS_CALL_PART_FACTORY
#define BM_GS_CALL_PART_ProductionLists BM_GS_CALL_PART_FACTORY

// Saves one field's element for one factory. The null and range tests are left to the method it
// calls, which goes through FactorySlot.
void GameStats::SaveFactoryPart(Field field, const Factory_BM* factory) {
    switch (field) {
#define BM_GS_SAVE_PART(kind, name, key, ctor, loadDefault, lengthRule, whole, entry) \
    case Field::name: {                                                               \
        BM_GS_CALL_PART_##kind(whole) break;                                          \
    }
        BM_GAMESTATS_FIELDS(BM_GS_SAVE_PART)
#undef BM_GS_SAVE_PART
    }
}

void GameStats::SaveAll() {
    // Tested once for the whole walk. Without it each refused field would log its own error, and
    // IntroShown would be written all the same, because CanSave lets that field through before
    // loading.
    if (!loaded_) {
        engine::Log::Error("GameStats::SaveAll before the record is loaded: nothing is written");
        return;
    }
    WalkOrder(
        kSaveOrder, [this](Field field) { SaveWhole(field); },
        [this](const Field* first, const Field* last) {
            // Factory by factory, the fields of the run are written in list order. A factory
            // numbered below 1 isn't skipped here; FactorySlot refuses it and logs an error for
            // each of its fields.
            for (const Factory_BM* factory : Globals_BM::Factories) {
                if (!factory) continue;
                for (const Field* f = first; f != last; ++f) SaveFactoryPart(*f, factory);
            }
        });
    // The saves above were made with false, so this one flush makes them durable together.
    LoadSaveTools::SavePrefs();
}
