/*
 * Turns a JSON document into clips in two stages: it first builds private clips, and copies them
 * into shared assets once the whole document has been accepted. The readers descend from document
 * to clip to track or event to key, each adding its place to the `where` text. A broken rule
 * throws ClipError from any depth, and ParseDocument turns it into the error of the result. JSON
 * syntax errors arise earlier, in the parse call, and are caught by the two public overloads.
 */
#include "engine/anim/AnimationClipLoader.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown with the place and the fault; caught at the top and turned into the error text.
struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Joins place and fault, as in "clip 'a': track 2: no keys"; faults of the document itself pass an
// empty place and get no prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ClipError(where.empty() ? what : where + ": " + what);
}

// Expects an object, so callers check the type first. Rejecting unknown names makes a misspelt
// optional field an error instead of a silently used default.
void OnlyFields(const json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        if (!known) Fail(where, "unknown field '" + it.key() + "'");
    }
}

// The reference points into the parsed document and is valid only as long as that lives.
const json& Required(const json& object, const char* field, const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) Fail(where, std::string("missing '") + field + "'");
    return *it;
}

float Number(const json& value, const char* field, const std::string& where) {
    if (!value.is_number()) Fail(where, std::string("'") + field + "' is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number)) Fail(where, std::string("'") + field + "' is not finite");
    return static_cast<float>(number);
}

// The fallback stands in for an absent field only; one that is present with a wrong type, null
// included, still fails in Number.
float OptionalNumber(const json& object, const char* field, float fallback, const std::string& where) {
    auto it = object.find(field);
    return it == object.end() ? fallback : Number(*it, field, where);
}

std::string Text(const json& value, const char* field, const std::string& where) {
    if (!value.is_string()) Fail(where, std::string("'") + field + "' is not a string");
    return value.get<std::string>();
}

// Hands back the same reference it was given, so the check can wrap a Required call without
// copying the array.
const json& Array(const json& value, const char* field, const std::string& where) {
    if (!value.is_array()) Fail(where, std::string("'") + field + "' is not an array");
    return value;
}

// Both ends are allowed: with a length of 0.6, a key or event at 0.6 passes, since both numbers
// were narrowed to float in the same way.
void CheckTime(float time, float length, const std::string& where) {
    if (time < 0 || time > length) Fail(where, "time " + std::to_string(time) + " lies outside the clip [0, " + std::to_string(length) + "]");
}

// Needs the clip's length, already checked, to bound the key times.
AnimationTrack ReadTrack(const json& node, float length, const std::string& where) {
    if (!node.is_object()) Fail(where, "not an object");
    OnlyFields(node, {"path", "property", "keys"}, where);
    AnimationTrack track;
    track.path = Text(Required(node, "path", where), "path", where);
    const std::string property = Text(Required(node, "property", where), "property", where);
    if (!ParseAnimatedProperty(property, track.property)) Fail(where, "unknown property '" + property + "'");
    const json& keys = Array(Required(node, "keys", where), "keys", where);
    // An empty curve would evaluate to 0 and force the channel to 0, so a track must bring at
    // least one key.
    if (keys.empty()) Fail(where, "no keys");
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Places count from 1, so keys[0] is reported as "key 1".
        const std::string at = where + ": key " + std::to_string(i + 1);
        const json& key = keys[i];
        if (!key.is_object()) Fail(at, "not an object");
        OnlyFields(key, {"time", "value", "in", "out"}, at);
        Keyframe frame;
        frame.time = Number(Required(key, "time", at), "time", at);
        CheckTime(frame.time, length, at);
        frame.value = Number(Required(key, "value", at), "value", at);
        frame.inTangent = OptionalNumber(key, "in", 0, at);
        frame.outTangent = OptionalNumber(key, "out", 0, at);
        frames.push_back(frame);
    }
    // The curve's constructor sorts the keys, so the document may list them in any order; keys of
    // equal time keep their document order.
    track.curve = AnimationCurve(std::move(frames));
    return track;
}

// An absent "string" or "float" leaves the argument part at its default, so receivers can read
// both without asking whether they were given.
AnimationEvent ReadEvent(const json& node, float length, const std::string& where) {
    if (!node.is_object()) Fail(where, "not an object");
    OnlyFields(node, {"time", "function", "string", "float"}, where);
    AnimationEvent event;
    event.time = Number(Required(node, "time", where), "time", where);
    CheckTime(event.time, length, where);
    event.function = Text(Required(node, "function", where), "function", where);
    if (event.function.empty()) Fail(where, "empty 'function'");
    if (auto it = node.find("string"); it != node.end()) event.arg.stringValue = Text(*it, "string", where);
    event.arg.floatValue = OptionalNumber(node, "float", 0, where);
    return event;
}

