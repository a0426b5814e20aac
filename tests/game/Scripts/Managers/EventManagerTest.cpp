// The event manager's wiring: every kind's array is wired, an entry's listeners run in
// the reverse of their order, a later entry replaces an earlier one on the same channel,
// and wiring again does not register anyone twice.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Scripts/Managers/EventManager.h"

namespace {

template <class... Args> void RaiseWithDefaults(EventChannel<Args...>& channel) {
    channel.Raise(std::remove_cvref_t<Args>{}...);
}
void RaiseWithDefaults(GameStateEvent& channel) { channel.Raise(); }

// One wired channel of some kind: raising it counts the calls of the listener the entry
// wires and of a stale listener registered before wiring.
struct KindProbe {
    std::string kind;
    std::shared_ptr<void> keepAlive;  // the channel and the stale listener
    std::function<void()> raise;
    int wired = 0;
    int stale = 0;
};

// The channel field of an entry (`GameEvent` in the parameterless kind's entry).
template <class Channel> Channel*& ChannelField(EventsEntry<Channel>& entry) { return entry.Event; }
GameEvent*& ChannelField(GameEventsEntry& entry) { return entry.GameEvent; }

template <class Entry> void AddProbe(std::vector<KindProbe>& probes, std::vector<Entry>& entries, std::string kind) {
    using Listener = typename Entry::Listener;
    using Channel = std::remove_pointer_t<std::remove_reference_t<decltype(ChannelField(std::declval<Entry&>()))>>;
    struct Owned {
        Channel channel;
        Listener stale;
    };
    auto owned = std::make_shared<Owned>();
    KindProbe& probe = probes.emplace_back();
    probe.kind = std::move(kind);
    probe.keepAlive = owned;
    Entry& entry = entries.emplace_back();
    ChannelField(entry) = &owned->channel;
    // Probes live in a vector reserved up front, so these pointers stay valid.
    int* wired = &probe.wired;
    int* stale = &probe.stale;
    entry.AddListener().AddListener([wired](auto&&...) { ++*wired; });
    owned->stale.AddListener([stale](auto&&...) { ++*stale; });
    owned->channel.RegisterListener(&owned->stale);
    probe.raise = [channel = &owned->channel] { RaiseWithDefaults(*channel); };
}

TEST(EventManagerTest, WiresEveryKindAndEmptiesItsChannel) {
    EventManager manager;
    std::vector<KindProbe> probes;
    probes.reserve(23);
    AddProbe(probes, manager.GameEventsEntries, "GameEvent");
    AddProbe(probes, manager.GameStateEventsEntries, "GameStateEvent");
    AddProbe(probes, manager.LocationEventsEntries, "LocationEvent");
    AddProbe(probes, manager.AudioEventEntries, "AudioEvent");
    AddProbe(probes, manager.GlobalMessageEventsEntries, "GlobalMessageEvent");
    AddProbe(probes, manager.ProcessedIndexedItemEventsEntries, "ProcessedIndexedItemEvent");
    AddProbe(probes, manager.CharacterEventsEntries, "CharacterEvent");
    AddProbe(probes, manager.CharacterCharacterEventsEntries, "CharacterCharacterEvent");
    AddProbe(probes, manager.CharacterFloatEventsEntries, "CharacterFloatEvent");
    AddProbe(probes, manager.EncounterEventsEntries, "EncounterEvent_BM");
    AddProbe(probes, manager.FactoryEventsEntries, "FactoryEvent_BM");
    AddProbe(probes, manager.FactoryTimeBoosterEventsEntries, "FactoryTimeBoosterEvent");
    AddProbe(probes, manager.EquipmentEventsEntries, "EquipmentEvent");
    AddProbe(probes, manager.AirshipEventsEntries, "AirshipEvent_BM");
    AddProbe(probes, manager.CollectibleEventsEntries, "CollectibleEvent");
    AddProbe(probes, manager.PotionEventsEntries, "PotionEvent");
    AddProbe(probes, manager.ArtefactEventsEntries, "ArtefactEvent");
    AddProbe(probes, manager.AbilityEventsEntries, "AbilityEvent");
    AddProbe(probes, manager.BoolEventsEntries, "BoolEvent");
    AddProbe(probes, manager.FloatCallbackEventsEntries, "FloatCallbackEvent");
    AddProbe(probes, manager.Int2xEventsEntries, "Int2xEvent");
    AddProbe(probes, manager.IntEventsEntries, "IntEvent");
    AddProbe(probes, manager.Vector3EventsEntries, "Vector3Event");
    ASSERT_EQ(probes.size(), 23u);

    manager.Initialize();
    for (KindProbe& probe : probes) {
        SCOPED_TRACE(probe.kind);
        probe.raise();
        EXPECT_EQ(probe.wired, 1);
        EXPECT_EQ(probe.stale, 0);
    }
}

// Entries on int channels whose listeners write their names to a log.
class WiringTest : public ::testing::Test {
protected:
    EventManager manager;
    IntEvent first;
    IntEvent second;
    std::string log;

    void AddEntry(IntEvent* channel, const std::vector<std::string>& listenerNames) {
        IntEventsEntry& entry = manager.IntEventsEntries.emplace_back();
        entry.Event = channel;
        for (const std::string& name : listenerNames)
            entry.AddListener().AddListener([this, name](int) { log += name + ' '; });
    }

    std::string RaiseAndLog(IntEvent& channel) {
        log.clear();
        channel.Raise(0);
        return log;
    }
};

TEST_F(WiringTest, ListenersOfAnEntryRunInReverseOfTheirOrder) {
    AddEntry(&first, {"a", "b", "c"});
    AddEntry(&second, {"x"});
    manager.Initialize();
    EXPECT_EQ(RaiseAndLog(first), "c b a ");
    EXPECT_EQ(RaiseAndLog(second), "x ");
}

TEST_F(WiringTest, LaterEntryOnTheSameChannelReplacesTheEarlier) {
    AddEntry(&first, {"a"});
    AddEntry(&second, {"x"});
    AddEntry(&first, {"b", "c"});
    manager.Initialize();
    EXPECT_EQ(RaiseAndLog(first), "c b ");
    EXPECT_EQ(RaiseAndLog(second), "x ");
}

TEST_F(WiringTest, WiringAgainRegistersNobodyTwice) {
    AddEntry(&first, {"a", "b"});
    manager.Initialize();
    manager.Initialize();
    EXPECT_EQ(RaiseAndLog(first), "b a ");
    EXPECT_EQ(first.Listeners().size(), 2u);
}

TEST_F(WiringTest, EntryWithoutChannelIsSkipped) {
    AddEntry(nullptr, {"lost"});
    AddEntry(&first, {"a"});
    manager.Initialize();
    EXPECT_EQ(RaiseAndLog(first), "a ");
}

TEST_F(WiringTest, RegisteredListenersSurviveEntriesAddedLater) {
    AddEntry(&first, {"a", "b"});
    manager.Initialize();
    // Growing the arrays moves the entries; the listeners they own must stay put.
    for (int i = 0; i < 64; ++i) AddEntry(&second, {"x"});
    manager.IntEventsEntries.front().AddListener();
    EXPECT_EQ(RaiseAndLog(first), "b a ");
}

}  // namespace
