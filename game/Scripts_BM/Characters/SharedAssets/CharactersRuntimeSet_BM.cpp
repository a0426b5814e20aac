/*
 * Keeps the targets list in step with the units list and lays the members out on screen.
 * ReorganizeSpritesOrder deals the slots that RefreshPositionOffsetsY later turns into heights, so
 * it has to run first and again after the membership changes. The x offsets depend on list order
 * alone.
 */
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"

#include <climits>

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"

// INT_MIN marks "no slot", since dealt slots lie around 0.
int CharactersRuntimeSet_BM::SlotOf(const Character_BM* character) {
    return character ? character->sortingOrderIndex : INT_MIN;
}

void CharactersRuntimeSet_BM::Add(Character_BM* const& character) {
    RuntimeSet::Add(character);
    if (character && character->Target && ActiveTargetsWalking) ActiveTargetsWalking->Add(character->Target);
}

void CharactersRuntimeSet_BM::Remove(Character_BM* const& character) {
    RuntimeSet::Remove(character);
    // The target is looked up at removal time, so the unit must still hold the one it was added
    // with, or the old one stays listed.
    if (character && character->Target && ActiveTargetsWalking) ActiveTargetsWalking->Remove(character->Target);
}

Character_BM* CharactersRuntimeSet_BM::GetCharacterByIndex(int index) const {
    for (Character_BM* character : Collection)
        if (character && character->index == index) return character;
    return nullptr;
}

void CharactersRuntimeSet_BM::ReorganizeSpritesOrder() {
    for (Character_BM* character : Collection)
        if (character) character->sortingOrderIndex = INT_MIN;
    const int n = static_cast<int>(Collection.size());
    if (n == 0) return;
    std::vector<Character_BM*> unassigned = Collection;
    for (int i = 0; i < n; ++i) {
        // The pick indexes `unassigned` directly, and erasing it afterwards keeps any slot from
        // being dealt twice.
        const int pick = engine::Random::Global().Range(0, static_cast<int>(unassigned.size()));
        Character_BM* member = unassigned[static_cast<std::size_t>(pick)];
        unassigned.erase(unassigned.begin() + pick);
        // Four members get -2 to 1, five get -2 to 2. A null member uses up its slot. Slot -2 has
        // the base 1500 + 36 = 1536, slot 1 has 1482.
        const int slot = -(n / 2) + i;
        if (!member) continue;
        member->sortingOrderIndex = slot;
        member->SetSpritesSortingOrder(1500 - 18 * slot);
    }
}

void CharactersRuntimeSet_BM::RefreshPositionOffsetsX(float gap, int sign, bool alternate) {
    for (std::size_t k = 0; k < Collection.size(); ++k) {
        Character_BM* member = Collection[k];
        if (!member) continue;
        const int a = static_cast<int>(k) * sign;
        float x = static_cast<float>(a) * gap;
        if (alternate) {
            const float s = k % 2 == 0 ? 1.0f : -1.0f;
            // a / 2 drops the fraction towards zero, so members pair up on opposite sides. With
            // gap 2 and sign -1 the first four get -1, 1, -3 and 3.
            x = s * (static_cast<float>(a / 2) * gap - 1.0f);
        }
        member->SetPositionOffset({x, member->PositionOffset().y});
    }
}

void CharactersRuntimeSet_BM::RefreshPositionOffsetsY() {
    const int n = static_cast<int>(Collection.size());
    if (n == 0) return;
    const float span = Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->VerticalPositionsSpan : 1.0f;
    for (Character_BM* member : Collection) {
        if (!member) continue;
        const int slot = SlotOf(member);
        // With a span of 1 and four members, slots -2 to 1 give -0.5, -0.25, 0 and 0.25. A member
        // without a slot sits at 0, as INT_MIN would throw it far off.
        const float y = slot == INT_MIN ? 0.0f : span / static_cast<float>(n) * static_cast<float>(slot);
        member->SetPositionOffset({member->PositionOffset().x, y});
    }
}
