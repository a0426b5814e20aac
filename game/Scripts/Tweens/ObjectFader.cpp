/*
 * Runs one alpha value across four lists of drawn parts. Go picks the start and end alpha and
 * enables the parts, Update interpolates between them, and Finish applies the exact end and calls
 * back. SetEnabled in this class switches the faded parts, while the qualified
 * Component::SetEnabled switches the fader's own updates, so the two must not be swapped.
 */
#include "Scripts/Tweens/ObjectFader.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ObjectFader::SetAlpha(float _alpha) {
    for (engine::Text* text : FadedTexts)
        if (text) text->color = text->color.WithAlpha(_alpha);
    for (engine::Text* outline : FadedOutlines)
        if (outline) outline->color = outline->color.WithAlpha(_alpha);
    for (engine::Image* image : FadedImages)
        if (image) image->color = image->color.WithAlpha(_alpha);
    for (engine::SpriteRenderer* sprite : FadedSprites)
        if (sprite) sprite->color = sprite->color.WithAlpha(_alpha);
}

void ObjectFader::SetEnabled(bool _state) {
    // Cleared before switching off, so parts enabled again later stay transparent until an alpha
    // is set.
    if (!_state) SetAlpha(0);
    for (engine::Text* text : FadedTexts)
        if (text) text->SetEnabled(_state);
    for (engine::Text* outline : FadedOutlines)
        if (outline) outline->SetEnabled(_state);
    for (engine::Image* image : FadedImages)
        if (image) image->SetEnabled(_state);
    for (engine::SpriteRenderer* sprite : FadedSprites)
        if (sprite) sprite->SetEnabled(_state);
}

void ObjectFader::Go(bool _fadeIn, bool _immediately, GeneralCallback _callback) {
    Callback = std::move(_callback);
    startAlpha = alpha = _fadeIn ? 0.0f : 1.0f;
    endAlpha = _fadeIn ? 1.0f : 0.0f;
    SetEnabled(true);
    if (_immediately) {
        // A fade still running would otherwise carry on over the snapped end.
        Component::SetEnabled(false);
        // The callback runs inside Go here, before Go returns to its caller.
        Finish();
        return;
    }
    SetAlpha(startAlpha);
    t = 0;
    finished = false;
    Component::SetEnabled(true);
}

void ObjectFader::Update() {
    if (finished) {
        Component::SetEnabled(false);
        Finish();
        return;
    }
    alpha = startAlpha + (endAlpha - startAlpha) * std::clamp(t, 0.0f, 1.0f);
    SetAlpha(alpha);
    // A zero duration reaches the end at once.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    // With steps of 0.4 the frames draw a fade-in at 0, 0.4 and 0.8; t is then 1.2, and the fourth
    // frame calls Finish, which sets 1.
    if (t >= 1) finished = true;
}

void ObjectFader::Finish() {
    SetAlpha(endAlpha);
    if (endAlpha == 0) SetEnabled(false);
    // A copy: the callback may start another fade, which replaces the stored one.
    const GeneralCallback done = Callback;
    if (done) done();
}

void ObjectFader::OnCloned(const engine::CloneMap& map) {
    // The copy constructor took over the original's pointers, so each entry has to pass through
    // the map.
    for (auto& text : FadedTexts) text = map.Remap(text);
    for (auto& outline : FadedOutlines) outline = map.Remap(outline);
    for (auto& image : FadedImages) image = map.Remap(image);
    for (auto& sprite : FadedSprites) sprite = map.Remap(sprite);
}
