/*
 * Runs one factory from order to claim. An order is looked up in the products table, checked by
 * kind, priced for the whole batch and paid. It then becomes queue entries in the shared progress
 * record, or an immediate credit when the item takes no time. Goods waiting in storage are
 * credited by a claim, which may also restart a paused queue. Lists, level and finish time live in
 * Globals::GameStats, while the object itself holds the products table, the state and the shown
 * flag. Initialize has to run before orders, since it fills the table that StartProduction
 * searches.
 */
#include "Scripts_BM/Factories/Factory_BM.h"

#include <map>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Tweens/ObjectShake.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryDetailButton.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

namespace {
// The slot of a factory in the per-factory arrays, or false.
bool Slot(const Factory_BM& factory, std::size_t length, std::size_t& slot) {
    // Index is 1-based and the arrays are 0-based: with four elements, Index 1 to 4 give slots 0
    // to 3, and 0 or 5 is refused. The test for values below 1 comes before the cast, because a
    // negative number cast to size_t would turn into a huge one.
    if (factory.Index < 1) return false;
    slot = static_cast<std::size_t>(factory.Index - 1);
    return slot < length;
}

// The member pointer names which array of the record to read, so the queue and the storage share
// one lookup. The record keeps ownership; callers get a plain pointer, null when there is no
// record, no slot or an empty slot.
FactoryItemsList_BM* List(const Factory_BM& factory,
                          std::vector<std::unique_ptr<FactoryItemsList_BM>> GameStats::*lists) {
    GameStats* stats = Globals::GameStats;
    std::size_t slot = 0;
    if (!stats || !Slot(factory, (stats->*lists).size(), slot)) return nullptr;
    return (stats->*lists)[slot].get();
}

// One channel serves both directions: PayAll raises it with true as the last argument to take
// items, and with false to give them back, as ClaimSingleItem does to credit them.
ProcessedIndexedItemEvent* RewardChannel() {
    return Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
}

const IndexedItemCollection* PlasticsCollection() {
    return Globals::Config_basic ? Globals::Config_basic->PlasticValuablesCollection : nullptr;
}
}  // namespace

// A missing record or slot counts as locked, so before the progress is loaded CanItemBeProcessed
// answers "Factory_locked".
bool Factory_BM::Unlocked() const {
    const GameStats* stats = Globals::GameStats;
    std::size_t slot = 0;
    return stats && Slot(*this, stats->FactoriesLevels.size(), slot) && stats->FactoriesLevels[slot] > 0;
}

FactoryItemsList_BM* Factory_BM::InProduction() const { return List(*this, &GameStats::FactoryItemsInProduction); }
FactoryItemsList_BM* Factory_BM::Finished() const { return List(*this, &GameStats::FactoryItemsFinished); }

// Without a record or a slot the answer is the present moment, so callers get a usable time and
// need no separate test for a missing one.
DateTime Factory_BM::ActualFinishTime() const {
    const GameStats* stats = Globals::GameStats;
    std::size_t slot = 0;
    if (!stats || !Slot(*this, stats->FactoryActualFinishTimes.size(), slot)) return DateTime::Now();
    return stats->FactoryActualFinishTimes[slot];
}

// The new time replaces the stored one and is saved at once, so the record in memory and the saved
// one move together. Without a slot nothing is stored and just a warning is logged.
void Factory_BM::UpdateProductionTime(const DateTime& time) {
    GameStats* stats = Globals::GameStats;
    std::size_t slot = 0;
    if (!stats || !Slot(*this, stats->FactoryActualFinishTimes.size(), slot)) {
        engine::Log::Warning("Factory " + std::to_string(Index) + " has no finish time in the progress record");
        return;
    }
    stats->FactoryActualFinishTimes[slot] = time;
    stats->SaveActualFinishTimes(this, true);
}

