#pragma once
// A live list of the game's units (the active heroes, the active enemies), in the order they
// were added. A member's target follows it into and out of `ActiveTargetsWalking`, and the
// set hands out the drawing slots and the formation offsets of its members.
// Its members are the game's own units, so readers get a `Character_BM` without a cast.

#include "Scripts/SharedAssets/RuntimeSet.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

class TargetsRuntimeSet_BM;

class CharactersRuntimeSet_BM : public RuntimeSet<Character_BM*> {
public:
    TargetsRuntimeSet_BM* ActiveTargetsWalking = nullptr;
    TargetsRuntimeSet_BM* ActiveTargetsFlying = nullptr;  // no unit flies: never filled

    // Adds the unit (if absent) and its target to `ActiveTargetsWalking` (if absent).
    void Add(Character_BM* const& character) override;
    // Removes the unit and its target likewise.
    void Remove(Character_BM* const& character) override;

    // The first member whose index is `index`; none when no member has it.
    Character_BM* GetCharacterByIndex(int index) const;

    // Deals the members a random permutation of the slots -(n div 2) .. -(n div 2) + n - 1
    // (a lower slot is drawn in front) and gives each the sorting base 1500 - 18 x slot.
    void ReorganizeSpritesOrder();
    // Offset x of the k-th member (list order), a = k x sign: a x gap; with `alternate`,
    // s x ((a div 2) x gap - 1) with s = +1 for even k and -1 for odd k.
    void RefreshPositionOffsetsX(float gap, int sign, bool alternate);
    // Offset y of each member = VerticalPositionsSpan / n x its slot.
    void RefreshPositionOffsetsY();

    // The drawing slot last dealt to a member; the smallest int when it has none.
    static int SlotOf(const Character_BM* character);
};
