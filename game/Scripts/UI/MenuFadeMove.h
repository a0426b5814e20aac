#pragma once
// Slides a window's panel between its hidden and shown positions in a straight line while
// fading its images and texts in; the reverse on a hide.
// One working colour serves images and texts alike: once the texts have been faded, the
// images take the colour of the last faded text (white while there are none).
// Idle (disabled) until Go; it disables itself again when the effect is over.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class MenuWindow;

class MenuFadeMove : public engine::Component {
public:
    MenuFadeMove() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    std::vector<engine::Image*> fadedImages;
    std::vector<engine::Text*> fadedTexts;
    float Duration = 0;                       // seconds of frame time; 0 snaps
    float t = 0;                              // progress, 0 to 1
    bool showing = false;
    engine::Color col{1, 1, 1, 1};            // the working colour
    GeneralCallback callback;                 // replaced by every Go; the replaced one is never called
    engine::Vec3 startPos;                    // x, y: anchored positions; z: 0
    engine::Vec3 pos;
    engine::Vec3 endPos;
    MenuWindow* menuWindow = nullptr;
    std::vector<engine::Color> textColors;    // one per faded text, recorded by Init

    // Fade at `_t`; the position follows the stored progress t, not `_t`.
    void SetFadeMove(float _t);
    // The hidden state, before the window's first frame.
    void Init(MenuWindow* _menuWindow);
    void Go(bool _show, bool _immediately, GeneralCallback _callback);
    void Finish();

    void Update() override;
};
