#pragma once
// The game's target: the damage pipeline (armour by damage type, shields with their floor
// of 1, spirit-link sharing, increased damage, the one resurrection), knock-back
// protection, hit sounds, floating hit numbers and the link to the owning unit or airship.

#include "Scripts/Characters/DAMAGE_TYPE.h"
#include "Scripts/Characters/Target.h"
#include "engine/physics/ContactListener.h"

class ReplenishTargetHP_BM;
class HitInfoPool_BM;
class Character_BM;
class AirshipVessel;
class Striker;
class Striker_BM;
namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class Target_BM : public Target, public engine::ContactListener {
public:
    HitInfoPool_BM* HitInfoPool = nullptr;            // the floating numbers, optional
    ReplenishTargetHP_BM* ReplenishTarget = nullptr;  // the regeneration component of the same object
    bool CanBePushedBack = true;
    engine::AudioClip* HitSound = nullptr;
    float HitSoundProbab = 0.5f;  // the sound plays when a draw in [0, 1] is above this
    Character_BM* attachedtoCharacter = nullptr;  // the owner: a unit or the airship
    AirshipVessel* attachedToAirship = nullptr;
    float knockbackBonusPiercing = 0.0f;  // percent; exactly 100 protects
    float knockbackBonusPhysical = 0.0f;

    Character_BM* AttachedtoCharacter() const { return attachedtoCharacter; }
    AirshipVessel* AttachedToAirship() const { return attachedToAirship; }
    float KnockbackBonusPiercing() const { return knockbackBonusPiercing; }
    float KnockbackBonusPhysical() const { return knockbackBonusPhysical; }
    // The owning unit's walking speed; 0 without one.
    float MovingSpeed() const;

    using Target::Initialize;
    // Binds the target to its owner (one of the two) and leaves it INACTIVE.
    void Initialize(Character_BM* character, AirshipVessel* airship);
    // Sizes the hit box from the owning unit's body set: a capsule takes the set's size and
    // offset (the radius is its width), a circle the size's x. The radius is 0.5 without one.
    void RefreshDefinition();
    // As the base, then health regeneration stops.
    void NewGameInit(float fullHP, float actualHP, bool _resurrectable) override;

    // A trigger contact began between this target's shape and `other`'s: when `other`
    // carries a striker, its damage goes through armour, shield, spirit link and increased
    // damage and is applied. Dead or invulnerable targets ignore contacts.
    void OnTriggerEnter2D(engine::GameObject& other);
    // The physics' notice: contacts on this target's own 2D shape (any shape of the object
    // when none is set) go to OnTriggerEnter2D.
    void OnTriggerEnter(engine::Shape& mine, engine::Shape& other) override;
    // The damage the pipeline makes of `rawDamage` from a striker of `damageType`, before it
    // is applied; takes the default armour type when the target has none.
    float FinalDamage(float rawDamage, DAMAGE_TYPE damageType);
    // Applies final damage; `striker` may be none. A target already at 0 health takes no
    // further hits, so it is destroyed once.
    void HitTarget(float damage, Striker* striker);
    // The hit sound on the play-sound channel, by chance; the striker is not consulted.
    void PlaySound(Striker_BM* striker);
    void StopReplenish();
    // False when this target cannot be pushed at all, or its bonus against the striker's
    // damage type is exactly 100; magic and unknown damage always push.
    bool CanBeKnockedBack(const Striker_BM& striker) const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    // How many units share a spirit-linked hit: the owner's active comrades; 0 when none.
    int SpiritLinkShares() const;
};
