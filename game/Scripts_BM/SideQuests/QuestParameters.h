#pragma once
// One stored side-quest slot: the quest's settings under integer keys of its own, numbered
// by the slot.

#include <string>

class Currency;
class IndexedItem;
class Location_BM;

class QuestParameters {
public:
    int Index = 0;  // slot number, 1-based
    bool Active = false;
    int QuestType = 0;      // 1 gold reward, 2 gems reward, 3 item reward
    int LocationIndex = 0;  // main-story location the quest was made for; 0 for none
    float EnemyStatsValue = 0.0f;
    int Sublocations = 0;
    int Waves = 0;
    int MinEnemiesInWave = 0;
    int MaxEnemiesInWave = 0;
    int ReputationGained = 0;
    int RewardQuantity = 0;
    int DescLocalisedKeyIndex = 0;  // which description text is shown, 1 to 13

    // The slot's keys: the strength carries its number in five digits, the rest in three.
    std::string PrefsKeyActive() const;
    std::string PrefsKeyQuestType() const;
    std::string PrefsKeyLocation() const;
    std::string PrefsKeyEnemyStatsValue() const;
    std::string PrefsKeySublocations() const;
    std::string PrefsKeyWaves() const;
    std::string PrefsKeyMinEnemiesInWave() const;
    std::string PrefsKeyMaxEnemiesInWave() const;
    std::string PrefsKeyReputation() const;
    std::string PrefsDescLocalisedKeyIndex() const;
    std::string PrefsKeyRewardQuantity() const;
    std::string PrefsKeyCurrencyIndex() const;  // reserved: nothing reads or writes it

    // Sets Index and reads every field (absent keys read 0, the description index 1; the
    // strength is stored in hundredths).
    void LoadFromPrefs(int index);
    // Always writes Active; the other fields only with `allParameters` (the strength as
    // hundredths, rounded half to even); flushes with `withSave`.
    void SaveToPrefs(bool allParameters, bool withSave) const;

    // Generates a new quest into this slot from the last finished story location and the
    // current location, then saves it with a flush.
    void Refresh();
    // Ends a won quest: the slot turns inactive, and a refresh time already passed moves to
    // one period from now.
    void Finish();
    // The main-story location the quest was made for, or none.
    Location_BM* GetLocation() const;
    // A gold or gems quest's reward currency: the first item of its quest location's basic
    // first-play chest, when that is a currency; none otherwise.
    Currency* GetCurrency() const;
    // An item quest's reward: the first fixed chest item of its quest location; none otherwise.
    IndexedItem* GetItemInChest() const;
    // (percent/100 + 1) x value, at least 1 when asked; rounded half to even.
    static int ModifyValue(int _origValue, float _percent, bool _checkLowerThanOne);
    static float ModifyValue(float _origValue, float _percent, bool _checkLowerThanOne);
};
