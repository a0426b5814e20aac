#pragma once
// The player's progress record: one instance, held in `Globals::GameStats`, filled once from
// the preferences store by LoadAll and from then on changed in place and written back key by
// key through its Save methods. Every Save method writes its keys at once and flushes the
// store only when its last argument `withSave` is set.
//
// Every field comes from the one table below, which also drives LoadAll, SaveAll, the Save
// methods and the field visitor, so none of them can miss a field or use a different key.
// Arrays are sized at LoadAll from the catalogue and the run state (never from the stored
// length); before LoadAll they are empty, and only the intro flag may be saved.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Timers/TimerPrefs.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"

class Factory_BM;

// The field table, in declaration order (the order the cloud copy carries).
// X(kind, field, key, constructor value, load default, array length, whole saver, entry saver)
// - the load default of an array is its element default; it is evaluated once per load;
// - an array's length rule is a `GameStats::ArraySize`;
// - NA marks a column the kind has no use for.
#define BM_GAMESTATS_FIELDS(X)                                                                                        \
    X(Date, DateOfFirstGameStart, "DateOfFirstGameStart", NA, DateTime::Now(), None, SaveDateOfFirstGameStart, NA)   \
    X(Int, Language, "Language", 1, 1, None, SaveLanguage, NA)                                                       \
    X(Int, MusicVolume, "MusicVolume", 50, 50, None, SaveMusicVolume, NA)                                            \
    X(Int, SoundsVolume, "SoundsVolume", 50, 50, None, SaveSoundsVolume, NA)                                         \
    X(Flag, Rated, "Rated", false, false, None, SaveRated, NA)                                                       \
    X(Flag, IntroShown, "IntroShown", false, false, None, SaveIntroShown, NA)                                        \
    X(Flag, FirstGameStart, "FirstGameStart", true, true, None, SaveFirstGameStart, NA)                              \
    X(Flag, TutorialEnabled, "TutorialEnabled", true, true, None, SaveTutorialEnabled, NA)                           \
    X(Flag, AirshipOperatorInfoEnabled, "AirshipOperatorInfoEnabled", true, true, None,                              \
      SaveAirshipOperatorInfoEnabled, NA)                                                                            \
    X(Ints, TutorialSequencesFinished, "TutorialSequencesFinished", NA, 0, TutorialSequences,                        \
      SaveTutorialSequencesFinished, SaveTutorialSequenceFinishedEntry)                                              \
    X(Ints, FinishedLocations, "FinishedLocations", NA, 0, Chains, SaveFinishedLocations, SaveFinishedLocationEntry) \
    X(Ints, FinishedSublocations1, "FinishedSublocations", NA, 0, Chains, SaveFinishedSublocations1,                 \
      SaveFinishedSublocationEntry1)                                                                                 \
    X(Ints, Currencies, "Currencies", NA, 0, Currencies, SaveCurrencies, SaveCurrencyEntry)                          \
    X(Ints, PlayersLevels, "PlayersLevels", NA, 0, Heroes, SavePlayersLevels, SavePlayersLevelEntry)                 \
    X(Ints, SubpointsLEVEL, "SubpointsLEVEL", NA, 0, Heroes, SaveSubpointsLEVEL, SaveSubpointsLEVELEntry)            \
    X(Int, ExperiencePoints, "ExperiencePoints", 0, 0, None, SaveExperiencePoints, NA)                               \
    X(Ints, SelectedPlayers, "SelectedPlayers", NA, 0, PartySlots, SaveSelectedPlayers, SaveSelectedPlayerEntry)     \
    X(Texts, PlayersNames, "PlayersNames", NA, "", Heroes, SavePlayersNames, SavePlayersNameEntry)                   \
    X(Ints, PlayersActualHP, "PlayersActualHP", NA, -1, HeroesAtLeast4, SavePlayersActualHP,                         \
      SavePlayersActualHPEntry)                                                                                      \
    X(Dates, PlayersLastReplenishTime, "PlayersLastReplenishTime", NA, DateTime::Now().AddSeconds(-1),               \
      HeroesAtLeast4, SavePlayersLastReplenishTime, SavePlayersLastReplenishTimeEntry)                               \
    X(Int, ReputationPoints, "ReputationPoints", 0, 0, None, SaveReputationPoints, NA)                               \
    X(Int, ReputationNeededForChest, "ReputationNeededForChest", 0, 25, None, SaveReputationNeededForChest, NA)      \
    X(Ints, PlayersSTRENGTH, "PlayersSTRENGTH", NA, 1, Heroes, SavePlayersSTRENGTH, SavePlayersSTRENGTHEntry)        \
    X(Ints, SubpointsSTRENGTH, "SubpointsSTRENGTH", NA, 0, Heroes, SaveSubpointsSTRENGTH, SaveSubpointsSTRENGTHEntry) \
    X(Ints, PlayersDEXTERITY, "PlayersDEXTERITY", NA, 1, Heroes, SavePlayersDEXTERITY, SavePlayersDEXTERITYEntry)    \
    X(Ints, SubpointsDEXTERITY, "SubpointsDEXTERITY", NA, 0, Heroes, SaveSubpointsDEXTERITY,                         \
      SaveSubpointsDEXTERITYEntry)                                                                                   \
    X(Ints, PlayersCONSTITUTION, "PlayersCONSTITUTION", NA, 1, Heroes, SavePlayersCONSTITUTION,                      \
      SavePlayersCONSTITUTIONEntry)                                                                                  \
    X(Ints, SubpointsCONSTITUTION, "SubpointsCONSTITUTION", NA, 0, Heroes, SaveSubpointsCONSTITUTION,                \
      SaveSubpointsCONSTITUTIONEntry)                                                                                \
    X(Ints, WeaponsLevels, "WeaponsLevels", NA, 0, Weapons, SaveWeaponsLevels, SaveWeaponLevelEntry)                 \
    X(Ints, ArmorsLevels, "ArmorsLevels", NA, 0, Armors, SaveArmorsLevels, SaveArmorLevelEntry)                      \
    X(Ints, ShieldsLevels, "ShieldsLevels", NA, 0, Shields, SaveShieldsLevels, SaveShieldLevelEntry)                 \
    X(Ints, HelmetsLevels, "HelmetsLevels", NA, 0, Helmets, SaveHelmetsLevels, SaveHelmetLevelEntry)                 \
    X(Ints, ArrowsLevels, "ArrowsLevels", NA, 0, Arrows, SaveArrowsLevels, SaveArrowsLevelsEntry)                    \
    X(Ints, EquippedWeapon, "EquippedWeapon", NA, 0, Heroes, SaveEquippedWeapon, SaveEquippedWeaponEntry)            \
    X(Ints, EquippedArmor, "EquippedArmor", NA, 0, Heroes, SaveEquippedArmor, SaveEquippedArmorEntry)                \
    X(Ints, EquippedShield, "EquippedShield", NA, 0, Heroes, SaveEquippedShield, SaveEquippedShieldEntry)            \
    X(Ints, EquippedHelmet, "EquippedHelmet", NA, 0, Heroes, SaveEquippedHelmet, SaveEquippedHelmetEntry)            \
    X(Ints, EquippedArrow, "EquippedArrow", NA, 0, Heroes, SaveEquippedArrow, SaveEquippedArrowEntry)                \
    X(Ints, WeaponsUnlockedForShop, "WeaponsUnlockedForShop", NA, 0, Weapons, SaveWeaponsUnlockedForShop,            \
      SaveWeaponUnlockedForShopEntry)                                                                                \
    X(Ints, ArmorsUnlockedForShop, "ArmorsUnlockedForShop", NA, 0, Armors, SaveArmorsUnlockedForShop,                \
      SaveArmorUnlockedForShopEntry)                                                                                 \
    X(Ints, ShieldsUnlockedForShop, "ShieldsUnlockedForShop", NA, 0, Shields, SaveShieldsUnlockedForShop,            \
      SaveShieldUnlockedForShopEntry)                                                                                \
    X(Ints, HelmetsUnlockedForShop, "HelmetsUnlockedForShop", NA, 0, Helmets, SaveHelmetsUnlockedForShop,            \
      SaveHelmetUnlockedForShopEntry)                                                                                \
    X(Ints, ArrowsUnlockedForShop, "ArrowsUnlockedForShop", NA, 0, Arrows, SaveArrowsUnlockedForShop,                \
      SaveArrowUnlockedForShopEntry)                                                                                 \
    X(Ints, ResourceValuables, "ResourceValuables", NA, 0, ResourceValuables, SaveResourceValuables,                 \
      SaveResourceValuableEntry)                                                                                     \
    X(Ints, ProductValuables, "ProductValuables", NA, 0, ProductValuables, SaveProductValuables,                     \
      SaveProductValuableEntry)                                                                                      \
    X(Ints, PotionValuables, "PotionValuables", NA, 0, PotionValuables, SavePotionValuables,                         \
      SavePotionValuableEntry)                                                                                       \
    X(Ints, NPIItems, "NPIItems", NA, 0, NPIItems, SaveNPIItems, SaveNPIItemEntry)                                   \
    X(Ints, NPIItemsLevel, "NPIItemsLevel", NA, 0, NPIItems, SaveNPIItemsLevel, SaveNPIItemLevelEntry)               \
    X(Ints, BlueprintsQuantity, "BlueprintsQuantity", NA, 0, Blueprints, SaveBlueprintsQuantity,                     \
      SaveBlueprintsQuantityEntry)                                                                                   \
    X(Ints, BlueprintsStatus, "BlueprintsStatus", NA, 0, Blueprints, SaveBlueprintsStatus, SaveBlueprintsStatusEntry) \
    X(Ints, BlueprintsUnlockedForShop, "BlueprintsUnlockedForShop", NA, 0, Blueprints, SaveBlueprintsUnlockedForShop, \
      SaveBlueprintsUnlockedForShopEntry)                                                                            \
    X(Int, BlueprintsPurchasedPotion, "BlueprintsPurchasedPotion", 0, 0, None, SaveBlueprintsPurchasedPotion, NA)    \
    X(Int, BlueprintsPurchasedAbility, "BlueprintsPurchasedAbility", 0, 0, None, SaveBlueprintsPurchasedAbility, NA) \
    X(Ints, PotionLevels, "PotionLevels", NA, 0, PotionValuables, SavePotionLevels, SavePotionLevelEntry)            \
    X(Int, ShopLevel, "ShopLevel", 0, 0, None, SaveShopLevel, NA)                                                    \
    X(Int, MapLevel, "MapLevel", 0, 0, None, SaveMapLevel, NA)                                                       \
    X(Int, InventoryLevel, "InventoryLevel", 0, 0, None, SaveInventoryLevel, NA)                                     \
    X(Int, BoostCardsSummoningLevel, "BoostCardsSummoningLevel", 0, 0, None, SaveBoostCardsSummoningLevel, NA)       \
    X(Int, BoostCardsCollected, "BoostCardsCollected", 0, 0, None, SaveBoostCardsCollected, NA)                      \
    X(Int, BoostCardsActualLevel, "BoostCardsActualLevel", 0, 0, None, SaveBoostCardsActualLevel, NA)                \
    X(Flag, BoostCardsFirstSummon, "BoostCardsFirstSummon", false, true, None, SaveBoostCardsFirstSummon, NA)        \
    X(Flag, PlayerSelectEnabled, "PlayerSelect", false, false, None, SavePlayerSelect, NA)                           \
    X(Int, SideQuestsLevel, "SideQuestsLevel", 0, 0, None, SaveSideQuestsLevel, NA)                                  \
    X(Int, ReplenishLevel, "ReplenishLevel", 0, 0, None, SaveReplenishLevel, NA)                                     \
    X(Int, ReplenishPotionsCount, "ReplenishPotionsCount", 0, Globals::MaxReplenishPotionsCount, None,               \
      SaveReplenishPotionsCount, NA)                                                                                 \
    X(Ints, ArtefactLevels, "ArtefactLevels", NA, 0, Artefacts, SaveArtefactLevels, SaveArtefactLevelEntry)          \
    X(Ints, EquippedArtefacts, "EquippedArtefact", NA, 0, Heroes, SaveEquippedArtefacts, SaveEquippedArtefactEntry)  \
    X(Ints, AbilityLevels, "AbilityLevels", NA, 0, Abilities, SaveAbilityLevels, SaveAbilityLevelEntry)              \
    X(Ints, AbilityCharges, "AbilityCharges", NA, 0, Abilities, SaveAbilityCharges, SaveAbilityChargesEntry)         \
    X(Ints, FactoriesLevels, "FactoriesLevels", NA, 0, Factories, SaveFactoriesLevels, SaveFactoryLevelEntry)        \
    X(Ints, FactoryStates, "FactoryStates", NA, 0, Factories, SaveFactoryStates, SaveFactoryStatesEntry)             \
    X(Perks, FactoryPerks, "FactoryPerks", NA, 0, Factories, SaveFactoryPerks, NA)                                   \
    X(FinishTimes, FactoryActualFinishTimes, "FactoryFinishTimes", NA, DateTime::Now(), Factories,                   \
      SaveActualFinishTimes, NA)                                                                                     \
    X(ProductionLists, FactoryItemsInProduction, "ItemsInProduction", NA, NA, Factories, SaveItemsInProduction, NA)  \
    X(ProductionLists, FactoryItemsFinished, "ItemsFinished", NA, NA, Factories, SaveItemsFinished, NA)              \
    X(Int, FactoryBoostersActive, "FactoryBoostersActive", 0, Globals::FactoryBoostersCount, None,                   \
      SaveFactoryBoostersActive, NA)                                                                                 \
    X(Date, FactoryBoostersNextRenewal, "FactoryBoostersNextRenewal", NA, DateTime::Now(), None,                     \
      SaveFactoryBoostersNextRenewal, NA)                                                                            \
    X(Ints, AirshipsLevels, "AirshipsLevels", NA, 0, Airships, SaveAirshipsLevels, SaveAirshipLevelsEntry)           \
    X(Ints, AirshipsLevelSelected, "AirshipsLevelSelected", NA, 0, Airships, SaveAirshipsLevelSelected,              \
      SaveAirshipsLevelSelectedEntry)                                                                                \
    X(Ints, AirshipsRecyclingEnabled, "AirshipsRecyclingEnabled", NA, 1, Airships, SaveAirshipsRecyclingEnabled,     \
      SaveAirshipsRecyclingEnabledEntry)                                                                             \
    X(Int, AirshipOperatedByHero, "AirshipOperatedByHero", 0, 0, None, SaveAirshipOperatedByHero, NA)                \
    X(Int, NewBlueprintFound, "NewBlueprintFound", 0, 0, None, SaveNewBlueprintFound, NA)                            \
    X(Int, NewBlueprintUnlockedForShop, "NewBlueprintUnlockedForShop", 0, 0, None, SaveNewBlueprintUnlockedForShop,  \
      NA)                                                                                                            \
    X(Int, NewArtefactFound, "NewArtefactFound", 0, 0, None, SaveNewArtefactFound, NA)                               \
    X(Int, NewWeaponUnlockedForShop, "NewWeaponUnlockedForShop", 0, 0, None, SaveNewWeaponUnlockedForShop, NA)       \
    X(Int, NewHelmetUnlockedForShop, "NewHelmetUnlockedForShop", 0, 0, None, SaveNewHelmetUnlockedForShop, NA)       \
    X(Int, NewShieldUnlockedForShop, "NewShieldUnlockedForShop", 0, 0, None, SaveNewShieldUnlockedForShop, NA)       \
    X(Int, NewArmorUnlockedForShop, "NewArmorUnlockedForShop", 0, 0, None, SaveNewArmorUnlockedForShop, NA)          \
    X(Int, NewArrowUnlockedForShop, "NewArrowUnlockedForShop", 0, 0, None, SaveNewArrowUnlockedForShop, NA)          \
    X(QuestSlots, QuestParameters, "QuestParameters", NA, NA, QuestSlots, SaveQuestParameters, NA)                   \
    X(Date, QuestRefreshTime, "QuestRefreshTime", NA, DateTime::Now(), None, SaveQuestRefreshTime, NA)               \
    X(ShopSlots, ItemsOfferedInShop, "ItemsOfferedInShop", NA, NA, ShopSlots, SaveItemsOfferedInShop, NA)            \
    X(TimerRecords, TimersPrefs, "TimersPrefs", NA, NA, Timers, SaveTimersPrefs, SaveTimersPrefsEntry)               \
    X(Flag, AdRewardShown_01, "AdRewardShown_01", false, false, None, SaveAdRewardShown_01, NA)

