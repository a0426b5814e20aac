#pragma once
// The treasure chest that closes a location: it grows in at a point of the battlefield,
// opens, sprays its contents as loot objects that the collectors pick up like any other
// loot, reveals its special items one at a time (each rises, hangs and flies to the first
// hero), shuts, shrinks away and calls its caller back exactly once. The encounters empty
// it, fill its two lists and open it; the chest decides item by item whether a special item
// is still given.

#include <optional>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Button;
class GameObject;
class SpriteRenderer;
class ParticleEffect;
class AudioClip;
}  // namespace engine
class GameDelayer;
class GameEvent;
class IndexedItem;
class Factory_BM;
class ChestDefinition_BM;
class DropEquipmentFromChest_BM;
class DroppedObjectsPool;
class MoveScale_BM;
namespace engine { class Transform; }

enum class CHEST_STATE_BM { closed = 0, open = 1 };

class ChestOpen_BM : public engine::Component {
public:
    engine::Canvas* BlockerCanvas = nullptr;
    engine::Button* BlockerButton = nullptr;
    GameDelayer* DelayScript = nullptr;  // in-game time: held by a pause
    engine::AudioClip* ChestAppearSound = nullptr;
    engine::AudioClip* OpenChestSound = nullptr;
    engine::AudioClip* CloseChestSound = nullptr;
    engine::GameObject* RootGO = nullptr;
    engine::SpriteRenderer* ChestClosed = nullptr;
    engine::SpriteRenderer* ChestOpenUpper = nullptr;
    engine::SpriteRenderer* ChestOpenBottom = nullptr;
    engine::ParticleEffect* OpenEffectPS = nullptr;  // optional
    engine::ParticleEffect* DropEffectPS = nullptr;  // optional
    ::DroppedObjectsPool* DroppedObjectsPool = nullptr;  // the loot objects of the contents
    engine::Transform* DropsOrigin = nullptr;            // where the contents leave from
    GameEvent* ShowingChestEvent = nullptr;          // the collectors start at once
    MoveScale_BM* MoveScale = nullptr;               // grows the chest in and shrinks it away
    DropEquipmentFromChest_BM* DropEquipmentFromChest = nullptr;  // the reveal of a special item
    engine::Vec3 targetScale{1, 1, 1};
    GeneralCallback Callback;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 targetPos{0, 0, 0};
    ProcessedIndexedItem DroppedItem{nullptr, 0};
    ProcessedIndexedItem processedItem{nullptr, 0};
    int ItemInChestIndex = 0;
    bool respectReplayingLocation = true;
    std::vector<ProcessedIndexedItem> itemsInChest;   // the special items, revealed one by one
    std::vector<ProcessedIndexedItem> chestContents;  // sprayed when the chest opens

    // Once at start-up: closed and hidden, blocker off, scale zero, the two lists made with
    // their free entries (5 contents, 1 special item).
    void Initialize();
    // Frees every entry of both lists (the entries stay for reuse).
    void ResetContents();
    // `where` 1: the contents; anything else: the special items. Copies item and quantity into
    // the first free entry, or appends one, so a caller may reuse one record.
    void AddItemToChest(const ProcessedIndexedItem& item, int where);
    // Adds to the contents what making or upgrading an item at `level` takes: each
    // requirement's quantity at that level, then the plastics split over
    // `numberOfDifferentPlastics` consecutive kinds from the factory's first accepted one.
    void AddResourcesForItem(const Factory_BM* processedInFactory,
                             const std::vector<ResourceRequirements>& resourceRequirements,
                             const ResourceRequirements* requiredPlastics, int numberOfDifferentPlastics, int level);
    // Runs the whole sequence and calls `callback` once, after the chest has shrunk away.
    void Open(const ChestDefinition_BM* chestDefinition, engine::Vec3 pos, bool respectReplaying,
              GeneralCallback callback);
    // Whether a special item is still given; no side effects.
    static bool WillItemBeDroppedFromTheChest(const IndexedItem* item, bool respectReplaying);
    bool IsItemsEmpty() const;
    bool IsContentsEmpty() const;
    void SetState(CHEST_STATE_BM state, bool hideAll);
    void SetBlocker(bool enabled);
    // The blocker catches taps while the chest runs. A tap during a special item's reveal
    // ends the phase the reveal is in; the chest's own waits are not skipped, and nothing is
    // credited by a tap (the revealed item was credited when its reveal began).
    void BlockerTapped();

    // The sequence's continuations.
    void ShowFinished();
    void BeforeOpening();
    void PickItemFromChest(bool firstItem);
    void DropItemFinished();
    void CloseChest();
    void CloseFinished();

    // Adds `total` plastics split over `numberOfDifferentPlastics` consecutive kinds of the
    // basic configuration's plastics list, from the first of kind `firstKind` on; the last
    // kind takes the remainder. Nothing without a kind, or when the list has no such kind.
    void AddPlasticsFrom(std::optional<RESOURCE_TYPE_BM> firstKind, int total, int numberOfDifferentPlastics);

private:
    engine::Routine OpenAndSpray();
    engine::Routine ShrinkAfterClosing();
    void SprayOne(const ProcessedIndexedItem& entry);
    engine::Routine FinishAfterShrinking();
    void CreditRevealed(const ProcessedIndexedItem& entry);
    static void PlaySound(engine::AudioClip* clip);
    static void AddTo(std::vector<ProcessedIndexedItem>& list, const ProcessedIndexedItem& item);
    static bool HoldsNothing(const std::vector<ProcessedIndexedItem>& list);
};
