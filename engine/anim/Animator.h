#pragma once
// The named-clip animation player of a rig. It sits on the rig root, holds clips by name and
// plays one at a time, or cross-fades from one to the next.
//
// Timing: each frame, in Update, the clip time advances by the plain frame time
// (Time::deltaTime(), one fixed step) × speed(), then the pose is applied to the target
// transforms and renderers, then the events passed this frame are sent. Update runs before
// the timed steps and the physics step of the same frame (see Engine.h), so a pose is in
// place before contacts are tested. A clip started with Play or CrossFade first moves at the
// animator's next Update (the same frame when started from an Update that runs before it):
// the time advances from the start time, and an event lying exactly at the start time fires
// then.
//
// Looping: a looping clip wraps; a non-looping clip stops at its end, holds its last pose,
// and IsPlaying turns false for it.
//
// Events: sent by name to every enabled component on the rig root that is also an
// AnimationEventReceiver, in component order; one that no receiver handles is logged as a
// warning. Each event fires once per pass of the clip: the frame that moves the clip time
// from a to b fires the events lying in [a, b) of every pass that range covers, in time
// order (a long or fast frame over several passes of a looping clip fires each pass's
// events); a non-looping clip's frame that reaches its end also fires the events at exactly
// its length. A clip being faded out fires none. At speed 0 the time stands still and
// nothing fires. Negative speeds are not supported: SetSpeed stores them as 0. When a
// receiver starts, cross-fades or stops a clip, the rest of this frame's events are dropped.
//
// Cross-fade: CrossFade(name, d, offset) starts `name` at normalised time `offset` and
// blends from the clip playing now to it over d × the playing clip's length, in seconds of
// clip time (so speed scales it too). The incoming weight rises linearly from 0 to 1 over
// the fade; both clips advance meanwhile. A channel that only one of the two clips animates
// blends against the value it had when the fade began. Visibility takes the incoming
// clip's value from the fade's midpoint on. A cross-fade with nothing playing, or with d ≤
// 0, is a Play. A cross-fade to the clip already playing restarts it, fading from its
// current pose. A cross-fade during a fade drops the outgoing clip; the pose at that moment
// is what the new fade starts from.
//
// Angles blend and interpolate as plain numbers (no wrap at 360). A clip that animates the
// node that mirrors the rig overrides the facing; rigs keep the mirror on a node no clip
// moves. A track whose path does not resolve is skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Transform;

// Implemented by the rig's scripts (alongside Component) to run clip events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Returns whether this receiver knows the function (and ran it).
    virtual bool OnAnimationEvent(std::string_view function, const AnimationEventArg& arg) = 0;
};

struct AnimationClipLength {
    std::string name;
    float length = 0;  // seconds
};

class Animator : public Component {
public:
    Animator() = default;
    // A copy (a cloned rig) keeps the clips and the speed but plays nothing.
    Animator(const Animator& other);

    // Adds a clip under its asset name; a clip of the same name is replaced in place. The
    // clip must outlive the animator (shared assets do).
    void AddClip(const AnimationClip* clip);
    const AnimationClip* FindClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

    // Starts `name` at normalisedTime × its length (a looping clip wraps the value, a
    // non-looping one clamps it to [0, 1]), ending any fade. An unknown name is logged and
    // changes nothing.
    void Play(std::string_view name, float normalizedTime = 0);
    void CrossFade(std::string_view name, float normalizedDuration, float normalizedTimeOffset = 0);
    // Ends playback and any fade; the pose stays as it was.
    void Stop();

    float speed() const { return speed_; }
    void SetSpeed(float speed);

    // Whether `name` is the current clip and has not reached its end (a looping clip never
    // does). During a fade the current clip is the incoming one.
    bool IsPlaying(std::string_view name) const;
    // The current clip, or nullptr after Stop or before any Play.
    const AnimationClip* CurrentClip() const { return current_.clip; }
    // Position in the current clip's pass: [0, 1) for a looping clip, [0, 1] for a
    // non-looping one; 0 with no clip.
    float NormalizedTime() const;
    // Whether a cross-fade is under way.
    bool IsFading() const { return previous_.clip != nullptr; }

    // The clips in the order they were added.
    std::vector<AnimationClipLength> ClipLengths() const;
    // Seconds; 0 for an unknown name.
    float GetClipLength(std::string_view name) const;

    void Update() override;

private:
    struct Playback {
        const AnimationClip* clip = nullptr;
        double time = 0;  // clip seconds since the start of its first pass (not wrapped)
        bool ended = false;  // a non-looping clip that has reached its end
    };
    struct Snapshot {
        std::string path;
        AnimatedProperty property;
        float value;
    };

    void Begin(const AnimationClip& clip, float normalizedTime);
    void TakeSnapshot(const AnimationClip* a, const AnimationClip* b);
    void ApplyPose();
    void FireEvents(const AnimationClip& clip, double from, double to, bool reachedEnd);

    std::vector<const AnimationClip*> clips_;
    float speed_ = 1;
    Playback current_;
    Playback previous_;          // the outgoing clip during a fade
    double fadeDuration_ = 0;    // seconds of clip time
    double fadeElapsed_ = 0;
    std::vector<Snapshot> fadeFrom_;
    unsigned long long generation_ = 0;  // bumped by Play, CrossFade and Stop
};

}  // namespace engine