void Factory_BM::Initialize() {
    transform().SetPosition({-20.0f, 0.0f, 0.0f});
    if (FactoryStats) FactoryStats->Initialize(this);
    if (FactoriesCheckState) FactoriesCheckState->Initialize(this);
    if (FactoryDetailButton) FactoryDetailButton->Initialize();

    // The table and the blueprint flag are rebuilt from nothing, so a second call does not double
    // the entries.
    ProducedItems.clear();
    processesBlueprints = false;
    for (std::size_t c = 0; c < ProducedItemsCollections.size(); ++c) {
        const IndexedItemCollection* collection = ProducedItemsCollections[c];
        if (!collection) continue;
        // Collections are numbered from 1 by their place in the list, and a null one still uses up
        // its number: with the second of three missing, the others keep 1 and 3. Queue entries
        // carry this number, so reordering the collections would change what stored entries refer
        // to.
        const int collectionIndex = static_cast<int>(c) + 1;
        for (IndexedItem* item : collection->Collection) {
            int seconds = 0;
            if (auto* valuable = dynamic_cast<Valuable_BM*>(item)) {
                valuable->SetProcessedInFactory(this);
                seconds = valuable->TotalUpgradeTime();
            } else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item)) {
                equipment->SetUpgradedInFactory(this);
                seconds = equipment->TotalUpgradeTime();
            } else if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
                blueprint->SetDecodedInFactory(this);
                seconds = blueprint->TotalDecodeTime();
                processesBlueprints = true;
            } else {
                // An item of some other kind gets no table entry, so GetProducedItem answers null
                // for it and StartProduction refuses it.
                continue;
            }
            // The time is recorded here without the factory's time reduction. StartProduction and
            // ClaimProducts multiply by the coefficient at the moment an item starts, so a changed
            // perk takes effect without rebuilding the table.
            ProducedItems.emplace_back(true, item, collectionIndex, item->Index, 1, seconds);
        }
    }

    // The lists are loaded after the table is complete, as they are checked against it, and the
    // finish time is clamped after the queue is in place.
    if (FactoryItemsList_BM* queue = InProduction()) queue->Initialize(10, "ItemsInProduction");
    if (FactoryItemsList_BM* storage = Finished()) storage->Initialize(10, "ItemsFinished");
    if (FactoriesCheckState) FactoriesCheckState->ClampFinishTime();
    Hide();
}

void Factory_BM::Show() {
    // Set before anything else because UpdateStatus, called at the end, returns at once while the
    // factory counts as hidden.
    isShown = true;
    if (Root) Root->SetActive(true);
    SetPermanentPSState(true);
    if (FactoryDetailButton) FactoryDetailButton->Show();
    IndexedItem* found = nullptr;
    // A true answer also means that Globals::GameStats is not null, which is what allows the
    // dereference below. The found item may still be null.
    if (NewItemFoundNotification(found)) {
        GameStats& stats = *Globals::GameStats;
        // The marker is cleared and saved as the message is prepared, so one find is announced
        // once, and the grade 2 badge condition ends with it. The item was fetched beforehand
        // because the marker is its index.
        stats.NewBlueprintFound = 0;
        stats.SaveNewBlueprintFound(true);
        const Config_collections* collections = Globals::Config_collections;
        // The name is added when the blueprint can be resolved in its collection; otherwise the
        // message ends with an exclamation mark in place of a colon and a name.
        const bool listed = found && collections && collections->BlueprintsCollection &&
                            collections->BlueprintsCollection->GetItemByIndex(found->Index) == found;
        const std::string text = LocalizationManager::Localize("New_item_found_notif") +
                                 (listed ? ": " + found->LocalisedName() : std::string("!"));
        if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent)
            Globals::Config_events->GlobalMessageEvent->Raise(text, nullptr);
    }
    UpdateStatus(false);
}

// Quiets the picture and leaves factoryState, the queue and the finish time alone, so the next
// Show picks up from the state reached meanwhile. When two factories share a picture, the old one
// must be hidden before the new one is shown: the other order would stop the machines and switch
// off the Root that Show had just started.
void Factory_BM::Hide() {
    isShown = false;
    StatusText.clear();
    StopEffects();
    if (FactoryDetailButton) FactoryDetailButton->Hide();
    SetPermanentPSState(false);
    if (Root) Root->SetActive(false);
}

