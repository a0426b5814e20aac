#pragma once
// A factory. Its `Index` (1-based) picks its element of every per-factory array of the
// progress record. It owns the table of what it makes (built from its product collections),
// checks whether an item can be made and why not, takes the plastics and resources, queues
// one production entry per unit on the wall-clock queue (or credits at once when the item
// takes no time), credits finished goods when they are claimed and drives its badges.
//
// Every purchase pays first: the whole price is taken through the item-reward channel and
// checked against the holdings; when any part of it is refused, what was taken is given back
// and nothing is queued.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts_BM/Factories/FACTORY_STATE.h"
#include "Scripts_BM/Factories/FactoryProductionItem_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Component.h"

class ResourceRequirements;
class IndexedItem;
class IndexedItemCollection;
class FactoryStats_BM;
class FactoriesCheckState_BM;
class FactoryItemsList_BM;
class FactoryPerk_BM;
class FactoryEvent_BM;
class FactoryDetailButton;
class FanWorking_BM;
class GaugeWorking_BM;
class Notification;
class ObjectShake;
class OverheatBar_BM;
class ScrollSprite_BM;
class WheelRotate_BM;
namespace engine { class AudioSource; class GameObject; class Image; class ParticleEffect; class Sprite; }

class Factory_BM : public engine::Component {
public:
    using OnProcessPlastic = std::function<void(ProcessedIndexedItem& stack)>;

    int Index = 1;
    FactoryStats_BM* FactoryStats = nullptr;
    FactoriesCheckState_BM* FactoriesCheckState = nullptr;
    engine::GameObject* Root = nullptr;  // the factory's visuals; active only while shown
    std::vector<IndexedItemCollection*> ProducedItemsCollections;  // what it makes, in order
    std::vector<FactoryPerk_BM*> FactoryPerks;
    FactoryEvent_BM* ProductsClaimedEvent = nullptr;
    FactoryEvent_BM* ProductionStartedEvent = nullptr;
    std::string LocalisedKey;  // the factory's name

    // The status text the status button shows ("" while hidden).
    std::string StatusText;
    // The status button, shown and hidden with the factory; optional.
    ::FactoryDetailButton* FactoryDetailButton = nullptr;
    // The looping hum, played while the factory is on screen and operating; optional.
    engine::AudioSource* FactoryWorkingAudioSource = nullptr;
    // The badges on the factory's buttons; either may be absent.
    ::Notification* FactoryButtonNotification1 = nullptr;
    ::Notification* FactoryButtonNotification2 = nullptr;

    // The machines of the factory's picture. The permanent ones run while the factory is
    // shown; the others while it is shown and operating. All optional; several factories may
    // share one picture, and then they share its machines.
    std::vector<engine::ParticleEffect*> ParticleEffectsPermanent;
    std::vector<FanWorking_BM*> FansPermanent;
    std::vector<ObjectShake*> ShakeScripts;
    std::vector<ScrollSprite_BM*> ScrollSprites;
    std::vector<engine::ParticleEffect*> ParticleEffects;
    std::vector<GaugeWorking_BM*> Gauges;
    std::vector<WheelRotate_BM*> Wheels;
    std::vector<FanWorking_BM*> Fans;
    std::vector<OverheatBar_BM*> OverheatBars;
    // The status lamp: its picture while operating and otherwise (a missing one is kept).
    engine::Image* LightSprite = nullptr;
    const engine::Sprite* LightOnSprite = nullptr;
    const engine::Sprite* LightOffSprite = nullptr;

    ProcessedIndexedItem OnProcessedPlasticItem{nullptr, 0};  // the stack reported by the plastics walk
    ProcessedIndexedItem RealFinishedItem{nullptr, 0};        // the item a claim credits

    // The products table: one active entry per item of the collections, quantity 1.
    std::vector<FactoryProductionItem_BM> ProducedItems;

    FACTORY_STATE FactoryState() const { return factoryState; }
    void SetFactoryState(FACTORY_STATE state) { factoryState = state; }
    bool ProcessesBlueprints() const { return processesBlueprints; }
    bool IsShown() const { return isShown; }
    // The factory's level in the progress record is above 0.
    bool Unlocked() const;

    // The factory's queue and its storage in the progress record; null before it is loaded
    // or without a slot.
    FactoryItemsList_BM* InProduction() const;
    FactoryItemsList_BM* Finished() const;
    // The stored time at which the head of the queue finishes.
    DateTime ActualFinishTime() const;
    // Stores the finish time and saves it with a flush.
    void UpdateProductionTime(const DateTime& time);

