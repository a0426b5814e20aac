/*
 * Translates properties to and from their JSON names through one table, samples tracks by step or
 * by curve, and inserts events so that a clip's list stays in playback order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

struct PropertyName {
    AnimatedProperty property;
    const char* name;
};

// Both lookups below scan this table, so a property without a row prints as "?" and cannot be
// parsed.
constexpr PropertyName kPropertyNames[] = {
    {AnimatedProperty::PositionX, "position.x"}, {AnimatedProperty::PositionY, "position.y"},
    {AnimatedProperty::Rotation, "rotation"},    {AnimatedProperty::ScaleX, "scale.x"},
    {AnimatedProperty::ScaleY, "scale.y"},       {AnimatedProperty::Visible, "visible"},
};

}  // namespace

const char* ToString(AnimatedProperty property) {
    for (const auto& entry : kPropertyNames)
        if (entry.property == property) return entry.name;
    return "?";
}

// `out` is left untouched when no name matches.
bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out) {
    for (const auto& entry : kPropertyNames)
        if (name == entry.name) {
            out = entry.property;
            return true;
        }
    return false;
}

// With visibility keys 1 at 0 s and 0 at 0.5 s, a time of 0.49 reads 1 and 0.5 already reads 0,
// since upper_bound steps past a key of the same time.
float AnimationTrack::Evaluate(float time) const {
    if (property != AnimatedProperty::Visible) return curve.Evaluate(time);
    const auto& keys = curve.keys();
    if (keys.empty()) return 0;
    // The last key at or before the time; keys are sorted.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().value : std::prev(after)->value;
}

// A NaN is stored as 0 too, because max keeps its first argument when the comparison is false.
void AnimationClip::SetLength(float seconds) { length_ = std::max(0.0f, seconds); }

void AnimationClip::AddTrack(AnimationTrack track) { tracks_.push_back(std::move(track)); }

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace engine
