#pragma once
// The game's shared helpers: item-type codes and catalogue look-ups, requirement texts,
// notification colours, keeping windows on screen, highest indices and lock messages.
//
// The item-type codes are stored in the factory production records and the shop-offer
// slots, so their numbers never change: 0 none, 1 resource, 2 potion, 3 blueprint,
// 4 product, 5 weapon, 6 armour, 7 shield, 8 helmet, 9 arrow, 10 currency, 11 boost card.

#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
class IndexedItem;
class Factory_BM;
class CharactersRuntimeSet;
class AbilityController_BM;
class ScrollViewController;
class ScrollViewEntry;

class Helpers_BM {
public:
    Helpers_BM() = delete;

    // Grade 3 and 2 have colours of their own; any other grade takes grade 1's.
    static engine::Color ColorForNotifGrade(int _grade);

    // The item of that code and `Index` in the catalogue, or null.
    static IndexedItem* GetItemByIndex(int _itemType, int _itemIndex);
    // The code of the item's kind (subclasses count as their kind); 0 for none or any
    // kind without a code.
    static int GetItemType(const IndexedItem* _item);

    // An available entry of the list, set to the index and to the item with the quantity.
    static ScrollViewEntry* GetScrollViewEntry(ScrollViewController* _scrollView, IndexedItem* _item, int _index,
                                               int _quantity);

    // Older arrangements of a unit set's pictures and places, called by nothing: the party
    // orders its own pictures (CharactersRuntimeSet_BM::ReorganizeSpritesOrder). Both leave
    // the set as it is.
    static void ReorganizeSpritesOrder(CharactersRuntimeSet* /*set*/) {}
    static void ReorganizePositions(CharactersRuntimeSet* /*set*/, float /*_gap*/, float /*_shiftSignX*/,
                                    bool /*_alternate*/) {}

    // The position moved so that the rectangle (its size on the canvas's world scale, from
    // its pivot) stays `_distFromEdges` inside the screen; right is tested before left and
    // top before bottom, so a rectangle wider than the screen keeps to the right edge.
    static engine::Vec3 FitRectTransformToScreen(const engine::Canvas& canvas, const engine::RectTransform& rect,
                                                 engine::Vec3 _pos, float _distFromEdges);
    // The horizontal shift that keeps a window of that width `_distanceFromBorderX` inside
    // the screen: positive to the right, negative to the left, 0 when it fits.
    static float GetWindowShiftToFitX(float _originPosX, const engine::Canvas& canvas, float _RTsizeX,
                                      float _distanceFromBorderX);

    // "<color=C>required</color><size=7> </size>/<size=7> </size>holding", C the error
    // colour while less is held than required, else the OK colour.
    static std::string FormatValuableStat(int _required, int _holding);

    // The plastics the factory can use; 0 without a factory.
    static int PlasticsHolding(const Factory_BM* _processedInFactory);

    // The largest value, starting from 0 (so empty or all-negative gives 0). The item and
    // ability forms compare `Index` and skip empty entries.
    static int GetArrayHighestIndex(std::span<const int> _array);
    static int GetArrayHighestIndex(std::span<IndexedItem* const> _items);
    static int GetArrayHighestIndex(std::span<AbilityController_BM* const> _abilities);

    // The localised name of the main-story location with that `Index`; "" when there is none.
    static std::string LockMessageByLocation(int _locationIndexForLock);
};