namespace {
// Works for any effect type with Running, Go and Stop. Status updates repeat while production
// runs, and the Running test keeps each one from starting a moving machine over again.
template <class Effect> void GoUnlessRunning(const std::vector<Effect*>& effects) {
    for (Effect* effect : effects)
        if (effect && !effect->Running()) effect->Go();
}
template <class Effect> void StopAll(const std::vector<Effect*>& effects) {
    for (Effect* effect : effects)
        if (effect) effect->Stop();
}
}  // namespace

void Factory_BM::StartEffects() {
    // ObjectShake has its enabled flag read as the sign that it is running, here and in
    // StopEffects.
    for (ObjectShake* shake : ShakeScripts)
        if (shake && !shake->enabled()) shake->Go();
    GoUnlessRunning(ScrollSprites);
    for (engine::ParticleEffect* particles : ParticleEffects)
        if (particles && !particles->IsPlaying()) particles->Play();
    GoUnlessRunning(Gauges);
    GoUnlessRunning(Wheels);
    GoUnlessRunning(Fans);
    GoUnlessRunning(OverheatBars);
    if (FactoryWorkingAudioSource) {
        // Sounds switched off in the settings silence a hum already playing.
        const bool sounds = AudioManager::SoundsEnabled();
        if (sounds && !FactoryWorkingAudioSource->isPlaying()) FactoryWorkingAudioSource->Play();
        if (!sounds && FactoryWorkingAudioSource->isPlaying()) FactoryWorkingAudioSource->Stop();
    }
    if (LightSprite && LightOnSprite) LightSprite->sprite = LightOnSprite;
}

void Factory_BM::StopEffects() {
    for (ObjectShake* shake : ShakeScripts)
        if (shake && shake->enabled()) shake->Stop();
    StopAll(ScrollSprites);
    StopAll(Gauges);
    StopAll(Wheels);
    StopAll(Fans);
    StopAll(OverheatBars);
    for (engine::ParticleEffect* particles : ParticleEffects)
        if (particles) particles->Stop();
    if (FactoryWorkingAudioSource && FactoryWorkingAudioSource->isPlaying()) FactoryWorkingAudioSource->Stop();
    if (LightSprite && LightOffSprite) LightSprite->sprite = LightOffSprite;
}

// These effects follow visibility alone and not factoryState, so they keep running while a shown
// factory is idle or paused.
void Factory_BM::SetPermanentPSState(bool state) {
    for (engine::ParticleEffect* particles : ParticleEffectsPermanent) {
        if (!particles) continue;
        if (state && !particles->IsPlaying()) particles->Play();
        if (!state) particles->Stop();
    }
    if (state)
        GoUnlessRunning(FansPermanent);
    else
        StopAll(FansPermanent);
}

// A price of one stack goes through the same path as a full order, so it is likewise refused
// inside a level or when the holding is too small.
bool Factory_BM::OnPlasticConsumed(const ProcessedIndexedItem& stack) { return PayAll({stack}); }

void Factory_BM::UpdateStatus(bool) {
    // Channel listeners may call this on a factory that is off screen. Without this return it
    // would start its hum there, or stop machines that it shares with the factory on screen.
    if (!isShown) return;
    if (factoryState == FACTORY_STATE::OPERATING)
        StartEffects();
    else
        StopEffects();
    switch (factoryState) {
        case FACTORY_STATE::PRODUCTION_PAUSED: StatusText = LocalizationManager::Localize("Factory_paused"); break;
        case FACTORY_STATE::OPERATING: StatusText = LocalizationManager::Localize("Factory_operating"); break;
        case FACTORY_STATE::IDLE: StatusText = LocalizationManager::Localize("Factory_idle"); break;
    }
    if (FactoryDetailButton) FactoryDetailButton->SetStatusText(StatusText);
}

void Factory_BM::MainMenuInit() { UpdateStatus(false); }

void Factory_BM::PerkUpgraded() {
    if (FactoryStats) FactoryStats->RefreshPerks();
}

// Items are matched by address, not by index, since items from different collections can have
// equal indexes. The result points into ProducedItems and is good until the table is rebuilt.
const FactoryProductionItem_BM* Factory_BM::GetProducedItem(const IndexedItem* item) const {
    if (!item) return nullptr;
    for (const FactoryProductionItem_BM& entry : ProducedItems)
        if (entry.GetIndexedItem() == item) return &entry;
    return nullptr;
}

