/*
 * Drives the box's position and the alpha of its contents from one progress value. Go records the
 * direction and ends, then lets the size fitter call ShowMessage, which enables Update. Finish
 * sets the exact end state and passes control back through the callback.
 */
#include "Scripts/UI/GlobalMessageShow_FadeMove.h"

#include <algorithm>

#include "Scripts/UI/ImageSizeFitter.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void GlobalMessageShow_FadeMove::Initialize() {
    if (rt) rt->anchoredPosition = HiddenPos;
    SetFade(0, true);
}

// Disabled parts keep their old alpha, so callers enable them first.
void GlobalMessageShow_FadeMove::SetFade(float value, bool fadeBgr) {
    for (engine::Image* image : FadedImages)
        if (image && image->enabled()) image->color.a = value;
    for (engine::Text* text : FadedTexts)
        if (text && text->enabled()) text->color.a = value;
    for (engine::Text* outline : FadedOutlines)
        if (outline && outline->enabled()) outline->color.a = value;
    if (fadeBgr && FadedBgr && FadedBgr->enabled()) FadedBgr->color.a = value;
}

void GlobalMessageShow_FadeMove::Go(bool showing, bool showFromScratch, GeneralCallback callback) {
    GlobalMessageShow::Go(showing, showFromScratch, std::move(callback));
    // When false, position and background stay untouched, so the box remains in place between
    // queued messages.
    UpdatePosition = showFromScratch;
    startPos = showing ? HiddenPos : ShownPos;
    endPos = showing ? ShownPos : HiddenPos;
    pos = startPos;
    t = 0;
    // The box is sized first, for a hide too.
    if (MessageSizeFitter)
        MessageSizeFitter->Go(0, 0, [this] { ShowMessage(); });
    else
        ShowMessage();
}

void GlobalMessageShow_FadeMove::ShowMessage() { SetEnabled(true); }

void GlobalMessageShow_FadeMove::Update() {
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (UpdatePosition && rt) rt->anchoredPosition = startPos + (endPos - startPos) * k;
    // At t 0.25 a show has alpha 0.25 and a hide 0.75.
    SetFade(Showing ? t : 1 - t, UpdatePosition);
    const float delta = Globals::UIDeltaTime();
    t += Duration > 0 ? delta / Duration : 2.0f;
    if (t > 1) Finish();
}

void GlobalMessageShow_FadeMove::Finish() {
    // Disabled before the callback, so a run started from it keeps its updates.
    SetEnabled(false);
    if (UpdatePosition && rt) rt->anchoredPosition = Showing ? ShownPos : HiddenPos;
    SetFade(Showing ? 1.0f : 0.0f, UpdatePosition);
    // Taken out first: the callback may start the next run.
    GeneralCallback then = std::move(Callback);
    // Moving from a callback does not by itself promise to leave it empty.
    Callback = nullptr;
    if (then) then();
}