    // Once at start: stats and perks, the check, the products table (each item learns this
    // factory), the stored lists (checked against the table), a finish time that a clock
    // moved back left too far ahead, then hidden.
    void Initialize();
    void Show();
    void Hide();
    // Its state as the status text and as the machines: running while operating, else still.
    void UpdateStatus(bool perks);
    void MainMenuInit();
    // The machines and the hum start (those already running go on undisturbed) and the lamp
    // lights; the hum plays only while sounds are on. StopEffects stills them all again.
    void StartEffects();
    void StopEffects();
    // The permanent particles and fans, on or off.
    void SetPermanentPSState(bool state);
    // Takes one plastic stack from the player (through the item-reward channel); false, with
    // nothing taken, when it is refused.
    bool OnPlasticConsumed(const ProcessedIndexedItem& stack);

    // Starts `multiplier` x quantity units of the item when it is in the table, can be made
    // and its whole price is paid; true when anything was queued or credited.
    bool StartProduction(ProcessedIndexedItem* processedItem, int multiplier, bool consume);
    // The table entry whose item is `item`, or null.
    const FactoryProductionItem_BM* GetProducedItem(const IndexedItem* item) const;
    // Walks the held plastics of the accepted kinds (efficiency order, then collection
    // order) and reports stacks until `maxRequiredQuantity` is covered (0: every stack whole);
    // true when it was covered.
    bool ProcessPlasticsByEfficiency(const OnProcessPlastic& callback, bool onlyNonZero, int maxRequiredQuantity,
                                     const std::string& prefix = {}, const std::string& suffix = {});
    // Credits `item`, or `factoryItem`'s item and quantity, then every active entry of
    // `itemsList`; the factory's own storage is emptied when it is the list claimed.
    void ClaimProducts(ProcessedIndexedItem* item, const FactoryProductionItem_BM* factoryItem,
                       FactoryItemsList_BM* itemsList);
    void ClaimSingleItem(ProcessedIndexedItem& item);
    // What the claim button of the factory screen does: the storage, claimed.
    void ClaimStorage();

    // The held plastics of every kind the factory accepts now.
    virtual int AvailablePlasticsCount() const;
    // The kind of the first accepted plastic efficiency, none when it accepts none.
    std::optional<RESOURCE_TYPE_BM> FirstAcceptedPlasticKind() const;

    // The checks, in order: a factory ("Factory_error"), unlocked ("Factory_locked"),
    // production capacity, some requirement defined ("No_resources_defined"), then
    // IsEnoughResources. "Produce" on success.
    static bool CanItemBeProcessed(const Factory_BM* factory, int level, int valuableQuantity,
                                   const std::vector<ResourceRequirements>& requiredResources,
                                   const ResourceRequirements* requiredPlastics, std::string& messageKey);
    // Whether `count` units at `level` can be paid in `factory`: every requirement's holding
    // covers Required(level) x count ("No_resources"), then the plastics the factory accepts
    // cover the plastic requirement ("No_plastic_resources"). No factory pays for nothing.
    static bool IsEnoughResources(const Factory_BM* factory, int level, int count,
                                  const std::vector<ResourceRequirements>& requirements,
                                  const ResourceRequirements* requiredPlastics, std::string& messageKey);
    static bool IsEnoughResources(const Factory_BM* factory, int level, int count,
                                  std::vector<ResourceRequirements>& requirements,
                                  ResourceRequirements& requiredPlastics, std::string& messageKey) {
        return IsEnoughResources(factory, level, count, std::as_const(requirements), &requiredPlastics, messageKey);
    }

    // Listeners of the factory channels.
    void ProductionStarted() { UpdateStatus(false); }
    void ProductionFinished() { UpdateStatus(false); }
    void ProductsClaimed() { UpdateStatus(false); }
    void PerkUpgraded();

    // Badges: 3 when goods wait in storage, else 2 when a blueprint was found and this
    // factory decodes blueprints, else 0.
    int GetNotificationgrade() const;
    bool FinishedNotification() const;
    bool NewItemFoundNotification(IndexedItem*& foundItem) const;
    // Both button badges in the colour of the grade, or hidden (not at once) at grade 0.
    void RefreshNotifications();
    void HideNotifications();

    // Takes `debits` (item, quantity) from the player through the item-reward channel and
    // checks each against the holding; when one is refused, what was taken is given back
    // and the result is false.
    static bool PayAll(const std::vector<ProcessedIndexedItem>& debits);

private:
    FACTORY_STATE factoryState = FACTORY_STATE::IDLE;
    bool processesBlueprints = false;
    bool isShown = false;
};
