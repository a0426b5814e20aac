/*
 * Slides an image's fill evenly to a target, with Go fixing both ends and Update stepping until it
 * disables itself.
 */
#include "Scripts/UI/FilledImageFiller.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void FilledImageFiller::Go(float target, bool immediately) {
    // Starting from the current fill lets a new target take over in mid-move without a jump.
    StartFill = filledImage ? filledImage->fillAmount : 0.0f;
    TargetFill = target;
    if (immediately) {
        if (filledImage) filledImage->fillAmount = target;
        return;
    }
    t = 0;
    SetEnabled(true);
}

void FilledImageFiller::Update() {
    const float delta = Globals::UIDeltaTime();
    t += Duration > 0 ? delta / Duration : 2.0f;
    if (t > 1) {
        SetEnabled(false);
        if (filledImage) filledImage->fillAmount = TargetFill;
        return;
    }
    // From 0.2 to 0.8, a t of 0.5 gives 0.5.
    if (filledImage) filledImage->fillAmount = StartFill + std::max(t, 0.0f) * (TargetFill - StartFill);
}

void FilledImageFiller::OnCloned(const engine::CloneMap& map) { filledImage = map.Remap(filledImage); }
