/*
 * Stateless look-ups and calculations over the global configurations, the item collections and the
 * screen edges. Item codes pass through two matching tables: CollectionOfType leads from a code to
 * the collection GetItemByIndex searches, and GetItemType leads from an item back to its code.
 * When a configuration, collection, factory or item is missing, the answer is a default, null, 0
 * or an empty text, so callers have to allow for these.
 */
#include "Scripts_BM/Tools/Helpers_BM.h"

#include <algorithm>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// The game's basic configuration, or one with the built-in colours before it is set.
const Config_basic& BasicConfig() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The global is tested on each call, so a configuration set later is picked up at once.
    static const Config_basic defaults;
    return Globals_BM::Config_basic ? *Globals_BM::Config_basic : defaults;
}

// The numbers must match those GetItemType returns, so a new kind needs a line in both. Codes 5 to
// 9 lead to the players' collections only. Null means an unknown code, no configuration yet or a
// collection that is not set.
IndexedItemCollection* CollectionOfType(int itemType) {
    const Config_collections* c = Globals::Config_collections;
    if (!c) return nullptr;
    switch (itemType) {
        case 1: return c->ResourceValuablesCollection;
        case 2: return c->PotionValuablesCollection;
        case 3: return c->BlueprintsCollection;
        case 4: return c->ProductValuablesCollection;
        case 5: return c->WeaponsCollectionPlayers;
        case 6: return c->ArmorsCollectionPlayers;
        case 7: return c->ShieldsCollectionPlayers;
        case 8: return c->HelmetsCollectionPlayers;
        case 9: return c->ArrowsCollectionPlayers;
        case 10: return c->CurrenciesCollection;
        case 11: return c->NPIItemsCollection;
        default: return nullptr;
    }
}

// Shared by the item and ability forms, which differ only in the entry type. Entries with Index 3,
// null and 7 give 7.
template <class T> int HighestIndex(std::span<T* const> entries) {
    int highest = 0;
    for (const T* entry : entries)
        if (entry) highest = std::max(highest, entry->Index);
    return highest;
}

}  // namespace

engine::Color Helpers_BM::ColorForNotifGrade(int _grade) {
    const Config_basic& basic = BasicConfig();
    if (_grade == 3) return basic.ColorNotifGrade3;
    if (_grade == 2) return basic.ColorNotifGrade2;
    return basic.ColorNotifGrade1;
}

IndexedItem* Helpers_BM::GetItemByIndex(int _itemType, int _itemIndex) {
    const IndexedItemCollection* collection = CollectionOfType(_itemType);
    return collection ? collection->GetItemByIndex(_itemIndex) : nullptr;
}

// The first matching test wins, and a cast also succeeds for derived classes. A new kind derived
// from a class listed here must therefore be tested before that class, or it would get the base's
// code.
int Helpers_BM::GetItemType(const IndexedItem* _item) {
    if (!_item) return 0;
    if (dynamic_cast<const ResourceValuable_BM*>(_item)) return 1;
    if (dynamic_cast<const PotionValuable_BM*>(_item)) return 2;
    if (dynamic_cast<const Blueprint*>(_item)) return 3;
    if (dynamic_cast<const ProductValuable_BM*>(_item)) return 4;
    if (dynamic_cast<const Weapon_BM*>(_item)) return 5;
    if (dynamic_cast<const Armor_BM*>(_item)) return 6;
    if (dynamic_cast<const Shield_BM*>(_item)) return 7;
    if (dynamic_cast<const Helmet_BM*>(_item)) return 8;
    if (dynamic_cast<const Arrow_BM*>(_item)) return 9;
    if (dynamic_cast<const Currency*>(_item)) return 10;
    if (dynamic_cast<const NPIItem*>(_item)) return 11;
    return 0;
}

ScrollViewEntry* Helpers_BM::GetScrollViewEntry(ScrollViewController* _scrollView, IndexedItem* _item, int _index,
                                                int _quantity) {
    if (!_scrollView) return nullptr;
    ScrollViewEntry* entry = _scrollView->GetAvailableEntry();
    // Null means there is no list or no available entry; a null item is not refused but stored in
    // the entry as it is.
    if (!entry) return nullptr;
    entry->Index = _index;
    entry->ProcessedItem.IndexedItem = _item;
    entry->ProcessedItem.Quantity = _quantity;
    return entry;
}

