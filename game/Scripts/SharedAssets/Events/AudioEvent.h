#pragma once
// Raised with a sound clip to play.

#include "Scripts/SharedAssets/Events/EventChannel.h"

namespace engine { class AudioClip; }

using AudioResponseList = ResponseList<engine::AudioClip*>;

class AudioEvent : public EventChannel<engine::AudioClip*> {
public:
    const std::vector<AudioResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using AudioEventEntry = EventsEntry<AudioEvent>;
