#include "engine/core/Engine.h"

#include <algorithm>
#include <iterator>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct RoutineEntry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    bool running = false;
    bool cancelled = false;
    bool dead = false;
};

namespace {
Engine* g_current = nullptr;
}

namespace detail {
long long CurrentFrame() { return g_current ? g_current->frameCount() : 0; }
double CurrentRealTime() { return g_current ? g_current->realtimeSinceStartup() : 0; }
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed step failed: ") + e.what());
    } catch (...) {
        Log::Error("A timed step failed");
    }
}

float FrameClock::DeltaTime() const { return Engine::Current().deltaTime(); }

const FrameClock& FrameClock::Instance() {
    static const FrameClock clock;
    return clock;
}

Engine::Engine() : physics_(std::make_unique<PhysicsWorld>()), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    scenes_.UnloadAll();
    for (auto& r : routines_)
        if (!r->dead) r->handle.destroy();
    routines_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::terminate();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps > 0 ? fps : 60;
    delta_ = 1.0f / static_cast<float>(targetFrameRate_);
}

void Engine::NoteActivation(GameObject& object) {
    ++activationVersion_;
    if (g_current) g_current->activatedObjects_.push_back(&object);
}

void Engine::NoteActivation(Component& component) {
    ++activationVersion_;
    if (g_current) g_current->activatedComponents_.push_back(&component);
}

void Engine::RefreshCandidates() {
    candidatesVersion_ = activationVersion_;
    activatedObjects_.clear();
    activatedComponents_.clear();
    candidates_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (all_[i]->IsActiveAndEnabled()) candidates_.push_back(static_cast<std::uint32_t>(i));
}

// Adds what was switched on since the last time. The noted objects and components are all
// alive: the lists are dropped whenever anything is destroyed (all_ is remade then).
void Engine::CatchUpCandidates() {
    if (candidatesVersion_ == activationVersion_) return;
    const std::size_t noted = activatedObjects_.size() + activatedComponents_.size();
    if (activationVersion_ - candidatesVersion_ != noted) {
        RefreshCandidates();
        return;
    }
    fresh_.clear();
    auto offer = [this](const Component& c) {
        const std::uint32_t at = c.frameListIndex_;
        if (at < all_.size() && all_[at] == &c && c.IsActiveAndEnabled()) fresh_.push_back(at);
    };
    for (const GameObject* object : activatedObjects_)
        for (const auto& c : object->components()) offer(*c);
    for (const Component* c : activatedComponents_) offer(*c);
    activatedObjects_.clear();
    activatedComponents_.clear();
    candidatesVersion_ = activationVersion_;
    if (fresh_.empty()) return;
    // An object and one of its components may both have been noted.
    std::sort(fresh_.begin(), fresh_.end());
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
    merged_.clear();
    std::set_union(candidates_.begin(), candidates_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(merged_));
    candidates_.swap(merged_);
}

// Offers each candidate, in calling order, to `call` (which checks whether it is due). When a
// hook switched something on, it joins the candidates and the walk goes on after the one just
// called, so a component switched on further down is reached this frame as it was when every
// component was walked. Candidates that went off are dropped once they are many.
template <class Call> void Engine::RunPhase(Call&& call) {
    CatchUpCandidates();
    std::size_t k = 0;
    std::size_t off = 0;
    while (k < candidates_.size()) {
        const std::uint32_t at = candidates_[k];
        Component& c = *all_[at];
        call(c);
        if (!c.IsActiveAndEnabled()) ++off;
        if (candidatesVersion_ != activationVersion_) {
            CatchUpCandidates();
            k = static_cast<std::size_t>(std::upper_bound(candidates_.begin(), candidates_.end(), at) - candidates_.begin());
        } else {
            ++k;
        }
    }
    if (off * 4 > candidates_.size())
        std::erase_if(candidates_, [this](std::uint32_t at) { return !all_[at]->IsActiveAndEnabled(); });
}

void Engine::Step() {
    ++frame_;
    realTime_ += delta_;

    // Components made during this frame join on the next one. Objects are only destroyed at
    // the end of a frame, so the pointers stay valid throughout.
    if (allVersion_ != componentsVersion_) {
        allVersion_ = componentsVersion_;
        all_.clear();
        for (const auto& scene : scenes_.loadedScenes())
            for (const auto& object : scene->objects())
                for (const auto& c : object->components()) {
                    c->frameListIndex_ = static_cast<std::uint32_t>(all_.size());
                    all_.push_back(c.get());
                }
        RefreshCandidates();
    }
    RunPhase([](Component& c) {
        if (!c.started_ && c.IsActiveAndEnabled()) {
            c.started_ = true;
            c.Start();
        }
    });
    RunPhase([](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled()) c.Update();
    });
    ResumeRoutines();
    physics_->Step(delta_);
    RunPhase([](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled()) c.LateUpdate();
    });

    for (const auto& scene : scenes_.loadedScenes()) scene->RemoveDestroyed();
    scenes_.ProcessPending();
    if (frameObserver_) frameObserver_();
}

void Engine::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::ResumeEntry(RoutineEntry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.cancelled || entry.handle.done()) {
        entry.handle.destroy();
        entry.dead = true;
    }
}

void Engine::StartRoutine(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = routine.Release();
    entry->owner = &owner;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    ResumeEntry(e);
}

void Engine::CancelRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->dead || r->owner != &owner) continue;
        if (r->running) {
            r->cancelled = true;  // destroyed as soon as it suspends
        } else {
            r->handle.destroy();
            r->dead = true;
        }
    }
}

int Engine::CountRoutines(const Component& owner) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
        return !r->dead && !r->cancelled && r->owner == &owner;
    }));
}

bool Engine::WaitOver(RoutineEntry& entry) {
    RoutineWait& w = entry.handle.promise().wait;
    if (frame_ <= w.frame) return false;  // never on the frame the wait began
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::RealSeconds: return realTime_ + 1e-9 >= w.seconds;
        case RoutineWait::Kind::ClockSeconds:
            w.seconds -= w.clock ? w.clock->DeltaTime() : 0.0;
            return w.seconds <= 1e-7;
        case RoutineWait::Kind::Frames: return frame_ >= w.frame + w.frames;
        case RoutineWait::Kind::Until: return !w.until || w.until();
    }
    return true;
}

void Engine::ResumeRoutines() {
    // Index loop: a resumed step may start others, which wait from the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.dead || entry.cancelled) continue;
        if (WaitOver(entry)) ResumeEntry(entry);
    }
    std::erase_if(routines_, [](const auto& r) { return r->dead; });
}

}  // namespace engine
