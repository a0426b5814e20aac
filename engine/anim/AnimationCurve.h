#pragma once
// A keyframed value curve: cubic Hermite segments between keys, each key with its own in and
// out slopes. Outside its keys a curve holds the first or last value; with no keys it is 0.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value everywhere.
    static AnimationCurve Constant(float value);
    // From (t0, v0) to (t1, v1), starting and ending flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key after any key of the same time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