// Keeps a running total of what has been reported and cuts the last stack to fit. With 10 required
// and stacks of 4, 3 and 8, the callback gets 4, 3 and 3, and the result is true. Nothing is taken
// from the player here; the callback decides what becomes of the stacks.
bool Factory_BM::ProcessPlasticsByEfficiency(const OnProcessPlastic& callback, bool onlyNonZero,
                                             int maxRequiredQuantity, const std::string&, const std::string&) {
    const IndexedItemCollection* plastics = PlasticsCollection();
    if (!FactoryStats || !plastics) return false;
    int a = 0;
    for (const FactoryPlasticEfficiency& efficiency : FactoryStats->PlasticEfficiencies) {
        if (!efficiency.Valid) continue;
        for (IndexedItem* item : plastics->Collection) {
            const auto* resource = dynamic_cast<const ResourceValuable_BM*>(item);
            if (!resource || resource->ResourceType != efficiency.ResourceType) continue;
            const int h = item->Holding();
            // Skips kinds the player has none of, so a price built from this walk has no empty
            // stacks.
            if (onlyNonZero && h <= 0) continue;
            const int next = a + h;
            // A limit of 0 or less makes this true for each stack, so all are reported whole and
            // the walk ends with false.
            const bool more = maxRequiredQuantity <= 0 || next < maxRequiredQuantity;
            if (callback) {
                // The callback receives a reference to this one member, which the next stack
                // overwrites, so a callback that keeps stacks must copy them.
                OnProcessedPlasticItem = ProcessedIndexedItem(item, more ? h : maxRequiredQuantity - a);
                callback(OnProcessedPlasticItem);
            }
            a = next;
            if (!more) return true;
        }
    }
    // Reached when the limit was not covered or there was none. The callback has already seen the
    // stacks by then, so a caller collecting a price has to discard it.
    return false;
}

// Uses the same filters as ProcessPlasticsByEfficiency, and the two must stay in step:
// IsEnoughResources approves an order on this total, and the walk then has to find the same
// plastics to pay for it.
int Factory_BM::AvailablePlasticsCount() const {
    const IndexedItemCollection* plastics = PlasticsCollection();
    if (!FactoryStats || !plastics) return 0;
    int total = 0;
    for (const FactoryPlasticEfficiency& efficiency : FactoryStats->PlasticEfficiencies) {
        if (!efficiency.Valid) continue;
        for (const IndexedItem* item : plastics->Collection) {
            const auto* resource = dynamic_cast<const ResourceValuable_BM*>(item);
            if (resource && resource->ResourceType == efficiency.ResourceType) total += resource->Holding();
        }
    }
    return total;
}

// The order of PlasticEfficiencies decides which kind is first; it is also the order in which
// plastics are spent.
std::optional<RESOURCE_TYPE_BM> Factory_BM::FirstAcceptedPlasticKind() const {
    if (!FactoryStats) return std::nullopt;
    for (const FactoryPlasticEfficiency& efficiency : FactoryStats->PlasticEfficiencies)
        if (efficiency.Valid) return efficiency.ResourceType;
    return std::nullopt;
}

bool Factory_BM::IsEnoughResources(const Factory_BM* factory, int level, int count,
                                   const std::vector<ResourceRequirements>& requirements,
                                   const ResourceRequirements* requiredPlastics, std::string& messageKey) {
    if (!factory) return false;
    messageKey.clear();
    for (const ResourceRequirements& requirement : requirements) {
        const int holding = requirement.IndexedItem ? requirement.IndexedItem->Holding() : 0;
        // Both sides are widened before multiplying so that a large batch cannot overflow int and
        // pass as cheap. With 3 required per unit and a count of 4, a holding of 11 fails and 12
        // passes. A requirement without an item counts as nothing held, so it blocks the order as
        // soon as it asks for more than 0.
        if (static_cast<long long>(holding) < static_cast<long long>(requirement.Required(level)) * count) {
            messageKey = "No_resources";
            return false;
        }
    }
    const int plastics = requiredPlastics ? requiredPlastics->Required(level) : 0;
    // With no plastic needed, success leaves the key empty; CanItemBeProcessed is what replaces it
    // with "Produce".
    if (plastics <= 0) return true;
    if (static_cast<long long>(factory->AvailablePlasticsCount()) < static_cast<long long>(plastics) * count) {
        messageKey = "No_plastic_resources";
        return false;
    }
    return true;
}

