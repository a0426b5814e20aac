#pragma once
// A channel that stands for one game state. Raising it makes that state the actual one
// (the old one becomes the previous state) before any listener runs, then tells the
// listeners which state it is.

#include <functional>
#include <vector>

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "Scripts/Variables/GAME_STATE.h"

using GameStateResponseList = ResponseList<GAME_STATE>;

class GameStateEvent : public ListenerChannel<GameStateResponseList> {
public:
    using StateObserver = std::function<void(GAME_STATE from, GAME_STATE to)>;

    GAME_STATE GameState = GAME_STATE::INITIALIZING;  // the state this channel stands for

    const std::vector<GameStateResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }

    void Raise();

    // Watches every write of the global game state made by a channel (the executable's
    // event log); nullptr stops watching.
    static void SetStateObserver(StateObserver observer);
    // Called by the channels that write the state, right after the write.
    static void NotifyStateObserver(GAME_STATE from, GAME_STATE to);
};

using GameStateEventsEntry = EventsEntry<GameStateEvent>;
