#pragma once
// A unit's strike: switches its striker's shape on for one swing, so that a target under it
// is hit through the contact, and calls back when the swing is over.
// Seam: the smallest melee swing; shots of ranged and magic units and the projectile relay
// come with the full action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class Striker_BM;
class Target_BM;

class CharacterAttack_BM : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override;
    // The swing lasts `length` in-game seconds; switching the script off cancels it silently.
    void Go(Striker_BM* striker, Target_BM* target, float length, std::function<void()> callback);
    // The ordinary projectile shot; a melee swing has none.
    void FireProjectile() {}
    int Swings() const { return swings_; }

private:
    int swings_ = 0;
};
