/*
 * A state change takes each graphic's present tint as the start and the state's colour as the
 * goal, and the per-frame update blends between them until the progress reaches 1. Starts and
 * graphics are paired by index, so both lists must keep the same order while a fade runs. Because
 * a fade starts from the tint of the moment, a change in mid-fade goes on without a jump.
 */
#include "Scripts/UI/MultiImageButton.h"

#include <algorithm>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace {
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

engine::Color MultiImageButton::ColorFor(const engine::ColorBlock& colors, SelectionState state) {
    switch (state) {
        case SelectionState::Normal: return colors.normalColor;
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
    }
    return {1, 1, 1, 1};
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    to_ = ColorFor(colors, state);
    from_.clear();
    // A missing graphic still gets an entry, so from_[i] keeps belonging to GraphicTargets[i].
    for (const engine::Image* graphic : GraphicTargets) from_.push_back(graphic ? graphic->stateTint : to_);
    duration_ = instant ? 0.0f : colors.fadeDuration;
    t_ = 0;
    // A fade without length ends here: with t_ at 1 Update returns early and never divides by a
    // zero duration.
    if (duration_ <= 0) {
        t_ = 1;
        for (engine::Image* graphic : GraphicTargets)
            if (graphic) graphic->stateTint = to_;
    }
}

void MultiImageButton::Update() {
    RefreshState();
    if (t_ >= 1) return;
    // With a fade of 0.1 s and frames of 0.025 s each frame adds 0.25, so the fourth one arrives.
    t_ = std::min(1.0f, t_ + engine::Time::deltaTime() / duration_);
    // Graphics added since the transition have no start tint and wait for the next one. The last
    // step writes to_ itself, free of rounding.
    for (std::size_t i = 0; i < GraphicTargets.size() && i < from_.size(); ++i)
        if (GraphicTargets[i]) GraphicTargets[i]->stateTint = t_ >= 1 ? to_ : Lerp(from_[i], to_, t_);
}

void MultiImageButton::PlayTapSound() {
    if (!Globals::Config_audio || !Globals::Config_events) return;
    Globals::PlaySound(TapClip ? TapClip : Globals::Config_audio->TapClip);
}
