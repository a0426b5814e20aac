#pragma once
// Timed steps: C++20 coroutines owned by a component. A routine runs within
// `Component::StartRoutine` up to its first wait, then the engine resumes it once per frame
// when its wait is over. Disabling or destroying the owner cancels it: the coroutine frame
// is destroyed where it waits, so a cancelled step never runs another line (never calls back).
//
//   engine::Routine Fade(Foo* self) { co_await engine::WaitRealSeconds(0.1); self->Done(); }
//   StartRoutine(Fade(this));

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Clock;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, RealSeconds, ClockSeconds, Frames, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;             // RealSeconds: the real-time target; ClockSeconds: what is left
    const Clock* clock = nullptr;   // ClockSeconds
    long long frame = 0;            // frame on which the wait began
    int frames = 0;                 // Frames
    std::function<bool()> until;    // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitables. Each records its wait in the promise; the scheduler checks it every frame.
namespace detail {
long long CurrentFrame();
double CurrentRealTime();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        wait.frame = CurrentFrame();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    return {std::move(w)};
}

// Resumes once `seconds` of real time have passed (at least one frame later).
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.seconds = detail::CurrentRealTime() + seconds;
    return {std::move(w)};
}

// Resumes once `clock` has advanced by `seconds`, counting from the next frame; a paused
// clock (coefficient 0) holds the routine.
inline detail::WaitAwaiter WaitSeconds(const Clock& clock, double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ClockSeconds;
    w.seconds = seconds;
    w.clock = &clock;
    return {std::move(w)};
}

// Resumes `frames` frames later (0 behaves as 1).
inline detail::WaitAwaiter WaitFrames(int frames) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    w.frames = frames < 1 ? 1 : frames;
    return {std::move(w)};
}

// Resumes on the first later frame on which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.until = std::move(condition);
    return {std::move(w)};
}

}  // namespace engine
