#pragma once
// The frame loop. One frame is one fixed logic step of 1 / target frame rate: every clock
// advances by that step, so a headless run is deterministic and as fast as the CPU allows;
// the window backend runs as many frames as the OS clock asks for and draws once.
//
// Order within a frame: clocks advance; Start of components that have not started; Update;
// timed steps whose wait is over; one physics step (with its contact notices); LateUpdate;
// objects destroyed this frame go; pending scene loads and unloads are carried out.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class PhysicsWorld;
struct RoutineEntry;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the last one constructed and still alive).
    static Engine& Current();
    static bool HasCurrent();

    SceneManager& scenes() { return scenes_; }
    PhysicsWorld& physics() { return *physics_; }

    void Step();
    void RunFrames(long long frames);

    int targetFrameRate() const { return targetFrameRate_; }
    // Values of 0 or less keep 60: logic never steps at a variable rate.
    void SetTargetFrameRate(int fps);
    float deltaTime() const { return delta_; }
    double realtimeSinceStartup() const { return realTime_; }
    long long frameCount() const { return frame_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called after every frame (the executable's stop conditions and event log use it).
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // Change counters the per-frame lists are checked against (shared by every engine of the
    // process): components added or gone with their objects; parents changed; something
    // that may have become active and enabled (an object active in the hierarchy, a
    // component enabled).
    static void NoteComponentsChanged() { ++componentsVersion_; }
    static void NoteParentsChanged() { ++parentsVersion_; }
    static void NoteActivation(GameObject& object);
    static void NoteActivation(Component& component);
    static std::uint64_t componentsVersion() { return componentsVersion_; }
    static std::uint64_t parentsVersion() { return parentsVersion_; }

private:
    friend class Component;
    friend class GameObject;
    void StartRoutine(Component& owner, Routine routine);
    void CancelRoutines(const Component& owner);
    int CountRoutines(const Component& owner) const;
    void ResumeRoutines();
    bool WaitOver(RoutineEntry& entry);
    void ResumeEntry(RoutineEntry& entry);
    // The phases a component is called in, each with its own list.
    enum Phase : std::uint8_t { kStart, kUpdate, kLateUpdate, kPhases };
    struct Listed {
        std::uint64_t scene, place;  // the component's calling order
        Component* component;        // null once it is gone
        bool operator<(const Listed& o) const { return scene != o.scene ? scene < o.scene : place < o.place; }
    };
    template <class Call> void RunPhase(Phase phase, Call&& call);
    static bool Wanted(Phase phase, const Component& c);
    void Offer(Component& c);
    void JoinNewcomers();
    void CatchUp();
    void Forget(Component& c);

    inline static std::uint64_t componentsVersion_ = 0;
    inline static std::uint64_t parentsVersion_ = 0;
    inline static std::uint64_t activationVersion_ = 0;

    std::unique_ptr<PhysicsWorld> physics_;  // before scenes_: outlives every body and shape
    SceneManager scenes_;
    int targetFrameRate_ = 60;
    float delta_ = 1.0f / 60.0f;
    double realTime_ = 0;
    long long frame_ = 0;
    bool quitRequested_ = false;
    std::function<void()> frameObserver_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Per phase, in calling order, the components of the loaded scenes that were there at the
    // start of the frame and may be due in it: each was active and enabled when it was put in
    // (a switched-off one stays until it is found off: every call checks again), has not
    // started (Start's list) or has its own hook (the others). Components switched on are
    // merged in when the engine next looks, also in the middle of a phase.
    std::vector<Listed> lists_[kPhases];
    std::vector<Listed> fresh_[kPhases], merged_;  // scratch of CatchUp
    std::size_t holes_ = 0;                          // entries of components that are gone
    std::uint64_t seenActivations_ = ~std::uint64_t{0};
    Engine* previous_ = nullptr;
};

// Shorthands for the current engine's clocks.
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static double realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }
    static long long frameCount() { return Engine::Current().frameCount(); }
};

}  // namespace engine