// The first check to fail sets the message, so the order decides what the player is told: a locked
// factory reports the lock even if resources are short as well.
bool Factory_BM::CanItemBeProcessed(const Factory_BM* factory, int level, int valuableQuantity,
                                    const std::vector<ResourceRequirements>& requiredResources,
                                    const ResourceRequirements* requiredPlastics, std::string& messageKey) {
    if (!factory) {
        messageKey = "Factory_error";
        return false;
    }
    if (!factory->Unlocked()) {
        messageKey = "Factory_locked";
        return false;
    }
    // A factory without stats has no capacity limit to test and goes on to the next check.
    if (factory->FactoryStats && !factory->FactoryStats->HasProductionCapacity(valuableQuantity, messageKey))
        return false;
    const int plastics = requiredPlastics ? requiredPlastics->Required(level) : 0;
    // An item with no requirements and no plastic price is refused; otherwise an item whose price
    // was left undefined could be made for nothing.
    if (requiredResources.empty() && plastics == 0) {
        messageKey = "No_resources_defined";
        return false;
    }
    if (!IsEnoughResources(factory, level, valuableQuantity, requiredResources, requiredPlastics, messageKey))
        return false;
    messageKey = "Produce";
    return true;
}

bool Factory_BM::PayAll(const std::vector<ProcessedIndexedItem>& debits) {
    ProcessedIndexedItemEvent* reward = RewardChannel();
    // With no channel nothing can be taken, so just an empty price counts as paid.
    if (!reward) return debits.empty();
    // Inside a level the handler holds debits until the level ends instead of taking them;
    // nothing is bought there.
    for (const InGameStatistics_BM* statistics : engine::AssetRegistry::Instance().All<InGameStatistics_BM>())
        if (statistics->IsActive()) {
            engine::Log::Warning("Nothing is bought while a level holds the loot");
            return false;
        }
    // The whole price first: a price naming one item twice is judged on its sum.
    std::map<IndexedItem*, long long> totals;
    // Entries without an item or with a quantity of 0 or less are left out here and in the payment
    // loop below, so a negative debit cannot lower a total. Two debits of 5 and 4 of one item add
    // up to 9 and are refused with 8 held, although each would fit alone.
    for (const ProcessedIndexedItem& debit : debits)
        if (debit.IndexedItem && debit.Quantity > 0) totals[debit.IndexedItem] += debit.Quantity;
    for (const auto& [item, total] : totals)
        if (item->Holding() < total) return false;

    std::vector<ProcessedIndexedItem> taken;
    for (const ProcessedIndexedItem& debit : debits) {
        if (!debit.IndexedItem || debit.Quantity <= 0) continue;
        // The handler returns no result, so the holding is compared before and after: from 20, a
        // debit of 5 must leave exactly 15. Reading it afresh for each debit keeps this right when
        // an item appears twice.
        const int before = debit.IndexedItem->Holding();
        ProcessedIndexedItem payment(debit.IndexedItem, debit.Quantity);
        reward->Raise(&payment, 1, true);
        if (debit.IndexedItem->Holding() != before - debit.Quantity) {
            engine::Log::Warning("A payment of " + std::to_string(debit.Quantity) + " " + debit.IndexedItem->name() +
                                 " was refused; what was taken is given back and nothing is made");
            // Gives back the debits that went through before this one. The refused debit is not in
            // the list, as it is added after its check succeeds.
            for (ProcessedIndexedItem& back : taken) reward->Raise(&back, 1, false);
            return false;
        }
        taken.push_back(payment);
    }
    return true;
}