// The C++ type of each kind of field.
#define BM_GAMESTATS_TYPE_Int int
#define BM_GAMESTATS_TYPE_Flag bool
#define BM_GAMESTATS_TYPE_Date DateTime
#define BM_GAMESTATS_TYPE_Ints std::vector<int>
#define BM_GAMESTATS_TYPE_Texts std::vector<std::string>
#define BM_GAMESTATS_TYPE_Dates std::vector<DateTime>
#define BM_GAMESTATS_TYPE_Perks std::vector<std::vector<int>>
#define BM_GAMESTATS_TYPE_FinishTimes std::vector<DateTime>
#define BM_GAMESTATS_TYPE_ProductionLists std::vector<std::unique_ptr<FactoryItemsList_BM>>
#define BM_GAMESTATS_TYPE_QuestSlots std::vector<::QuestParameters>
#define BM_GAMESTATS_TYPE_ShopSlots std::vector<::ItemsOfferedInShop>
#define BM_GAMESTATS_TYPE_TimerRecords std::vector<std::unique_ptr<TimerPrefs>>

class GameStats {
public:
    // What kind of value a field holds, and so how it is stored.
    enum class FieldKind {
        Int,              // an integer key
        Flag,             // an integer key, 1 or 0; true only for 1
        Date,             // a date text key
        Ints,             // an integer array ("<key>_LENGTH", "<key>_001", ...)
        Texts,            // a text array ("<key>_LENGTH", "<key>_1", ...)
        Dates,            // a date array, numbered like an integer array
        Perks,            // per factory, an integer array under "<key>_<factory Index>"
        FinishTimes,      // per factory, a date under "<key>_<factory Index>"
        ProductionLists,  // per factory, a production list that stores itself
        QuestSlots,       // quest slots that store themselves
        ShopSlots,        // shop-offer slots that store themselves
        TimerRecords,     // per timer Index, a timer record that stores itself (or none)
    };