std::unique_ptr<AnimationClip> ReadClip(const json& node, std::size_t index) {
    // The clip goes by its number until its name has been read and found non-empty; later errors
    // quote the name.
    std::string where = "clip " + std::to_string(index + 1);
    if (!node.is_object()) Fail(where, "not an object");
    OnlyFields(node, {"name", "length", "loop", "tracks", "events"}, where);
    const std::string name = Text(Required(node, "name", where), "name", where);
    if (name.empty()) Fail(where, "empty 'name'");
    where = "clip '" + name + "'";
    // Held by a unique_ptr so that a throw from a later field frees the half-built clip.
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(name);
    const float length = Number(Required(node, "length", where), "length", where);
    // Tested after narrowing to float, so a positive number too small for a float, which becomes
    // 0, is rejected as well.
    if (!(length > 0)) Fail(where, "'length' must be above 0");
    clip->SetLength(length);
    if (auto it = node.find("loop"); it != node.end()) {
        // Numbers and strings are not converted: 1 or "true" fails here.
        if (!it->is_boolean()) Fail(where, "'loop' is not true or false");
        clip->SetLoop(it->get<bool>());
    }
    if (auto it = node.find("tracks"); it != node.end()) {
        const json& tracks = Array(*it, "tracks", where);
        for (std::size_t i = 0; i < tracks.size(); ++i)
            clip->AddTrack(ReadTrack(tracks[i], length, where + ": track " + std::to_string(i + 1)));
    }
    if (auto it = node.find("events"); it != node.end()) {
        const json& events = Array(*it, "events", where);
        for (std::size_t i = 0; i < events.size(); ++i)
            clip->AddEvent(ReadEvent(events[i], length, where + ": event " + std::to_string(i + 1)));
    }
    return clip;
}

// Returns either all clips or none. An empty "clips" array is a success with no clips, so callers
// must look at ok() and not at the count.
AnimationClipParse ParseDocument(const json& document) {
    AnimationClipParse result;
    try {
        if (!document.is_object()) Fail("", "the document is not an object");
        OnlyFields(document, {"clips"}, "");
        const json& clips = Array(Required(document, "clips", ""), "clips", "");
        std::set<std::string> names;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            auto clip = ReadClip(clips[i], i);
            // insert reports false in `second` when the name is already in the set, which catches
            // the later of two equal names.
            if (!names.insert(clip->name()).second) Fail("clip '" + clip->name() + "'", "the name is used twice");
            result.clips.push_back(std::move(clip));
        }
    } catch (const ClipError& e) {
        // Clips read before the fault are dropped here, which keeps the promise that an error
        // comes with no clips.
        result.clips.clear();
        result.error = e.what();
    }
    return result;
}

AnimationClipParse SyntaxError(const json::parse_error& e) {
    AnimationClipParse result;
    result.error = std::string("not valid JSON: ") + e.what();
    return result;
}

}  // namespace

// The document is a temporary that lives until ParseDocument returns; the clips hold their own
// strings and numbers, so nothing refers to it afterwards.
AnimationClipParse ParseAnimationClips(std::string_view text) {
    try {
        return ParseDocument(json::parse(text.begin(), text.end()));
    } catch (const json::parse_error& e) {
        return SyntaxError(e);
    }
}

AnimationClipParse ParseAnimationClips(std::istream& in) {
    try {
        return ParseDocument(json::parse(in));
    } catch (const json::parse_error& e) {
        return SyntaxError(e);
    }
}

std::vector<AnimationClip*> LoadAnimationClips(std::istream& in, std::string* error) {
    AnimationClipParse parsed = ParseAnimationClips(in);
    std::vector<AnimationClip*> created;
    // Leaving before the registry is touched is what keeps a faulty document from creating some of
    // its clips.
    if (!parsed.ok()) {
        Log::Error("animation clips: " + parsed.error);
        if (error) *error = parsed.error;
        return created;
    }
    // Clears text left from an earlier call, so an empty string means success even when the caller
    // reuses it.
    if (error) error->clear();
    for (auto& clip : parsed.clips) {
        // The content is copied over because the parsed clips die with `parsed` at the end of this
        // function. Events arrive already sorted, so adding them again keeps their order, ties
        // included.
        AnimationClip* shared = AssetRegistry::Instance().Create<AnimationClip>(clip->name());
        shared->SetLength(clip->length());
        shared->SetLoop(clip->loop());
        for (const AnimationTrack& track : clip->tracks()) shared->AddTrack(track);
        for (const AnimationEvent& event : clip->events()) shared->AddEvent(event);
        created.push_back(shared);
    }
    return created;
}

}  // namespace engine
