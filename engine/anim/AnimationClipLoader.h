#pragma once
// Reads animation clips from JSON. One document holds the clips of a rig:
//
//   {
//     "clips": [
//       {
//         "name": "anim_melee_attack1",     // required, unique within the document
//         "length": 0.6,                    // required, seconds, > 0
//         "loop": false,                    // optional, false by default
//         "tracks": [                       // optional
//           {
//             "path": "Body/ArmFront",      // required; child names from the rig root,
//                                           // "" animates the root itself
//             "property": "rotation",       // required: "position.x", "position.y",
//                                           // "rotation" (degrees), "scale.x", "scale.y",
//                                           // "visible" (step track: shown above 0.5)
//             "keys": [                     // required, at least one key
//               { "time": 0,   "value": 0 },
//               { "time": 0.3, "value": -80, "in": 0, "out": 0 }   // slopes, per second;
//             ]                                                     // optional, 0 = flat
//           }
//         ],
//         "events": [                       // optional
//           { "time": 0.3, "function": "Hit",  // required; time in [0, length]
//             "string": "melee", "float": 1 }  // optional argument parts
//         ]
//       }
//     ]
//   }
//
// Key times lie in [0, length]. Comments are not allowed in the real files. Any other field,
// a wrong type, a value out of range or a JSON syntax error rejects the whole document: no
// clip is returned and the error says where ("clip 'anim_x': track 2: unknown property
// 'rot'").

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimationClipParse {
    std::vector<std::unique_ptr<AnimationClip>> clips;  // in document order; empty on error
    std::string error;                                  // empty on success
    bool ok() const { return error.empty(); }
};

AnimationClipParse ParseAnimationClips(std::string_view json);
AnimationClipParse ParseAnimationClips(std::istream& in);

// Parses the document and creates each clip as a shared asset (AssetRegistry) under its
// name. On error nothing is created, the error is logged and, when `error` is given, stored
// there; the result is then empty.
std::vector<AnimationClip*> LoadAnimationClips(std::istream& in, std::string* error = nullptr);

}  // namespace engine