    // How long an array is made at LoadAll.
    enum class ArraySize {
        None,               // not an array
        PartySlots,         // 4, the party's size
        Heroes,             // one per hero definition, in their order
        HeroesAtLeast4,     // indexed by hero Index: the heroes, but never fewer than 4
        Chains,             // one per location chain
        Factories,          // one per factory (element Index - 1)
        Airships,           // one per airship type, in their order
        TutorialSequences,  // highest tutorial sequence Index
        Abilities,          // highest ability Index
        Timers,             // highest timer Index
        QuestSlots,         // Globals::MaxNumberOfQuests
        ShopSlots,          // Globals::MaxItemsInShopResources + Globals::MaxItemsInShopOther
        Currencies,         // catalogues below: their highest Index
        ResourceValuables,
        ProductValuables,
        PotionValuables,
        NPIItems,
        Blueprints,
        Artefacts,
        Weapons,
        Armors,
        Shields,
        Helmets,
        Arrows,
    };

    enum class Field {
#define BM_GAMESTATS_ENUM(kind, name, ...) name,
        BM_GAMESTATS_FIELDS(BM_GAMESTATS_ENUM)
#undef BM_GAMESTATS_ENUM
    };

    struct FieldInfo {
        Field field;
        std::string_view name;
        std::string_view key;  // the store key (for per-factory fields, the prefix of "<key>_<Index>")
        FieldKind kind;
        ArraySize size;
    };

#define BM_GAMESTATS_INFO(kind, name, key, ...) \
    FieldInfo{Field::name, #name, key, FieldKind::kind, ArraySize::BM_GAMESTATS_SIZE_OF(__VA_ARGS__)},
#define BM_GAMESTATS_SIZE_OF(ctor, loadDefault, size, ...) size
    static constexpr std::array Fields{BM_GAMESTATS_FIELDS(BM_GAMESTATS_INFO)};
#undef BM_GAMESTATS_SIZE_OF
#undef BM_GAMESTATS_INFO
    static constexpr std::size_t FieldCount = Fields.size();

    // The languages of the localisation tables; a stored Language outside 1..MaxLanguage
    // loads as 1.
    static constexpr int MaxLanguage = 10;

    // The fields, in table order. Constructor values from the table; arrays stay empty until
    // LoadAll.
#define BM_GAMESTATS_INIT_Int(value) = value
#define BM_GAMESTATS_INIT_Flag(value) = value
#define BM_GAMESTATS_INIT_OTHER(value) \
    {}
#define BM_GAMESTATS_INIT_Date BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_Ints BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_Texts BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_Dates BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_Perks BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_FinishTimes BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_ProductionLists BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_QuestSlots BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_ShopSlots BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_INIT_TimerRecords BM_GAMESTATS_INIT_OTHER
#define BM_GAMESTATS_MEMBER(kind, name, key, ctor, ...) BM_GAMESTATS_TYPE_##kind name BM_GAMESTATS_INIT_##kind(ctor);
    BM_GAMESTATS_FIELDS(BM_GAMESTATS_MEMBER)
#undef BM_GAMESTATS_MEMBER

    GameStats() = default;
    GameStats(const GameStats&) = delete;
    GameStats& operator=(const GameStats&) = delete;

    // Reads "IntroShown" straight from the store (1 means shown); usable before LoadAll.
    static bool GetIntroShown();

    // Fills every field from the store (absent keys take their load defaults), then sets the
    // current location to the next one of the main story.
    void LoadAll();
    // Whether LoadAll has filled the record; before it only SaveIntroShown writes anything.
    bool Loaded() const { return loaded_; }
    // What the game does right after LoadAll at start: stored indices that point nowhere (a
    // location past the story, an item or hero that does not exist, a negative level) fall
    // back into range, and due dates further ahead than one period (a clock that was ahead)
    // come back to now + one period, each with a log line; then the current location is set
    // again. An index is judged only against a collection that is there and not empty.
    // Changed dates are written back (not flushed); changed indices are written by the next
    // save of their field.
    void ReviewStoredValues();
    // The rule for every due date read from the store: one further ahead than `periodSeconds`
    // from now can only come from a clock that was ahead and becomes now + one period, with a
    // log line naming `what`. True when it was changed (the caller writes it back).
    static bool DueWithinOnePeriod(DateTime& due, double periodSeconds, std::string_view what);

    // Writes every field, then flushes the store once. Used after a cloud restore.
    void SaveAll();

    // The save family. Whole savers: (withSave). Entry savers: (index, withSave) with the
    // 1-based index of the element (catalogue Index, hero Index, chain or slot number); an
    // index outside the array is refused with a log line. Per-factory savers: (factory,
    // withSave), the factory's element. SaveTimersPrefsEntry: the record of timer `index`.
#define BM_GAMESTATS_SAVERS_SCALAR(whole, entry) void whole(bool withSave);
#define BM_GAMESTATS_SAVERS_ARRAY(whole, entry) \
    void whole(bool withSave);                  \
    void entry(int index, bool withSave);
#define BM_GAMESTATS_SAVERS_FACTORY(whole, entry) void whole(const Factory_BM* factory, bool withSave);
#define BM_GAMESTATS_SAVERS_Int BM_GAMESTATS_SAVERS_SCALAR
#define BM_GAMESTATS_SAVERS_Flag BM_GAMESTATS_SAVERS_SCALAR
#define BM_GAMESTATS_SAVERS_Date BM_GAMESTATS_SAVERS_SCALAR
#define BM_GAMESTATS_SAVERS_Ints BM_GAMESTATS_SAVERS_ARRAY
#define BM_GAMESTATS_SAVERS_Texts BM_GAMESTATS_SAVERS_ARRAY
#define BM_GAMESTATS_SAVERS_Dates BM_GAMESTATS_SAVERS_ARRAY
#define BM_GAMESTATS_SAVERS_Perks BM_GAMESTATS_SAVERS_FACTORY
#define BM_GAMESTATS_SAVERS_FinishTimes BM_GAMESTATS_SAVERS_FACTORY
#define BM_GAMESTATS_SAVERS_ProductionLists BM_GAMESTATS_SAVERS_FACTORY
#define BM_GAMESTATS_SAVERS_QuestSlots BM_GAMESTATS_SAVERS_SCALAR
#define BM_GAMESTATS_SAVERS_ShopSlots BM_GAMESTATS_SAVERS_SCALAR
#define BM_GAMESTATS_SAVERS_TimerRecords BM_GAMESTATS_SAVERS_ARRAY
#define BM_GAMESTATS_SAVERS(kind, name, key, ctor, loadDefault, size, whole, entry) \
    BM_GAMESTATS_SAVERS_##kind(whole, entry)
    BM_GAMESTATS_FIELDS(BM_GAMESTATS_SAVERS)
#undef BM_GAMESTATS_SAVERS

    // Calls f(info, pointer to member) for every field in table order (the cloud binding and
    // the tests walk the record this way).
    template <class F>
    static void ForEachField(F&& f) {
        std::size_t i = 0;
#define BM_GAMESTATS_VISIT(kind, name, ...) f(Fields[i++], &GameStats::name);
        BM_GAMESTATS_FIELDS(BM_GAMESTATS_VISIT)
#undef BM_GAMESTATS_VISIT
    }

    // The length LoadAll gives an array with this rule, from the current catalogue and run
    // state (a missing collection counts as empty).
    static int ArrayLength(ArraySize size);
    // Perk levels per factory: one per entry of the factories' perk collection.
    static int PerksCount();

private:
    void LoadField(Field field);
    void LoadFactorySlot(Field field, const Factory_BM& factory, std::size_t slot);
    void SaveWhole(Field field);
    void SaveFactoryPart(Field field, const Factory_BM* factory);
    // Whether a save may write now: false (with a log line) before LoadAll, except for the
    // intro flag.
    bool CanSave(Field field, std::string_view method) const;
    // Whether a 1-based entry index lies in an array of `length` (logs a refusal otherwise).
    bool CanSaveEntry(Field field, std::string_view method, int index, std::size_t length) const;
    // The element of `factory` in the per-factory arrays, or false (logged) when it has none.
    bool FactorySlot(std::string_view method, const Factory_BM* factory, std::size_t length,
                     std::size_t& slot) const;

    bool loaded_ = false;
};
