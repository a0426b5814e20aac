#include "Scripts_BM/SideQuests/QuestParameters.h"

#include <cmath>
#include <limits>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tools/LoadSaveTools.h"

namespace {
std::string Key3(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 3); }
std::string Key5(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 5); }
}  // namespace

std::string QuestParameters::PrefsKeyActive() const { return Key3("Quest_active_", Index); }
std::string QuestParameters::PrefsKeyQuestType() const { return Key3("Quest_type_", Index); }
std::string QuestParameters::PrefsKeyLocation() const { return Key3("Quest_Location_", Index); }
std::string QuestParameters::PrefsKeyEnemyStatsValue() const { return Key5("Quest_EnemyStatsValue_", Index); }
std::string QuestParameters::PrefsKeySublocations() const { return Key3("Quest_Sublocations_", Index); }
std::string QuestParameters::PrefsKeyWaves() const { return Key3("Quest_Waves_", Index); }
std::string QuestParameters::PrefsKeyMinEnemiesInWave() const { return Key3("Quest_MinEnemiesInWave_", Index); }
std::string QuestParameters::PrefsKeyMaxEnemiesInWave() const { return Key3("Quest_MaxEnemiesInWave_", Index); }
std::string QuestParameters::PrefsKeyReputation() const { return Key3("Quest_Reputation_", Index); }
std::string QuestParameters::PrefsDescLocalisedKeyIndex() const { return Key3("Quest_DescKeyIndex_", Index); }
std::string QuestParameters::PrefsKeyRewardQuantity() const { return Key3("Quest_reward_quantity_", Index); }
std::string QuestParameters::PrefsKeyCurrencyIndex() const { return Key3("Quest_currency_index_", Index); }

void QuestParameters::LoadFromPrefs(int index) {
    Index = index;
    Active = LoadSaveTools::LoadInt(PrefsKeyActive(), 0) == 1;
    LocationIndex = LoadSaveTools::LoadInt(PrefsKeyLocation(), 0);
    QuestType = LoadSaveTools::LoadInt(PrefsKeyQuestType(), 0);
    EnemyStatsValue = static_cast<float>(LoadSaveTools::LoadInt(PrefsKeyEnemyStatsValue(), 0)) / 100.0f;
    Sublocations = LoadSaveTools::LoadInt(PrefsKeySublocations(), 0);
    Waves = LoadSaveTools::LoadInt(PrefsKeyWaves(), 0);
    MinEnemiesInWave = LoadSaveTools::LoadInt(PrefsKeyMinEnemiesInWave(), 0);
    MaxEnemiesInWave = LoadSaveTools::LoadInt(PrefsKeyMaxEnemiesInWave(), 0);
    ReputationGained = LoadSaveTools::LoadInt(PrefsKeyReputation(), 0);
    RewardQuantity = LoadSaveTools::LoadInt(PrefsKeyRewardQuantity(), 0);
    DescLocalisedKeyIndex = LoadSaveTools::LoadInt(PrefsDescLocalisedKeyIndex(), 1);
}

void QuestParameters::SaveToPrefs(bool allParameters, bool withSave) const {
    LoadSaveTools::SaveInt(PrefsKeyActive(), Active ? 1 : 0);
    if (allParameters) {
        LoadSaveTools::SaveInt(PrefsKeyLocation(), LocationIndex);
        LoadSaveTools::SaveInt(PrefsKeyQuestType(), QuestType);
        // The strength keeps two decimals: it is stored in hundredths (a float product, as
        // the quest computes it).
        LoadSaveTools::SaveInt(PrefsKeyEnemyStatsValue(), Helpers::RoundToInt(EnemyStatsValue * 100.0f));
        LoadSaveTools::SaveInt(PrefsKeySublocations(), Sublocations);
        LoadSaveTools::SaveInt(PrefsKeyWaves(), Waves);
        LoadSaveTools::SaveInt(PrefsKeyMinEnemiesInWave(), MinEnemiesInWave);
        LoadSaveTools::SaveInt(PrefsKeyMaxEnemiesInWave(), MaxEnemiesInWave);
        LoadSaveTools::SaveInt(PrefsKeyReputation(), ReputationGained);
        LoadSaveTools::SaveInt(PrefsKeyRewardQuantity(), RewardQuantity);
        LoadSaveTools::SaveInt(PrefsDescLocalisedKeyIndex(), DescLocalisedKeyIndex);
    }
    if (withSave) LoadSaveTools::SavePrefs();
}
