/*
 * Switches the global game state when a channel is raised, reports the change to a single observer
 * shared by all channels, then calls the channel's listeners.
 */
#include "Scripts/SharedAssets/Events/GameStateEvent.h"

#include <utility>

#include "Scripts/Variables/Globals.h"

namespace {
GameStateEvent::StateObserver& Observer() {
    static GameStateEvent::StateObserver observer;
    return observer;
}
}  // namespace

void GameStateEvent::Raise() {
    // Raising the state that is already actual makes the previous state equal to it.
    const GAME_STATE from = Globals::ActualGameState;
    Globals::PreviousGameState = from;
    Globals::ActualGameState = GameState;
    NotifyStateObserver(from, GameState);

    // Listeners get this copy, even if one of them changes the GameState field.
    const GAME_STATE state = GameState;
    RaiseWith([state](const GameStateResponseList& listener) { listener.Invoke(state); });
}

void GameStateEvent::SetStateObserver(StateObserver observer) { Observer() = std::move(observer); }

void GameStateEvent::NotifyStateObserver(GAME_STATE from, GAME_STATE to) {
    // A copy, so that an observer may replace or clear itself while it runs.
    const StateObserver observer = Observer();
    if (observer) observer(from, to);
}
