#pragma once
// A button that tints several graphics at once: each state's colour of the colour block
// cross-fades onto every graphic of GraphicTargets over the block's fade duration, on the
// frame's own time, alpha included. Its own tap sound, or the shared one, is played by
// PlayTapSound, which scene data binds to the click.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace engine {
class AudioClip;
class Image;
class Text;
}  // namespace engine

class MultiImageButton : public engine::Button {
public:
    std::vector<engine::Image*> GraphicTargets;
    engine::Text* ButtonText = nullptr;   // the caption; the button itself does not touch it
    engine::AudioClip* TapClip = nullptr;  // none plays the shared tap clip

    // Replaces the single graphic's tint: every graphic fades from its tint of now to the
    // state's colour (at once when `instant`).
    void DoStateTransition(SelectionState state, bool instant) override;
    void PlayTapSound();

    // Applies a change of state and moves the fade on; the button does this itself, so it
    // needs no renderer to look right.
    void Update() override;

    static engine::Color ColorFor(const engine::ColorBlock& colors, SelectionState state);

private:
    std::vector<engine::Color> from_;
    engine::Color to_;
    float t_ = 1;
    float duration_ = 0;
};