bool Factory_BM::StartProduction(ProcessedIndexedItem* processedItem, int multiplier, bool) {
    if (!processedItem || !processedItem->IndexedItem) return false;
    IndexedItem* item = processedItem->IndexedItem;
    const FactoryProductionItem_BM* produced = GetProducedItem(item);
    if (!produced) return false;
    // Copied out of the table, so it stays valid through the events raised below even if a
    // listener causes the table to be rebuilt.
    const FactoryProductionItem_BM entry = *produced;
    // The size of the batch in units: a multiplier of 3 with a quantity of 2 makes 6. Checks,
    // price and queue entries all use this number.
    const int n = multiplier * processedItem->Quantity;
    if (n <= 0) return false;

    // The three kinds exclude each other: an item is tried as a valuable, then as equipment, then
    // as a blueprint, and at most one pointer is set.
    auto* valuable = dynamic_cast<Valuable_BM*>(item);
    auto* equipment = valuable ? nullptr : dynamic_cast<EquipmentDefinition_BM*>(item);
    auto* blueprint = valuable || equipment ? nullptr : dynamic_cast<Blueprint*>(item);
    // Everything that is queued is checked, not one unit of it.
    std::string key;
    int level = 0;
    const std::vector<ResourceRequirements>* resources = nullptr;
    const ResourceRequirements* plastics = nullptr;
    if (valuable) {
        level = valuable->Level();
        resources = &valuable->ResourceRequirements;
        plastics = valuable->RequiredPlastics ? &*valuable->RequiredPlastics : nullptr;
        if (!valuable->CanBeProduced(n, key)) return false;
    } else if (equipment) {
        level = equipment->Level();
        resources = &equipment->ResourceRequirements;
        plastics = &equipment->RequiredPlastics;
        // Receives an output of xCanBeUpgraded that is not used here, just as the message in key
        // is not shown. For the maximum, level 3 with 1 level queued and 2 ordered needs a
        // MaxLevel of at least 6.
        bool hide = false;
        // A locked factory upgrades nothing either; levels already queued count against the
        // maximum.
        if (!Unlocked() || !equipment->xCanBeUpgraded(key, hide) ||
            equipment->Level() + equipment->InProduction() + n > equipment->MaxLevel ||
            !IsEnoughResources(equipment->UpgradedInFactory(), level, n, *resources, plastics, key))
            return false;
    } else if (blueprint) {
        level = blueprint->Level();
        resources = &blueprint->ResourceRequirements;
        plastics = blueprint->RequiredPlastics ? &*blueprint->RequiredPlastics : nullptr;
        // A single-use recipe is decoded once, and only while it is held and not yet decoding.
        if (!blueprint->Reusable && (n != 1 || !blueprint->Unlocked())) return false;
        if (!CanItemBeProcessed(blueprint->DecodedInFactory(), level, n, *resources, plastics, key))
            return false;
    } else {
        return false;
    }

    // The price: plastics of the accepted kinds, then every resource, all for n units.
    std::vector<ProcessedIndexedItem> debits;
    // The walk is asked for the whole batch: 2 units at 5 plastics each ask for 10. If it cannot
    // cover that, the order ends with nothing taken, because so far the stacks have just been
    // collected in debits.
    const int plasticsPerUnit = plastics ? plastics->Required(level) : 0;
    if (plasticsPerUnit > 0 &&
        !ProcessPlasticsByEfficiency([&debits](ProcessedIndexedItem& stack) { debits.push_back(stack); }, true,
                                     n * plasticsPerUnit))
        return false;
    for (const ResourceRequirements& requirement : *resources)
        debits.emplace_back(requirement.IndexedItem, requirement.Required(level) * n);
    // Up to this point a refusal leaves the player's holdings as they were.
    if (!PayAll(debits)) return false;
    // Marked after the payment, so a refused price leaves a single-use recipe as it was, and
    // before the instant claim below, so that decoding begins before Decode finishes it.
    if (blueprint && !blueprint->Reusable) blueprint->StartDecoding();

    // Items without a production time skip the queue, the finish time and the production-started
    // event. ClaimProducts credits them and raises the claimed event instead; no list is passed,
    // so goods waiting in storage stay there.
    if (entry.ProductionTimeSeconds == 0) {
        ProcessedIndexedItem instant(item, n);
        ClaimProducts(&instant, nullptr, nullptr);
        return true;
    }

    FactoryItemsList_BM* queue = InProduction();
    if (!queue) return false;
    // Read before the new entries are added, since afterwards the queue would no longer look
    // empty.
    const bool wasEmpty = queue->GetActiveItemsCount() == 0;
    // One entry of quantity 1 per unit lets units finish one after another. Each entry carries the
    // time without reduction.
    for (int i = 0; i < n; ++i)
        queue->AddItem(true, item, entry.CollectionIndex, entry.ProductionItemIndex, 1, entry.ProductionTimeSeconds);
    queue->Save(true);
    // An empty queue starts now whatever the stored time says (a clock moved back may have
    // left it ahead); a running one keeps its head's time.
    const DateTime now = DateTime::Now();
    if (wasEmpty || ActualFinishTime().SecondsSince(now) <= 0.0) {
        // The stored time covers the head of the queue, not the batch: with a coefficient of 0.8,
        // three units of 600 seconds store a finish 480 seconds from now, not 1440.
        const float coef = FactoryStats ? FactoryStats->TimeReductionCoef() : 1.0f;
        const float seconds = coef * static_cast<float>(entry.ProductionTimeSeconds);
        UpdateProductionTime(now.AddSeconds(static_cast<double>(seconds)));
    }

    // The message is put together as opening, item name, closing; the opening depends on the kind
    // of item, while the closing is shared.
    const char* startKey = valuable    ? "Production_started_1"
                           : equipment ? "Production_started_3"
                                       : "Production_started_4";
    if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent) {
        const std::string text = LocalizationManager::Localize(startKey) + " " + item->LocalisedName() + " " +
                                 LocalizationManager::Localize("Production_started_2");
        Globals::Config_events->GlobalMessageEvent->Raise(text, nullptr);
    }
    // Runs before the event is raised, so that listeners such as UpdateStatus read the state after
    // this evaluation.
    if (FactoriesCheckState) FactoriesCheckState->EvaluateProduction();
    if (ProductionStartedEvent) ProductionStartedEvent->Raise(this);
    return true;
}

