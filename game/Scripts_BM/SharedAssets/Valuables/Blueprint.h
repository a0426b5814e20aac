#pragma once
// A recipe decoded in a factory. Decoding applies its targets: the next level of an
// airship, a potion level, an ability upgrade, charges for an artefact's ability.
// Reusable recipes are never used up; the others end decoded.
//
// Its status (BlueprintsStatus element Index - 1): 0 locked (never received), 1 unlocked
// (held and decodable; reusable recipes always have 1), 98 being decoded, 99 decoded.

#include <optional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"

class Airship_BM;
class AbilityController_BM;
class PotionValuable_BM;
class Artefact;
class Factory_BM;
class Character_BM;

class Blueprint : public IndexedItem {
public:
    static constexpr int StatusLocked = 0;
    static constexpr int StatusUnlocked = 1;
    static constexpr int StatusBeingDecoded = 98;
    static constexpr int StatusDecoded = 99;

    bool Reusable = false;
    int DecodeTimeAddon = 0;  // seconds
    std::vector<::ResourceRequirements> ResourceRequirements;  // the cost of one decoding
    std::optional<::ResourceRequirements> RequiredPlastics;    // plastics of one decoding, when any
    // Targets; any may be none.
    Airship_BM* Airship = nullptr;
    PotionValuable_BM* Potion = nullptr;
    AbilityController_BM* Ability = nullptr;
    ::Artefact* ArtefactToBeCharged = nullptr;

    // BlueprintsQuantity element Index - 1.
    int Holding() const override;
    int Status() const;
    // Changes the record without saving.
    void SetStatus(int status);
    bool Unlocked() const { return Status() == StatusUnlocked; }
    bool BeingDecoded() const { return Status() == StatusBeingDecoded; }
    bool Decoded() const { return Status() == StatusDecoded; }
    // BlueprintsUnlockedForShop element Index - 1 is 1.
    bool UnlockedForShop() const;

    // A reusable recipe that targets a potion or an ability is decoded `quantity` times at
    // once; another reusable one is acquired; a single-use one is unlocked (marked newest
    // found) unless it is unlocked already.
    void Receive(int quantity);
    // Adds to the held count and saves it with a flush; nothing for 0.
    void Acquire(int quantity);
    // Status 1 (reusable) or 99, saved; then applies every target that is set.
    void Decode();
    // Status 98, saved with a flush: a factory has started decoding it.
    void StartDecoding();
    // Status 1, saved with a flush; with the sign, also marked as the newest found.
    void Unlock(bool setNewFoundSign);
    // Offered in the shop and marked as the shop's newest; both saved with a flush.
    void UnlockForShop();

    // The level the decoding is priced at: the potion's level for a potion recipe, else 1.
    int Level() const;
    // DecodeTimeAddon plus the base time of the first target set (airship, potion, ability).
    int TotalDecodeTime() const;

    // Whether one decoding can start now in the decoding factory; the text key in `messageKey`.
    bool CanBeDecoded(std::string& messageKey) const;

    Factory_BM* DecodedInFactory() const { return decodedInFactory; }
    void SetDecodedInFactory(Factory_BM* factory) { decodedInFactory = factory; }
    // The owning hero, for potion recipes and artefact charges.
    Character_BM* BelongsToHero() const { return belongsToHero; }
    void SetBelongsToHero(Character_BM* hero) { belongsToHero = hero; }

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    Factory_BM* decodedInFactory = nullptr;
    Character_BM* belongsToHero = nullptr;

private:
    void SaveStatus();
};
