#pragma once
// A named animation clip: keyframed tracks that move the parts of a rig, and events that
// call named operations of the rig's scripts as playback passes them.
//
// Times are in seconds of the clip, from 0 to length(). A track targets one channel of a
// transform found by a path of child names below the rig root ("Body/ArmL"; "" is the root
// itself) and holds an AnimationCurve keyed in clip seconds (held flat outside its keys).
// A visibility track is a step track: it reads the value of the last key at or before the
// time (the first key's before it), and the renderer is visible while that value is above
// 0.5; its tangents are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AnimatedProperty {
    PositionX,  // local position x
    PositionY,  // local position y
    Rotation,   // local rotation, degrees about z
    ScaleX,     // local scale x
    ScaleY,     // local scale y
    Visible,    // SpriteRenderer::visible of the target (step track)
};

// The JSON names of the properties: "position.x", "position.y", "rotation", "scale.x",
// "scale.y", "visible".
const char* ToString(AnimatedProperty property);
// False when the name is none of the above.
bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out);

struct AnimationTrack {
    std::string path;  // child names from the rig root, separated by '/'; "" = the root
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;  // keyed in clip seconds

    // The track's value at a clip time (the step rule for visibility tracks).
    float Evaluate(float time) const;
};

// The argument an event passes along; both parts are always there (empty and 0 when the
// clip gives none).
struct AnimationEventArg {
    std::string stringValue;
    float floatValue = 0;
};

struct AnimationEvent {
    float time = 0;        // clip seconds, in [0, length]
    std::string function;  // the operation the receivers are asked to run
    AnimationEventArg arg;
};

class AnimationClip : public Asset {
public:
    AnimationClip() = default;

    // Seconds; never below 0 (a negative value is stored as 0).
    float length() const { return length_; }
    void SetLength(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void AddTrack(AnimationTrack track);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Events are kept sorted by time; events of the same time keep the order they were added.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
