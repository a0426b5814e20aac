#pragma once
// Wires the scene's listeners to the channels at start. One array of entries per kind;
// each entry names a channel and the listeners the scene registers on it.

#include <tuple>
#include <vector>

#include "Scripts/SharedAssets/Events/AbilityEvent.h"
#include "Scripts/SharedAssets/Events/ArtefactEvent.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/FactoryTimeBoosterEvent.h"
#include "Scripts/SharedAssets/Events/FloatCallbackEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/Int2xEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/Events/PotionEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "engine/core/Component.h"

class EventManager : public engine::Component {
public:
    EventManager() = default;
    // Registered listeners live in the entries; a copy would leave them behind.
    EventManager(const EventManager&) = delete;

    std::vector<GameEventsEntry> GameEventsEntries;
    std::vector<GameStateEventsEntry> GameStateEventsEntries;
    std::vector<LocationEventsEntry> LocationEventsEntries;
    std::vector<AudioEventEntry> AudioEventEntries;
    std::vector<GlobalMessageEventsEntry> GlobalMessageEventsEntries;
    std::vector<ProcessedIndexedItemEventsEntry> ProcessedIndexedItemEventsEntries;
    std::vector<CharacterEventsEntry> CharacterEventsEntries;
    std::vector<CharacterCharacterEventsEntry> CharacterCharacterEventsEntries;
    std::vector<CharacterFloatEventsEntry> CharacterFloatEventsEntries;
    std::vector<EncounterEventsEntry> EncounterEventsEntries;
    std::vector<FactoryEventsEntry> FactoryEventsEntries;
    std::vector<FactoryTimeBoosterEventsEntry> FactoryTimeBoosterEventsEntries;
    std::vector<EquipmentEventsEntry> EquipmentEventsEntries;
    std::vector<AirshipEventsEntry> AirshipEventsEntries;
    std::vector<CollectibleEventsEntry> CollectibleEventsEntries;
    std::vector<PotionEventsEntry> PotionEventsEntries;
    std::vector<ArtefactEventsEntry> ArtefactEventsEntries;
    std::vector<AbilityEventsEntry> AbilityEventsEntries;
    std::vector<BoolEventsEntry> BoolEventsEntries;
    std::vector<FloatCallbackEventsEntry> FloatCallbackEventsEntries;
    std::vector<Int2xEventsEntry> Int2xEventsEntries;
    std::vector<IntEventsEntry> IntEventsEntries;
    std::vector<Vector3EventsEntry> Vector3EventsEntries;

    // Array by array in the order above, entry by entry: empties the entry's channel, then
    // registers its listeners in order. A channel named by two entries keeps the later
    // entry's listeners; wiring again does not register anyone twice.
    void Initialize();

    // The entry of `entries` that names `channel`, added when there is none yet. Scene
    // builders join a channel's entry this way: since a channel keeps only the later of two
    // entries, a second entry would silently drop the first one's listeners.
    template <class Entries, class Channel> static auto& EntryFor(Entries& entries, Channel* channel) {
        auto named = [](auto& entry) -> auto& {
            if constexpr (requires { entry.GameEvent; })
                return entry.GameEvent;
            else
                return entry.Event;
        };
        for (auto& entry : entries)
            if (named(entry) == channel) return entry;
        auto& entry = entries.emplace_back();
        named(entry) = channel;
        return entry;
    }

private:
    // The wiring order, in one place.
    auto AllEntries() {
        return std::tie(GameEventsEntries, GameStateEventsEntries, LocationEventsEntries, AudioEventEntries,
                        GlobalMessageEventsEntries, ProcessedIndexedItemEventsEntries, CharacterEventsEntries,
                        CharacterCharacterEventsEntries, CharacterFloatEventsEntries, EncounterEventsEntries,
                        FactoryEventsEntries, FactoryTimeBoosterEventsEntries, EquipmentEventsEntries,
                        AirshipEventsEntries, CollectibleEventsEntries, PotionEventsEntries, ArtefactEventsEntries,
                        AbilityEventsEntries, BoolEventsEntries, FloatCallbackEventsEntries, Int2xEventsEntries,
                        IntEventsEntries, Vector3EventsEntries);
    }
};
