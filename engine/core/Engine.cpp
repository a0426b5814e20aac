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
    object.scene_->activatedObjects_.push_back(&object);
}

void Engine::NoteActivation(Component& component) {
    ++activationVersion_;
    if (component.owner_) component.owner_->scene_->activatedComponents_.push_back(&component);
}

bool Engine::Wanted(Phase phase, const Component& c) {
    switch (phase) {
        case kStart: return !c.started_;
        case kUpdate: return !c.noUpdate_;
        case kLateUpdate: return !c.noLateUpdate_;
        case kPhases: break;
    }
    return false;
}

// Puts a component of this engine's lists that is active and enabled into each list it is
// due in and not yet on (through fresh_, merged in by CatchUp).
void Engine::Offer(Component& c) {
    if (c.listedBy_ != this || !c.IsActiveAndEnabled()) return;
    for (int p = 0; p < kPhases; ++p) {
        const auto phase = static_cast<Phase>(p);
        const auto bit = static_cast<std::uint8_t>(1u << p);
        if ((c.inLists_ & bit) || !Wanted(phase, c)) continue;
        c.inLists_ |= bit;
        fresh_[p].push_back({c.orderScene_, c.orderPlace_, &c});
    }
}

// The components added to the loaded scenes since the last frame began join the lists.
void Engine::JoinNewcomers() {
    for (const auto& scene : scenes_.loadedScenes()) {
        for (Component* c : scene->joining_) {
            c->listedBy_ = this;
            Offer(*c);
        }
        scene->joining_.clear();
    }
    seenActivations_ = ~std::uint64_t{0};  // merged by the next CatchUp
}

// Brings in what was switched on since the last look, and merges everything offered.
void Engine::CatchUp() {
    if (seenActivations_ == activationVersion_) return;
    seenActivations_ = activationVersion_;
    for (const auto& scene : scenes_.loadedScenes()) {
        // Index loops: nothing here runs a hook, but the lists are the scene's own.
        for (GameObject* object : scene->activatedObjects_)
            for (const auto& c : object->components()) Offer(*c);
        for (Component* c : scene->activatedComponents_) Offer(*c);
        scene->activatedObjects_.clear();
        scene->activatedComponents_.clear();
    }
    for (int p = 0; p < kPhases; ++p) {
        std::vector<Listed>& fresh = fresh_[p];
        if (fresh.empty()) continue;
        std::sort(fresh.begin(), fresh.end());
        std::vector<Listed>& list = lists_[p];
        if (list.empty() || list.back() < fresh.front()) {
            list.insert(list.end(), fresh.begin(), fresh.end());
        } else {
            merged_.clear();
            merged_.reserve(list.size() + fresh.size());
            std::merge(list.begin(), list.end(), fresh.begin(), fresh.end(), std::back_inserter(merged_));
            list.swap(merged_);
        }
        fresh.clear();
    }
}

// A component going away leaves a hole in each list that has it, closed before the next phase.
void Engine::Forget(Component& c) {
    const Listed key{c.orderScene_, c.orderPlace_, &c};
    for (int p = 0; p < kPhases; ++p) {
        if (!(c.inLists_ & (1u << p))) continue;
        auto& list = lists_[p];
        auto it = std::lower_bound(list.begin(), list.end(), key);
        if (it != list.end() && it->component == &c) {
            it->component = nullptr;
            ++holes_;
        }
    }
    for (auto& fresh : fresh_) std::erase_if(fresh, [&](const Listed& l) { return l.component == &c; });
    c.inLists_ = 0;
    c.listedBy_ = nullptr;
}

// Offers each listed component, in calling order, to `call` (which checks whether it is due).
// When a hook switched something on, it joins the lists and the walk goes on after the one
// just called, so a component switched on further down is reached this frame. Those found off
// or with nothing more to do in the phase leave its list afterwards.
template <class Call> void Engine::RunPhase(Phase phase, Call&& call) {
    CatchUp();
    if (holes_) {
        for (auto& list : lists_) std::erase_if(list, [](const Listed& l) { return !l.component; });
        holes_ = 0;
    }
    std::vector<Listed>& list = lists_[phase];
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    auto leaves = [phase](const Component& c) { return !c.IsActiveAndEnabled() || !Wanted(phase, c); };
    bool drop = false;
    std::size_t k = 0;
    while (k < list.size()) {
        const Listed at = list[k];
        if (at.component) {
            call(*at.component);
            // (Read again: a component that went away mid-call has left a hole.)
            if (const Component* c = list[k].component; !c || leaves(*c)) drop = true;
        }
        if (seenActivations_ != activationVersion_) {
            CatchUp();
            k = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), at) - list.begin());
        } else {
            ++k;
        }
    }
    if (drop)
        std::erase_if(list, [&](const Listed& l) {
            if (!l.component) return true;
            if (!leaves(*l.component)) return false;
            l.component->inLists_ &= static_cast<std::uint8_t>(~bit);
            return true;
        });
}

void Engine::Step() {
    ++frame_;
    realTime_ += delta_;

    // Components made during the last frame join on this one. Objects are only destroyed at
    // the end of a frame, so the listed pointers stay valid throughout.
    JoinNewcomers();
    RunPhase(kStart, [](Component& c) {
        if (!c.started_ && c.IsActiveAndEnabled()) {
            c.started_ = true;
            c.Start();
        }
    });
    RunPhase(kUpdate, [](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled()) c.Update();
    });
    ResumeRoutines();
    physics_->Step(delta_);
    RunPhase(kLateUpdate, [](Component& c) {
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