// Valuables are credited in one raise with their full quantity. Equipment and blueprints have no
// such quantity step: a quantity of 3 means three separate upgrades, each with its own event, or
// three calls of Decode.
void Factory_BM::ClaimSingleItem(ProcessedIndexedItem& item) {
    if (!item.IndexedItem || item.Quantity <= 0) return;
    if (dynamic_cast<Valuable_BM*>(item.IndexedItem)) {
        if (ProcessedIndexedItemEvent* reward = RewardChannel()) {
            ProcessedIndexedItem credit(item.IndexedItem, item.Quantity);
            reward->Raise(&credit, 1, false);
        }
    } else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item.IndexedItem)) {
        for (int i = 0; i < item.Quantity; ++i) {
            equipment->Upgrade(false, false);
            if (Globals::Config_events && Globals::Config_events->EquipmentUpgradedEvent)
                Globals::Config_events->EquipmentUpgradedEvent->Raise(equipment);
        }
    } else if (auto* blueprint = dynamic_cast<Blueprint*>(item.IndexedItem)) {
        for (int i = 0; i < item.Quantity; ++i) blueprint->Decode();
    }
}

void Factory_BM::ClaimProducts(ProcessedIndexedItem* item, const FactoryProductionItem_BM* factoryItem,
                               FactoryItemsList_BM* itemsList) {
    // Cleared first, so that a call with just a list does not credit again what the previous claim
    // left here. When both item and factoryItem are given, item wins.
    RealFinishedItem = ProcessedIndexedItem(nullptr, 0);
    if (item)
        RealFinishedItem = ProcessedIndexedItem(item->IndexedItem, item->Quantity);
    else if (factoryItem)
        RealFinishedItem = ProcessedIndexedItem(factoryItem->GetIndexedItem(), factoryItem->Quantity);
    if (RealFinishedItem.IndexedItem) ClaimSingleItem(RealFinishedItem);

    if (itemsList) {
        for (const FactoryProductionItem_BM& entry : itemsList->FactoryItems) {
            if (!entry.Active()) continue;
            IndexedItem* resolved = entry.GetIndexedItem();
            if (!resolved) {
                engine::Log::Warning("Factory " + std::to_string(Index) + ": a finished entry names item " +
                                     std::to_string(entry.IndexedItemIndex) + " of kind " +
                                     std::to_string(entry.IndexedItemType) + ", which does not exist; it is skipped");
                continue;
            }
            RealFinishedItem = ProcessedIndexedItem(resolved, entry.Quantity);
            ClaimSingleItem(RealFinishedItem);
        }
        // Emptied after the loop has read the entries, then saved, so the same goods are not
        // credited again after a restart. Entries skipped above go as well. Any other list is left
        // for its caller to handle.
        if (FactoryItemsList_BM* storage = Finished(); storage && itemsList == storage) {
            storage->Reset();
            storage->Save(true);
        }
        // With manual claiming a paused queue starts again from the claim: its first active entry
        // gets its full reduced time from now. An entry of 120 seconds with a coefficient of 0.5
        // finishes 60 seconds after the claim, however long the pause was. The new time is stored
        // before the evaluation below, which would otherwise work with the old one.
        if (FactoryStats && !FactoryStats->AutomaticClaim()) {
            FactoryItemsList_BM* queue = InProduction();
            if (factoryState == FACTORY_STATE::PRODUCTION_PAUSED && queue && queue->GetActiveItemsQuantity() > 0) {
                for (const FactoryProductionItem_BM& head : queue->FactoryItems)
                    if (head.Active()) {
                        const float coef = FactoryStats->TimeReductionCoef();
                        UpdateProductionTime(DateTime::Now().AddSeconds(
                            static_cast<double>(coef * static_cast<float>(head.ProductionTimeSeconds))));
                        break;
                    }
            }
            if (FactoriesCheckState) FactoriesCheckState->EvaluateProduction();
        }
    }
    // Raised on each call that gets here, even if nothing was credited, so listeners must not take
    // it as proof that goods arrived.
    if (ProductsClaimedEvent) ProductsClaimedEvent->Raise(this);
}

