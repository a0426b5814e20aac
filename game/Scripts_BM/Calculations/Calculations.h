#pragma once
// The balance asset: the game's 112 tuning values as authored (their defaults are the
// constructor's; the game's own values come from assets/balance/calculations.json), and
// nine replaceable balance formulas. The values are copied into `GlobalParameters` at
// start, and the formulas read `GlobalParameters`, never these fields, so that the server
// tuning file reaches them too. The base formulas are the neutral answers;
// `Calculations_default` is the one the game uses.

#include <span>

#include "Scripts_BM/Calculations/GlobalParametersTable.h"
#include "engine/core/Asset.h"

class IndexedItem;
class InGameStatistics_BM;
class CharactersRuntimeSet_BM;
class QuestParameters;
class Target_BM;

class Calculations : public engine::Asset {
public:
#define BM_TUNING_FIELD(type, name, assetDefault, startValue, divides) type name = assetDefault;
    BM_TUNING_VALUES(BM_TUNING_FIELD)
#undef BM_TUNING_FIELD

    // Subpoints a hero must gather to raise the stat (or level) from `statValue` by one.
    virtual int SubpointsRequiredConstitution(float statValue) const;
    virtual int SubpointsRequiredStrength(float statValue) const;
    virtual int SubpointsRequiredDexterity(float statValue) const;
    virtual int SubpointsRequiredLevel(float statValue) const;

    // What the shop pays for one unit of the item, and what it asks for one.
    virtual int ItemSalePrice(const IndexedItem& item) const;
    virtual int ItemPurchasePrice(const IndexedItem& item) const;

    // Experience after a level: the party's share in `collectiveExperience` and each hero's
    // in `heroExperience` (element hero `Index` - 1). `allPlayers` may be null.
    virtual void GetExperience(const InGameStatistics_BM& inGameStatistics, const CharactersRuntimeSet_BM* allPlayers,
                               int& collectiveExperience, std::span<int> heroExperience) const;

    // Reputation a finished quest gives; `quest` is null when none was played.
    virtual int GetReputationPoints(const InGameStatistics_BM* inGameStatistics, const QuestParameters* quest) const;

    // Health regained per tick of the target's regeneration; a `fullHP` of 0 or below means
    // the target's own full health.
    virtual float GetReplenishStep(const Target_BM& target, float fullHP) const;

    // Copies the 112 values of `from` (the formulas are the class's own).
    static void CopyValues(const Calculations& from, Calculations& to);
};
