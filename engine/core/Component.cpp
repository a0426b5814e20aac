/*
 * Connects a component to its owning object, which runs the enable and disable hooks, and to the
 * engine, which holds its timed steps and frame lists.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() {
    // The engine's lists and timed steps hold raw pointers to this component, so both must let go
    // before its memory does.
    if (listedBy_) listedBy_->Forget(*this);
    if (Engine::HasCurrent()) Engine::Current().CancelRoutines(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only switching on is noted, because the engine must add the component to its lists; one
    // switched off is dropped when a phase next walks over it.
    if (enabled) Engine::NoteActivation(*this);
    // Before it wakes, a component only records the flag: waking honours it.
    if (!owner_ || !awakened_ || owner_->destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        owner_->NotifyEnabled(*this);
    else
        owner_->NotifyDisabled(*this);
}

void Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("A timed step cannot start on '" + (owner_ ? owner_->name() : std::string("?")) +
                     "': its component is not active and enabled");
        return;
    }
    Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { Engine::Current().CancelRoutines(*this); }

int Component::RunningRoutines() const { return Engine::HasCurrent() ? Engine::Current().CountRoutines(*this) : 0; }

}  // namespace engine