void Factory_BM::ClaimStorage() {
    FactoryItemsList_BM* storage = Finished();
    if (!storage) return;
    ClaimProducts(nullptr, nullptr, storage);
}

bool Factory_BM::FinishedNotification() const {
    const FactoryItemsList_BM* storage = Finished();
    return storage && storage->GetActiveItemsCount() > 0;
}

// The result and the item are separate answers: true with a null item means a find is recorded but
// its index could not be resolved. A factory whose collections hold no blueprints answers false,
// which leaves the marker for one that decodes them.
bool Factory_BM::NewItemFoundNotification(IndexedItem*& foundItem) const {
    foundItem = nullptr;
    const GameStats* stats = Globals::GameStats;
    if (!processesBlueprints || !stats || stats->NewBlueprintFound <= 0) return false;
    const Config_collections* collections = Globals::Config_collections;
    if (collections && collections->BlueprintsCollection)
        foundItem = collections->BlueprintsCollection->GetItemByIndex(stats->NewBlueprintFound);
    return true;
}

// The grade is worked out once, so both badges agree. They do not follow changes by themselves;
// this has to be called again after a claim or after a find has been announced.
void Factory_BM::RefreshNotifications() {
    const int grade = GetNotificationgrade();
    for (::Notification* badge : {FactoryButtonNotification1, FactoryButtonNotification2}) {
        if (!badge) continue;
        if (grade > 0)
            badge->Show(Helpers_BM::ColorForNotifGrade(grade));
        else
            badge->Hide(false);
    }
}

void Factory_BM::HideNotifications() {
    for (::Notification* badge : {FactoryButtonNotification1, FactoryButtonNotification2})
        if (badge) badge->Hide(false);
}

// The order of the tests is the priority: with goods in storage and a new blueprint both present,
// the badge shows 3. The found item is needed just to make the call and is dropped.
int Factory_BM::GetNotificationgrade() const {
    IndexedItem* found = nullptr;
    if (FinishedNotification()) return 3;
    if (NewItemFoundNotification(found)) return 2;
    return 0;
}
