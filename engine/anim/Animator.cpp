/*
 * Plays clips on the transforms at and below its own object. Update advances the current clip and
 * any outgoing one, writes the pose, retires a finished fade and then fires the events that were
 * passed. Play, CrossFade and Stop replace the playback state and raise `generation_`, by which
 * FireEvents notices that a receiver has changed the playback under it. A cross-fade also records
 * the values its channels had at the start, to stand in wherever just one of the two clips has a
 * channel.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// The transform at `path` (child names separated by '/') below `root`; nullptr when a name
// is not found. The first child of a name wins.
Transform* Resolve(Transform& root, std::string_view path) {
    // "Body/ArmL" looks for Body among the root's children, then for ArmL among Body's; an empty
    // path skips the loop and gives the root.
    Transform* at = &root;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : at->children())
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Reads a channel; false when the target has no such channel (visibility without a renderer).
bool Read(Transform& t, AnimatedProperty property, float& value) {
    switch (property) {
        case AnimatedProperty::PositionX: value = t.localPosition().x; return true;
        case AnimatedProperty::PositionY: value = t.localPosition().y; return true;
        case AnimatedProperty::Rotation: value = t.localRotation(); return true;
        case AnimatedProperty::ScaleX: value = t.localScale().x; return true;
        case AnimatedProperty::ScaleY: value = t.localScale().y; return true;
        case AnimatedProperty::Visible: {
            auto* renderer = t.gameObject().GetComponent<SpriteRenderer>();
            if (!renderer) return false;
            // Visibility travels as 1 or 0 so that it fits the same float as the other channels;
            // Write turns it back with the 0.5 threshold.
            value = renderer->visible ? 1.0f : 0.0f;
            return true;
        }
    }
    return false;
}

// Position and scale are read, changed on one axis and set whole, so an axis without a track keeps
// its value. Visibility on a target without a renderer is ignored.
void Write(Transform& t, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::PositionX: {
            Vec3 p = t.localPosition();
            p.x = value;
            t.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::PositionY: {
            Vec3 p = t.localPosition();
            p.y = value;
            t.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::Rotation: t.SetLocalRotation(value); break;
        case AnimatedProperty::ScaleX: {
            Vec3 s = t.localScale();
            s.x = value;
            t.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vec3 s = t.localScale();
            s.y = value;
            t.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::Visible:
            if (auto* renderer = t.gameObject().GetComponent<SpriteRenderer>()) renderer->visible = value > 0.5f;
            break;
    }
}

// Clip seconds within the current pass.
float LocalTime(const AnimationClip& clip, double time) {
    // A loop of 0.6 s at time 1.5 reads 0.3, and at an exact multiple of its length it reads its
    // start. A one-shot clip holds its end.
    const double length = clip.length();
    if (length <= 0) return 0;
    if (clip.loop()) return static_cast<float>(std::fmod(time, length));
    return static_cast<float>(std::min(time, length));
}

// Advances a playback's time; a non-looping clip stops at its end.
double Advance(const AnimationClip& clip, double time, double step) {
    // A looping clip's time is not wrapped here: it keeps growing, so that FireEvents can tell
    // which passes a step touched. A one-shot of 0.6 s at 0.5 with a step of 0.2 stops at 0.6.
    const double length = clip.length();
    if (clip.loop() && length > 0) return time + step;
    return std::min(time + step, std::max(length, 0.0));
}

}  // namespace

// Copies the clip list and the speed but not the playback or a running fade. The clips themselves
// are shared with the original.
Animator::Animator(const Animator& other) : Component(other), clips_(other.clips_), speed_(other.speed_) {}

// Stores the bare pointer, so the clip must outlive its use here. A clip of a known name takes
// over the old one's slot.
void Animator::AddClip(const AnimationClip* clip) {
    if (!clip) return;
    for (auto& existing : clips_)
        if (existing->name() == clip->name()) {
            // Playback moves to the new clip with its time kept, so neither state goes on pointing
            // at the replaced one. This has to come before `existing` is overwritten, as it is
            // what they are compared with.
            if (current_.clip == existing) current_.clip = clip;
            if (previous_.clip == existing) previous_.clip = clip;
            existing = clip;
            return;
        }
    clips_.push_back(clip);
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip* clip : clips_)
        if (clip->name() == name) return clip;
    return nullptr;
}

void Animator::Begin(const AnimationClip& clip, float normalizedTime) {
    float n = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    if (clip.loop())
        n -= std::floor(n);
    else
        n = std::clamp(n, 0.0f, 1.0f);
    current_.clip = &clip;
    current_.time = static_cast<double>(n) * clip.length();
    current_.ended = false;
    // Raised even when the same clip restarts, so a receiver that replays the current clip also
    // ends the running round of events.
    ++generation_;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimationClip* clip = FindClip(name);
    // An unknown name leaves the present playback running.
    if (!clip) {
        Log::Warning("Animator on '" + gameObject().name() + "': no clip named '" + std::string(name) + "'");
        return;
    }
    // Drops a running fade, so the new clip has full weight from the next Update.
    previous_ = {};
    fadeFrom_.clear();
    Begin(*clip, normalizedTime);
}

void Animator::CrossFade(std::string_view name, float normalizedDuration, float normalizedTimeOffset) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("Animator on '" + gameObject().name() + "': no clip named '" + std::string(name) + "'");
        return;
    }
    // The fade is measured in lengths of the outgoing clip: 0.25 of a 0.8 s clip lasts 0.2 s,
    // whatever the length of the new one.
    const double duration = current_.clip ? static_cast<double>(normalizedDuration) * current_.clip->length() : 0.0;
    // Also taken when nothing is playing, when the outgoing clip has no length and when the
    // duration is NaN. Past this point the fade duration is above 0, which ApplyPose relies on
    // when it divides by it.
    if (!(duration > 0)) {
        Play(name, normalizedTimeOffset);
        return;
    }
    // Must run before Begin replaces the current clip, since it needs the channels of both.
    TakeSnapshot(current_.clip, clip);
    // The outgoing clip keeps its time and goes on advancing during the fade, but its events no
    // longer fire. If a fade was already running, its older clip is dropped here, as two clips at
    // most are blended.
    previous_ = current_;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    Begin(*clip, normalizedTimeOffset);
}

// The transforms stay as the last pose left them; no rest pose is restored.
void Animator::Stop() {
    current_ = {};
    previous_ = {};
    fadeFrom_.clear();
    ++generation_;
}

// Negative speeds and NaN become 0. At speed 0 the pose is still written in each Update, but time,
// fades and events stand still.
void Animator::SetSpeed(float speed) { speed_ = std::max(0.0f, speed); }

bool Animator::IsPlaying(std::string_view name) const {
    return current_.clip && current_.clip->name() == name && !current_.ended;
}

float Animator::NormalizedTime() const {
    if (!current_.clip) return 0;
    const float length = current_.clip->length();
    // Avoids dividing by zero; a clip without length counts as either not yet ended or finished.
    if (length <= 0) return current_.ended ? 1.0f : 0.0f;
    return LocalTime(*current_.clip, current_.time) / length;
}

std::vector<AnimationClipLength> Animator::ClipLengths() const {
    std::vector<AnimationClipLength> lengths;
    lengths.reserve(clips_.size());
    for (const AnimationClip* clip : clips_) lengths.push_back({clip->name(), clip->length()});
    return lengths;
}

// An unknown name gives 0, the same as a clip without length.
float Animator::GetClipLength(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    return clip ? clip->length() : 0.0f;
}

// Records the present value of each channel that either clip animates, once per path and property.
// Channels whose target or renderer is missing are left out, and ApplyPose takes that absence to
// mean there is nothing to blend with.
void Animator::TakeSnapshot(const AnimationClip* a, const AnimationClip* b) {
    fadeFrom_.clear();
    Transform& root = transform();
    for (const AnimationClip* clip : {a, b}) {
        if (!clip) continue;
        for (const AnimationTrack& track : clip->tracks()) {
            const bool known = std::any_of(fadeFrom_.begin(), fadeFrom_.end(), [&](const Snapshot& s) {
                return s.property == track.property && s.path == track.path;
            });
            if (known) continue;
            Transform* target = Resolve(root, track.path);
            float value = 0;
            if (target && Read(*target, track.property, value)) fadeFrom_.push_back({track.path, track.property, value});
        }
    }
}

void Animator::Update() {
    if (!current_.clip) return;
    const double step = static_cast<double>(Time::deltaTime()) * speed_;
    // Kept from before the advance, because events are looked up in the range between the old time
    // and the new one.
    const double from = current_.time;
    bool endedNow = false;
    if (step > 0) {
        current_.time = Advance(*current_.clip, from, step);
        // A loop without length cannot wrap, so it ends like a one-shot clip.
        const bool stops = !current_.clip->loop() || current_.clip->length() <= 0;
        // `ended` lets this through once per playback, so events at the very end are not sent
        // again in later frames.
        if (stops && !current_.ended && current_.time >= current_.clip->length()) {
            current_.ended = true;
            endedNow = true;
        }
        if (previous_.clip) {
            previous_.time = Advance(*previous_.clip, previous_.time, step);
            fadeElapsed_ += step;
        }
    }
    // The pose comes before the events, so receivers find the parts where this frame puts them.
    ApplyPose();
    // The last frame of a fade is applied at full weight; then the outgoing clip goes.
    if (previous_.clip && fadeElapsed_ >= fadeDuration_) {
        previous_ = {};
        fadeFrom_.clear();
    }
    // Stays last because a receiver may call Play, CrossFade or Stop; nothing after it in this
    // frame reads the playback state.
    if (step > 0) FireEvents(*current_.clip, from, current_.time, endedNow);
}

// Without a fade the tracks are written straight to their targets. During one, the tracks of both
// clips are first merged into channels, so each target property is written once with its blended
// value.
void Animator::ApplyPose() {
    Transform& root = transform();
    const AnimationClip& in = *current_.clip;
    const float inTime = LocalTime(in, current_.time);
    if (!previous_.clip) {
        for (const AnimationTrack& track : in.tracks())
            if (Transform* target = Resolve(root, track.path)) Write(*target, track.property, track.Evaluate(inTime));
        return;
    }

    struct Channel {
        // Points into a track of one of the clips, which stay unchanged while the pose is applied.
        const std::string* path;
        AnimatedProperty property;
        bool hasIn = false, hasOut = false;
        float in = 0, out = 0;
    };
    std::vector<Channel> channels;
    // Finds or adds the entry for a track. The returned reference lasts until the next push_back,
    // so it is used up before the next call.
    auto channel = [&](const AnimationTrack& track) -> Channel& {
        for (Channel& c : channels)
            if (c.property == track.property && *c.path == track.path) return c;
        channels.push_back({&track.path, track.property});
        return channels.back();
    };
    const AnimationClip& out = *previous_.clip;
    const float outTime = LocalTime(out, previous_.time);
    for (const AnimationTrack& track : out.tracks()) {
        Channel& c = channel(track);
        c.hasOut = true;
        c.out = track.Evaluate(outTime);
    }
    for (const AnimationTrack& track : in.tracks()) {
        Channel& c = channel(track);
        c.hasIn = true;
        c.in = track.Evaluate(inTime);
    }

    // With 0.05 s of a 0.2 s fade elapsed the weight is 0.25, and a channel going from 10 to 30
    // reads 15.
    const float weight = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
    for (Channel& c : channels) {
        Transform* target = Resolve(root, *c.path);
        if (!target) continue;
        // A channel found in one clip alone blends with its value from the start of the fade, so
        // it eases in or out instead of jumping.
        if (!c.hasIn || !c.hasOut) {
            auto snapshot = std::find_if(fadeFrom_.begin(), fadeFrom_.end(), [&](const Snapshot& s) {
                return s.property == c.property && s.path == *c.path;
            });
            if (snapshot == fadeFrom_.end()) {
                // Not there when the fade began: the clip that has it decides alone.
                Write(*target, c.property, c.hasIn ? c.in : c.out);
                continue;
            }
            if (!c.hasIn) c.in = snapshot->value;
            if (!c.hasOut) c.out = snapshot->value;
        }
        // Visibility switches over at half the fade. The rest is blended as plain numbers,
        // rotation included: from 350 to 10 degrees it passes through 180.
        const float value = c.property == AnimatedProperty::Visible ? (weight >= 0.5f ? c.in : c.out)
                                                                    : c.out + (c.in - c.out) * weight;
        Write(*target, c.property, value);
    }
}

// Covers times from `from` up to but not including `to`, so an event exactly at `to` waits for the
// next step, which starts there. With `reachedEnd` no such step will send it, so `to` itself is
// included.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool reachedEnd) {
    const auto& events = clip.events();
    if (events.empty()) return;

    std::vector<AnimationEventReceiver*> receivers;
    bool receiversFound = false;
    const unsigned long long generation = generation_;
    // Returns false when a receiver changed the playback (the rest of the frame's events go).
    auto send = [&](const AnimationEvent& event) {
        // Receivers are gathered at the first event due, so frames without one skip the search.
        // The list, with its check for enabled components, then serves the rest of the call.
        if (!receiversFound) {
            for (const auto& component : gameObject().components())
                if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
                    if (component->enabled()) receivers.push_back(receiver);
            receiversFound = true;
        }
        bool handled = false;
        for (AnimationEventReceiver* receiver : receivers) {
            // The call stands left of the || so that every receiver gets the event even after
            // another has handled it.
            handled = receiver->OnAnimationEvent(event.function, event.arg) || handled;
            // Checked after each receiver, so once one changes the playback the others no longer
            // get this event and no warning is logged.
            if (generation != generation_) return false;
        }
        if (!handled)
            Log::Warning("animation event '" + event.function + "' of clip '" + clip.name() + "' on '" +
                         gameObject().name() + "': no receiver handled it");
        return true;
    };

    const double length = clip.length();
    if (!clip.loop() || length <= 0) {
        for (const AnimationEvent& event : events) {
            const double at = event.time;
            // For a one-shot of 0.6 s with an event at 0.6, the step from 0.55 to 0.6 sends it
            // through `reachedEnd`. Later steps run from 0.6 to 0.6 without the flag and send
            // nothing.
            if (at >= from && (at < to || (reachedEnd && at <= to)))
                if (!send(event)) return;
        }
        return;
    }
    // Every pass the range [from, to) touches; an event at the very end of a pass sits where
    // the next pass begins, so the pass before the first one is looked at too.
    const auto first = static_cast<long long>(std::floor(from / length));
    const auto last = static_cast<long long>(std::floor(to / length));
    // With a length of 1 and an event at 1, the step from 1.0 to 1.1 lies in pass 1, where the
    // event would sit at 2; pass 0 puts it at 1.0 and it fires. The max keeps out passes before
    // the start.
    for (long long pass = std::max(0LL, first - 1); pass <= last; ++pass)
        for (const AnimationEvent& event : events) {
            // Event times are shifted onto the same unwrapped scale as `from` and `to`, so a long
            // step over several passes sends the event once for each.
            const double at = static_cast<double>(pass) * length + event.time;
            if (at >= from && at < to)
                if (!send(event)) return;
        }
}

}  // namespace engine