engine::Vec3 Helpers_BM::FitRectTransformToScreen(const engine::Canvas& canvas, const engine::RectTransform& rect,
                                                  engine::Vec3 _pos, float _distFromEdges) {
    // The rectangle's size is in canvas units while the position and the screen edges are in world
    // units, so the size is scaled first. With scale 0.01 and width 200 the world width is 2: a
    // pivot of 0.5 gives ex = 1, a pivot of 0 gives ex = 2 and a pivot of 1 gives ex = 0.
    const engine::Vec3 scale = canvas.transform().lossyScale();
    const float w = rect.sizeDelta.x;
    const float h = rect.sizeDelta.y;
    // From the pivot to the right and to the top edge; the left and bottom tests use the same.
    const float ex = scale.x * w * 0.5f + (0.5f - rect.pivot.x) * scale.x * w;
    const float ey = scale.y * h * 0.5f + (0.5f - rect.pivot.y) * scale.y * h;
    const float d = _distFromEdges;

    // With the right edge at 9, ex 1 and a distance of 0.5, a position of 8 reaches 9.5 and is
    // moved back to 9 - 1 - 0.5 = 7.5. A position that already fits is left alone.
    const float right = Globals_BM::ScreenEdgeRightX();
    const float left = Globals_BM::ScreenEdgeLeftX();
    if (right < _pos.x + ex + d)
        _pos.x = right - ex - d;
    else if (left > _pos.x - ex - d)
        _pos.x = left + ex + d;

    // Height is handled apart from width, so a corner position can be moved on both axes; z is
    // returned unchanged.
    const float top = Globals_BM::ScreenEdgeTopY();
    const float bottom = Globals_BM::ScreenEdgeBottomY();
    if (top < _pos.y + ey + d)
        _pos.y = top - ey - d;
    else if (bottom > _pos.y - ey - d)
        _pos.y = bottom + ey + d;
    return _pos;
}

float Helpers_BM::GetWindowShiftToFitX(float _originPosX, const engine::Canvas& canvas, float _RTsizeX,
                                       float _distanceFromBorderX) {
    // Half the window's width in world units; _originPosX is taken as the window's centre.
    const float b = canvas.transform().lossyScale().x * _RTsizeX * 0.5f;
    const float left = Globals_BM::ScreenEdgeLeftX() + _distanceFromBorderX;
    const float right = Globals_BM::ScreenEdgeRightX() - _distanceFromBorderX;
    // With edges at -9 and 9, a border of 0.5 and a half width of 2, a centre at -8 reaches -10
    // and needs a shift of 1.5; a centre at 8 needs -1.5. Left is tested first, so a window too
    // wide for the screen is lined up with the left limit, unlike in FitRectTransformToScreen.
    if (_originPosX - b < left) return left - (_originPosX - b);
    if (_originPosX + b > right) return right - (_originPosX + b);
    return 0.0f;
}

std::string Helpers_BM::FormatValuableStat(int _required, int _holding) {
    const Config_basic& basic = BasicConfig();
    // Holding exactly the required amount counts as enough: 5 of 5 takes the OK colour, 4 of 5 the
    // error colour. Only the required number is coloured.
    const std::string& colour = _holding < _required ? basic.ColorError : basic.ColorOK;
    return "<color=" + colour + ">" + Helpers::NumberToString(_required) + "</color><size=7> </size>/<size=7> </size>" +
           Helpers::NumberToString(_holding);
}

int Helpers_BM::PlasticsHolding(const Factory_BM* _processedInFactory) {
    return _processedInFactory ? _processedInFactory->AvailablePlasticsCount() : 0;
}

int Helpers_BM::GetArrayHighestIndex(std::span<const int> _array) {
    int highest = 0;
    for (int value : _array) highest = std::max(highest, value);
    return highest;
}

int Helpers_BM::GetArrayHighestIndex(std::span<IndexedItem* const> _items) { return HighestIndex(_items); }

int Helpers_BM::GetArrayHighestIndex(std::span<AbilityController_BM* const> _abilities) {
    return HighestIndex(_abilities);
}

std::string Helpers_BM::LockMessageByLocation(int _locationIndexForLock) {
    const Config_collections* c = Globals::Config_collections;
    // The list is tested for being empty before its first element is read, as an empty vector has
    // none. Only that first collection is searched, so a location found only in a later one gives
    // an empty text.
    if (!c || c->LocationsCollections.empty() || !c->LocationsCollections[0]) return "";
    const IndexedItem* location = c->LocationsCollections[0]->GetItemByIndex(_locationIndexForLock);
    return location ? location->LocalisedName() : "";
}
