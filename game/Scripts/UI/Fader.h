#pragma once
// The full-screen cover: a canvas with one image whose alpha runs from 0 to 1 (cover) or
// from 1 to 0 (uncover) over a duration of frame time, then calls back. It can also be held
// still at any alpha as an overlay that catches taps.
// Idle (disabled) until Go; it disables itself again when the fade is over.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class Fader : public engine::Component {
public:
    Fader() { SetEnabled(false); }

    engine::Canvas* Canvas = nullptr;
    engine::Image* FadedImage = nullptr;
    float Duration = 1.0f;       // seconds of a fade without a duration of its own
    float startAlpha = 0;
    float endAlpha = 0;
    float t = 0;                 // progress, 0 to 1
    float TargetDuration = 0;    // duration of the running fade
    GeneralCallback callback;    // replaced by every Go; the replaced one is never called
    bool fadeIn = false;         // true covers, false uncovers
    engine::Color col;           // the image's colour when the fader woke; only its alpha changes

    // Starts a fade; `_customDuration` > 0 overrides Duration. The image keeps its alpha until
    // the first frame, and the callback comes on the frame after the one that reached the end
    // alpha. An uncover ends with the image and canvas off; a cover leaves them on.
    void Go(bool _fadeIn, float _customDuration, GeneralCallback _callback);
    // Holds the cover still at `_alpha`, at once; at 0 it is an invisible overlay that still
    // catches taps.
    void ShowBlocking(float _alpha);
    void HideBlocking();

    void Awake() override;
    void Update() override;

private:
    void ShowParts();
};
